/*
 * Lays design cards out as an overlapping deck that wraps round, with the front card at full size
 * and those behind it stepped aside and scaled down. Init makes the cards and FixButtonPosition
 * computes the start and spacing that the later moves reuse. A tap, PreviousSlice, NextSlice and
 * the end of a drag all go through SetPanel, which animates each card to its slot; during a drag
 * MovePanel places the cards directly. _currentSlice is the index of the front card and changes
 * only when a move is settled.
 */
#include "app/ui/home/TrandingPanel.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/ui/home/CardPreviews.h"
#include "app/ui/misc/ScreenInches.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

// How far along the camera's ray a drag point is taken.
constexpr float kDragDistance = 10;
// One animation step, both as the wait and as the progress added: 0.25 / 0.01 makes about 25
// steps.
constexpr float kLerpStep = 0.01f;
constexpr float kLerpSeconds = 0.25f;

engine::RectTransform* RectOf(engine::Button* b) { return b ? engine::RectTransform::Of(b->gameObject()) : nullptr; }

}  // namespace

// The % operator keeps the sign of i, so -1 with n = 5 gives -1 and is lifted to 4. n must not be
// 0.
int TrandingPanel::Wrap(int i, int n) {
    const int r = i % n;
    return r < 0 ? r + n : r;
}

// The front card has scale 1 and each step back takes off one interval, never below kMinScale: an
// interval of 0.1 gives 0.8 at step 2 if the minimum allows it.
float TrandingPanel::ScaleAt(int steps) const {
    float s = 1;
    for (int k = 0; k < steps; ++k) s = std::max(s - scallingInterval, kMinScale);
    return s;
}

void TrandingPanel::Init(engine::Canvas* canvas, const SequinCategories& catInfo) {
    _canvas = canvas;
    const RModel* runtime = app() ? app()->GetModel<RModel>() : nullptr;
    std::vector<engine::SpritePtr> previews;
    for (const SequinInfo& design : catInfo.slimes) {
        engine::GameObject* card = engine::Templates::Instantiate(world(), "RevizButton");
        engine::Button* button = card ? card->GetComponent<engine::Button>() : nullptr;
        if (!button) continue;
        AddButtons(*button);
        // Added only when a card was made, so that previews and _buttons keep the same index for
        // the same design.
        previews.push_back(runtime ? runtime->GetSpecificSequinSprite(design.name) : nullptr);
    }
    FixButtonPosition();
    // The cards show the designs' previews, so the deck is more than blank cards; at the front
    // card's size, which the others only scale down.
    for (std::size_t k = 0; k < _buttons.size(); ++k)
        if (auto* picture = engine::ObjectSearch::FindComponent<engine::Image>(_buttons[k]->gameObject(), "HomeImage"))
            CardPreviews::ShowOn(*picture, previews[k]);
}

void TrandingPanel::AddButtons(engine::Button& b) {
    _buttons.push_back(&b);
    b.gameObject().SetParent(&gameObject(), false);
}

// Sizes come from the panel's height less a margin of 0.2 inch. For a panel of 1000 by 420 at 100
// units per inch, m is 20, side is 400 and the first card sits at -(500 - 200 - 20) = -280.
void TrandingPanel::FixButtonPosition() {
    _currentSlice = 0;
    const float dpi = ScreenInches::UnitsPerInch(*this);
    const float m = 0.2f * dpi;
    const engine::RectTransform* own = engine::RectTransform::Of(gameObject());
    if (!own) return;
    const glm::vec2 size = own->rect().size();
    const float side = std::max(size.y - m, 0.0f);
    _xPositionInterval = spaceInterval * dpi;
    _xStartPosition = -(0.5f * size.x - 0.5f * side - m);
    for (int k = 0; k < count(); ++k) {
        engine::RectTransform* r = RectOf(_buttons[static_cast<std::size_t>(k)]);
        if (!r) continue;
        r->SetAnchoredPosition({_xStartPosition + static_cast<float>(k) * _xPositionInterval, 0});
        r->SetSizeDelta(glm::vec2(side));
        r->gameObject().transform().SetLocalScale(glm::vec3(ScaleAt(k)));
        engine::Button* button = _buttons[static_cast<std::size_t>(k)];
        button->onClick.RemoveAllListeners();
        // k is the card's fixed index in _buttons, not its present slot, so a tap brings that card
        // to the front wherever it stands.
        button->onClick.AddListener([this, k] { SetPanel(k); });
    }
    SetDrawOrder(0);
}

// Goes from the rearmost card to the front one, which gets the highest sibling index and is drawn
// on top. With 3 cards and front 1, card 0 gets index 0, card 2 gets 1 and card 1 gets 2.
void TrandingPanel::SetDrawOrder(int front) {
    const int n = count();
    for (int i = n - 1; i >= 0; --i)
        if (engine::Button* b = _buttons[static_cast<std::size_t>(Wrap(front + i, n))])
            b->gameObject().SetSiblingIndex(static_cast<std::size_t>(n - 1 - i));
}

