#pragma once
// A button: a click (press and release on it) invokes the onClick listeners while the button
// is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& e) override;
    // Clicks the button from code (automation), with the same checks as a real click.
    bool Press();
};

}  // namespace engine
