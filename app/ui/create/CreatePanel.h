#pragma once
// The create screen: the wizard in which the user builds an own design. The screen manager
// initialises it with the header, the header colour of its steps, its way home and its finish
// action, and calls StartCreating whenever the screen opens.
//
// FIXME: the steps (shape, colours, background, naming) come with the create wizard itself;
// until then the panel keeps what it is given, shows only its title and the first step's header
// without a next button.
#include "app/ui/shell/UICommenPanel.h"

#include <glm/vec4.hpp>

#include <functional>

namespace engine {
class Canvas;
}
class HeaderPanel;

class CreatePanel : public UICommenPanel {
public:
    using Action = std::function<void()>;

    HeaderPanel* _headerPanel = nullptr;
    engine::Canvas* _canvas = nullptr;
    Action _openHome;
    Action _openGame;
    glm::vec4 _greyColor{1};

    // Keeps the header, the colour, the canvas and both actions; ends at the end of the frame.
    virtual engine::Routine CustomInit(HeaderPanel* header, glm::vec4 greyColor, engine::Canvas* canvas,
                                       Action openHome, Action openGame);
    // Back to the first step: its header, whose back button leads home.
    void StartCreating();
};