void TrandingPanel::SetPanel(int currentSlice) {
    const int n = count();
    if (n == 0) return;
    // A running animation would go on pulling the same cards towards their old slots.
    for (const engine::RoutineHandle& lerp : _lerps) StopRoutine(lerp);
    _lerps.clear();
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* r = RectOf(_buttons[static_cast<std::size_t>(Wrap(currentSlice + i, n))]);
        if (!r) continue;
        const glm::vec3 target{_xStartPosition + static_cast<float>(i) * _xPositionInterval, 0, 0};
        _lerps.push_back(StartRoutine(LerpPosition(r, target, ScaleAt(i))));
    }
    // Set at once, not when the animation ends, so a quick second step counts from the new front
    // card.
    _currentSlice = Wrap(currentSlice, n);
    SetDrawOrder(_currentSlice);
}

void TrandingPanel::PreviousSlice() {
    if (count() == 0) return;
    SetPanel(Wrap(_currentSlice - 1, count()));
}

void TrandingPanel::NextSlice() {
    if (count() == 0) return;
    SetPanel(Wrap(_currentSlice + 1, count()));
}

// Starts from wherever the card is now, so an interrupted move goes on without a jump. The weak
// reference is read again after each wait because the card may be destroyed meanwhile. The last
// pass has t above kLerpSeconds, so f is capped at 1 and the card lands exactly on its target.
engine::Routine TrandingPanel::LerpPosition(engine::RectTransform* slice, glm::vec3 targetPosition, float scale) {
    if (!slice) co_return;
    const engine::WeakRef<engine::RectTransform> card(slice);
    const glm::vec2 p0 = slice->anchoredPosition();
    const float s0 = slice->gameObject().transform().localScale().x;
    float t = 0;
    while (t <= kLerpSeconds) {
        t += kLerpStep;
        engine::RectTransform* r = card.get();
        if (!r) co_return;
        const float f = std::min(t / kLerpSeconds, 1.0f);
        r->SetAnchoredPosition(glm::mix(p0, glm::vec2(targetPosition), f));
        r->gameObject().transform().SetLocalScale(glm::vec3(glm::mix(s0, scale, f)));
        co_await engine::Wait::Seconds(kLerpStep);
    }
}

// The whole part picks the front card and the fraction shifts the deck: 2.3 puts card 2 at slot
// 0.3 and card 3 at 1.3. For a negative value the fraction is negative too.
void TrandingPanel::MovePanel(float currentSlice) {
    const int n = count();
    if (n == 0) return;
    const int a = Wrap(static_cast<int>(std::trunc(currentSlice)), n);
    const float f = currentSlice - std::trunc(currentSlice);
    for (int i = 0; i < n; ++i) {
        engine::RectTransform* r = RectOf(_buttons[static_cast<std::size_t>(Wrap(a + i, n))]);
        if (!r) continue;
        const float at = static_cast<float>(i) + f;
        r->SetAnchoredPosition({_xStartPosition + _xPositionInterval * at, 0});
        r->gameObject().transform().SetLocalScale(glm::vec3(std::max(1 - scallingInterval * at, kMinScale)));
    }
    SetDrawOrder(a);
}

glm::vec3 TrandingPanel::DragPoint(const engine::PointerEventData& e) const {
    if (const engine::Camera* camera = engine::Camera::Main(world()))
        return camera->ScreenPointToRay(e.position).GetPoint(kDragDistance);
    // Without a main camera the drag is measured in screen units.
    return glm::vec3(e.position, 0);
}

// The full distance from the start of the drag, vertical movement included, positive when the
// pointer has gone left: 3 left and 4 down gives 5.
float TrandingPanel::SignedOffset(glm::vec3 point) const {
    const glm::vec3 d = _initPosition - point;
    return glm::length(d) * (d.x > 0 ? 1.0f : -1.0f);
}

void TrandingPanel::SetInteractable(bool on) {
    for (engine::Button* b : _buttons)
        if (b) b->SetInteractable(on);
}

void TrandingPanel::OnBeginDrag(engine::PointerEventData& e) {
    // Both are set, so a drag that ends without a move has offset 0.
    _initPosition = _lastPosition = DragPoint(e);
    SetInteractable(false);
}

void TrandingPanel::OnDrag(engine::PointerEventData& e) {
    _lastPosition = DragPoint(e);
    const float offset = SignedOffset(_lastPosition);
    // The offset is measured from the start of the drag and _currentSlice stays as it was, so
    // successive events do not add up.
    MovePanel(offset + static_cast<float>(_currentSlice));
    engine::Log::Debugf("{}", offset);
}

void TrandingPanel::OnEndDrag(engine::PointerEventData&) {
    SetInteractable(true);
    const int n = count();
    if (n == 0) return;
    const float offset = SignedOffset(_lastPosition);
    // A drag of 1 or less falls back to the same card. From card 2 an offset of 1.6 gives 3.6, cut
    // to 3; from card 0 of 5 an offset of -1.5 gives -1, wrapped to 4.
    if (std::abs(offset) > 1)
        _currentSlice = Wrap(static_cast<int>(std::trunc(static_cast<float>(_currentSlice) + offset)), n);
    SetPanel(_currentSlice);
}
