/*
 * Builds a full-size page with three pieces stacked about its middle line, placed in inches from
 * that line so that the stack keeps its spacing on any screen height, and returns it inactive for
 * the caller to switch on.
 */
#include "app/scenes/LoadingScreen.h"

#include "app/scenes/ShellParts.h"
#include "app/ui/misc/LoadingAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

using engine::GameObject;
using engine::UiObject;

GameObject& LoadingScreen::Build(GameObject& parent, const ShellTheme& theme) {
    GameObject& screen = UiObject::Create(parent.world(), "LoadingPanel", &parent);
    UiObject::Fill(screen);
    screen.AddComponent<engine::Image>().SetColor(theme.page);

    engine::Text& name = ShellParts::LocalizedLabel(screen, "AppName", "REVIZ", theme.Points(34), theme.accent,
                                                    engine::TextAnchor::MiddleCenter, true, theme);
    // With the pivot at its bottom, the name spans 0.15 to 0.65 inches above the middle.
    UiObject::Place(name.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, theme.Inches(0.15f)}, {0, theme.Inches(0.5f)});

    // The mark's centre lies 0.1 inches plus half its size down, so it spans 0.1 to 0.5 inches
    // below the middle.
    const float mark = theme.Inches(0.4f);
    engine::Image& spinner = ShellParts::Icon(screen, "Spinner", "UI/Spinner", theme.accent);
    // Pivot in the middle: the mark spins about it.
    UiObject::Place(spinner.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -theme.Inches(0.1f) - mark / 2},
                    glm::vec2(mark));
    spinner.gameObject().AddComponent<LoadingAnimation>();

    engine::Text& caption = ShellParts::LocalizedLabel(screen, "LoadingText", "Loading", theme.Points(13), theme.muted,
                                                       engine::TextAnchor::MiddleCenter, false, theme);
    // With the pivot at its top, the caption spans 0.6 to 0.85 inches below the middle, 0.1 clear
    // of the mark.
    UiObject::Place(caption.gameObject(), {0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0, -theme.Inches(0.6f)},
                    {0, theme.Inches(0.25f)});
    screen.SetActive(false);
    return screen;
}
