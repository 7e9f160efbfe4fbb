#pragma once
// The interface of "SequinScene", built in code under the view root, every object named as the
// screens look it up:
//   View
//   ├ Canvas (the screen manager)
//   │ ├ CanvasHolder: the area above the banner strip
//   │ │ ├ HomePanel, CreatePanel, ProfilePanel, SettingsPanel, InGamePanel (with "ExtraButtons")
//   │ │ ├ Lower Panel (Home, Create, Profile, Extra Panel)
//   │ │ └ Top Header
//   │ ├ AdContainer: the banner strip, 0 inch until a banner is shown
//   │ ├ RatePanel, RevizOfTheDay, DailyBonus, GalleryPanel, DynamicPanel: the dialogs
//   │ ├ LoadingPanel
//   │ └ FadeImage
//   ├ PickerCanvas: CanvasPickerHolder and AdContainerPicker, the colour picker's area
//   └ SequinBackGround: the create wizard's backdrop
#include "app/scenes/SettingsScreen.h"

namespace engine {
class GameObject;
class Settings;
}  // namespace engine
class AppUIManager;

class ShellCanvas {
public:
    static AppUIManager& Build(engine::GameObject& viewRoot, const engine::Settings& settings,
                               SettingsScreen::LinkOpener openLink);
};
