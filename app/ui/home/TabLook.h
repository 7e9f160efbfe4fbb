#pragma once
// The look of one tab of a pair: filled and raised while its page shows, soft and flat while the
// other one does. The colours come from the scene's look; the panel only says which tab is on.
#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class TabLook : public engine::Component {
public:
    glm::vec4 selectedFill{0.357f, 0.357f, 0.941f, 1};
    glm::vec4 selectedInk{1, 1, 1, 1};
    glm::vec4 idleFill{0.902f, 0.902f, 0.984f, 1};
    glm::vec4 idleInk{0.357f, 0.357f, 0.941f, 1};
    // The raised tab's shadow: corner radius and offset in canvas units.
    float shadowRadius = 0;
    glm::vec2 shadowOffset{0, -3};

    // Colours the object's image and its label "Text".
    void SetSelected(bool selected);
    bool selected() const { return selected_; }

private:
    bool selected_ = false;
};
