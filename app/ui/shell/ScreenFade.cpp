/*
 * Runs a design's action behind a black screen. Start launches Run on the screen manager; Run
 * switches the shell's buttons off, fades to black, calls the action, fades back and switches the
 * buttons on again. Without a fade image the waits and the action still take place.
 */
#include "app/ui/shell/ScreenFade.h"

#include "app/ui/shell/AppUIManager.h"
#include "app/ui/shell/HeaderPanel.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {
constexpr glm::vec4 kBlack{0, 0, 0, 1};
}

void ScreenFade::Start(SequinJson design, DesignAction action) {
    // The handle is replaced by each start, so running() speaks for the latest fade only.
    handle_ = ui_.StartRoutine(Run(std::move(design), std::move(action)));
}

void ScreenFade::SetShellButtons(bool on) {
    if (ui_._headerPanel) ui_._headerPanel->ButtonsState(on);
    ui_.ButtonsState(on);
}

engine::Routine ScreenFade::Run(SequinJson design, DesignAction action) {
    SetShellButtons(false);
    // Read before the first fade changes it, as the way back needs this colour.
    const glm::vec4 resting = ui_._fadeImage ? ui_._fadeImage->color() : glm::vec4(0);
    if (ui_._fadeImage) ui_._fadeImage->SetEnabled(true);
    co_await Towards(resting, kBlack);
    co_await engine::Wait::Seconds(AppUIManager::kBlackSeconds);
    action(design);
    co_await engine::Wait::Seconds(AppUIManager::kAfterActionSeconds);
    co_await Towards(kBlack, resting);
    SetShellButtons(true);
    if (ui_._fadeImage) ui_._fadeImage->SetEnabled(false);
}

engine::Routine ScreenFade::Towards(glm::vec4 from, glm::vec4 to) {
    constexpr float kSeconds = AppUIManager::kFadeSeconds;
    float elapsed = 0;
    while (elapsed <= kSeconds) {
        elapsed += ui_.world().time().deltaTime;
        // With frames of 0.06 s, t goes 0.4, 0.8 and then 1, clamped from 1.2, so the last step
        // does not overshoot.
        const float t = std::clamp(elapsed / kSeconds, 0.0f, 1.0f);
        if (ui_._fadeImage) ui_._fadeImage->SetColor(from + (to - from) * t);
        // One frame: the next step adds its length, so the fade lasts 0.15 s of frame time.
        co_await engine::Wait::NextFrame();
    }
}
