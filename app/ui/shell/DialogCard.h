#pragma once
// The look of the app's dialogs, built from the engine's widgets: a pop-up object spanning its
// parent with a dark backdrop (the open and close animations fade its colour; the tint keeps it
// dark) and its body "Panel", a centred white card sized in inches. The message dialog adds a
// title, a body text and a row with the close button (secondary) and the confirm button
// (primary), every text localised.
#include "engine/ui/UiTheme.h"

#include <glm/vec2.hpp>

#include <string>

namespace engine {
class GameObject;
}
class DynamicPopUp;

class DialogCard {
public:
    static constexpr glm::vec2 kDialogInches{2, 1.25f};

    // The pop-up object, inactive, with its backdrop and an empty body of `inches`.
    static engine::GameObject& Make(engine::GameObject& parent, std::string name, glm::vec2 inches,
                                    const engine::UiTheme& theme = engine::UiTheme::Default());
    // The message dialog ("TitleText", "InfoText", "CloseButton", "OKButton" with "OkText"),
    // inactive, its parts already bound.
    static DynamicPopUp& MakeDynamicPopUp(engine::GameObject& parent, std::string name = "DynamicPanel",
                                          const engine::UiTheme& theme = engine::UiTheme::Default());
};
