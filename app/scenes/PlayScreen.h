#pragma once
// The play screen over the sequin surface and the tutorial overlay, built in code with the
// object names their components look up:
//   InGamePanel (clear, no picture of its own)
//   └ ExtraMenu: the menu button's parent, spanning the screen
//     ├ Down Extra, Up Extra, CloseButton: the open menu's halo, ring and shadow
//     └ ExtraButtons (IngameExtraButtons), in the trailing bottom corner
//       ├ ButtonHolder: ResetButton, FrontPhotoButton, BackPhotoButton, FavoriteButton,
//       │ each with its "Icon" and its sliding label "Image" (with its "Text")
//       └ ButtonImage: the plus that turns into a cross
//   TutorialPanel (over everything): its hand "Panel" and the caption "TutorialText"
// Only the buttons take touches; everything else lets them through to the surface.
#include "app/scenes/ShellTheme.h"

namespace engine {
class GameObject;
}
class InGamePanel;

class PlayScreen {
public:
    static InGamePanel& Build(engine::GameObject& holder, const ShellTheme& theme);
    // Inactive: it is shown when its object is activated.
    static void BuildTutorial(engine::GameObject& canvas, const ShellTheme& theme);
};
