/*
 * Converts type sizes to pixels and derives the engine's widget theme from the palette.
 */
#include "app/scenes/ShellTheme.h"

#include <algorithm>
#include <cmath>

// At 320 dpi, 15 points give 30 units; the result is never below 1.
int ShellTheme::Points(float points) const {
    return std::max(1, static_cast<int>(std::lround(points * dpi / kPointsPerInch)));
}

ShellTheme ShellTheme::For(float dpi) {
    ShellTheme t;
    // Set before any size below, because Points, Inches and Space all multiply by it.
    t.dpi = dpi > 0 ? dpi : kPointsPerInch;
    engine::UiTheme& ui = t.ui;
    ui.background = t.page;
    ui.surface = t.card;
    ui.primary = t.accent;
    ui.secondary = t.accentSoft;
    ui.text = t.ink;
    ui.textMuted = t.muted;
    ui.accent = t.coin;
    ui.titleSize = t.Points(22);
    ui.bodySize = t.Points(15);
    ui.captionSize = t.Points(12);
    ui.cornerRadius = t.Inches(0.1f);
    ui.controlHeight = t.Inches(0.3f);
    ui.spacing = t.Space(1.5f);
    ui.shadowBlur = t.Inches(0.03f);
    return t;
}
