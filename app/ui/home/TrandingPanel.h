#pragma once
// The trending carousel: the designs of one category as a deck of square cards in a row. The
// front card is full size; each next one sits one interval further along, a step smaller and
// behind the one before. Dragging moves the deck continuously, releasing snaps it to a whole
// card (the fraction dropped towards zero), and tapping a card brings it to the front.
//
// Drags are measured where the camera's ray through the finger is 10 units away, as the
// carousel was tuned. The offset of a drag counts towards the next cards when the finger moves
// towards the start of the row, the same while dragging and at the release, so a release snaps
// to the side the deck was shown moving to. An empty deck does nothing, and no card shrinks
// below a tenth of its size (a scale at or below zero would mirror it).
#include "app/base/SequinElement.h"
#include "app/records/SequinCategories.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/PointerHandlers.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class Button;
class Canvas;
class RectTransform;
}  // namespace engine

class TrandingPanel : public SequinElement,
                      public engine::IBeginDragHandler,
                      public engine::IDragHandler,
                      public engine::IEndDragHandler {
public:
    static constexpr float kMinScale = 0.1f;

    float scallingInterval = 0.1f;
    int numberOfSlices = 5;
    float spaceInterval = 0.4f;  // inches between card centres
    std::vector<engine::Button*> _buttons;
    glm::vec3 _initPosition{0};
    glm::vec3 _lastPosition{0};
    int _currentSlice = 0;
    float _xStartPosition = 0;
    float _xPositionInterval = 0;
    engine::Canvas* _canvas = nullptr;

    void Init(engine::Canvas* canvas, const SequinCategories& catInfo);
    void AddButtons(engine::Button& b);
    void FixButtonPosition();
    void SetPanel(int currentSlice);
    void MovePanel(float currentSlice);
    void PreviousSlice();
    void NextSlice();
    engine::Routine LerpPosition(engine::RectTransform* slice, glm::vec3 targetPosition, float scale);

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    // The scale of the card `steps` places behind the front one, as the set-up gives it.
    float ScaleAt(int steps) const;
    // i mod n with the sign of n (n > 0).
    static int Wrap(int i, int n);

protected:
    void OnEnable() override { FixButtonPosition(); }

private:
    glm::vec3 DragPoint(const engine::PointerEventData& e) const;
    // The drag's offset in cards: positive towards the next cards.
    float SignedOffset(glm::vec3 point) const;
    void SetDrawOrder(int front);
    void SetInteractable(bool on);
    int count() const { return static_cast<int>(_buttons.size()); }

    std::vector<engine::RoutineHandle> _lerps;
};
