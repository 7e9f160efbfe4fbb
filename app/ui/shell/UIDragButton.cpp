/*
 * Picks one of two paths when a drag begins and keeps to it until the end. Sideways drags are
 * handed on to the ancestors' drag handlers; the others move the icon from its row to the canvas,
 * follow the pointer with it and finish in Drop, which restores the row. Between pointer events
 * Update feeds the gauge and ends a drag whose touches have gone. CustomDisable restores the icon
 * without applying the option.
 */
#include "app/ui/shell/UIDragButton.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvents.h"

#include <cmath>

UIDragButton::UIDragButton() : UIClickButton(engine::kUpdate) {}

engine::GameObject* UIDragButton::Icon() const {
    return _displayImage ? _displayImage->gameObject().parent() : nullptr;
}

void UIDragButton::OnBeginDrag(engine::PointerEventData& e) {
    // A flag already set stays set. A delta of (6, -4) goes to the ancestors since 6 > 4; a tie
    // such as (4, 4) lifts the icon.
    routeToParent = routeToParent || std::abs(e.delta.x) > std::abs(e.delta.y);
    if (routeToParent) {
        if (_clickEvent) _clickEvent->SetInteractable(false);
        engine::UiEvents::SendToAncestors<engine::IBeginDragHandler>(
            gameObject(), [&e](engine::IBeginDragHandler& h) { h.OnBeginDrag(e); });
        return;
    }
    dragging = true;
    _lastPointer = e.position;
    if (_updateFillingBar) {
        _updateFillingBar(_notification, 0);
        RemoveHighlight();
    }
    LiftIcon();
}

void UIDragButton::OnDrag(engine::PointerEventData& e) {
    if (routeToParent) {
        engine::UiEvents::SendToAncestors<engine::IDragHandler>(gameObject(),
                                                                [&e](engine::IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    _lastPointer = e.position;
    if (_updateFillingBar) {
        dragging = true;
        // Kept for Update, which feeds the gauge even while the finger rests. Without a gauge the
        // surface is tested once, in Drop.
        overPut = OverSurface(e.position);
    }
    MoveIconTo(e.position);
}

void UIDragButton::OnEndDrag(engine::PointerEventData& e) {
    if (routeToParent) {
        if (_clickEvent) _clickEvent->SetInteractable(true);
        engine::UiEvents::SendToAncestors<engine::IEndDragHandler>(
            gameObject(), [&e](engine::IEndDragHandler& h) { h.OnEndDrag(e); });
    } else {
        Drop(e.position);
    }
    // Cleared after the branch above has read it, so a drag ends on the path it began on.
    routeToParent = false;
    overPut = false;
}

void UIDragButton::Drop(glm::vec2 screen) {
    dragging = false;
    // The icon is back in its row before OnInteracted runs. With a gauge the drop ends the feed
    // and does not call OnInteracted.
    PutIconBack();
    if (_updateFillingBar) {
        _updateFillingBar("", 0);
    } else if (OverSurface(screen)) {
        OnInteracted();
    }
}

void UIDragButton::Update() {
    // A finger that left without an end of drag (the event system missed it) ends it here.
    if (dragging && !routeToParent && world().input().touchCount() == 0) {
        // No event brings a position here, so the last one seen decides where the drop lands.
        Drop(_lastPointer);
        overPut = false;
        return;
    }
    if (!_updateFillingBar || !dragging) return;
    if (overPut) {
        const RModel* rmodel = app() ? app()->GetModel<RModel>() : nullptr;
        _updateFillingBar(_notification, rmodel ? rmodel->variableSpeed : 0.5f);
        Highlight(true);
    } else {
        _updateFillingBar(_notification, 0);
    }
}

void UIDragButton::CustomDisable() {
    // _lifted has to be read before PutIconBack clears it.
    if (_lifted && _updateFillingBar) _updateFillingBar("", 0);
    PutIconBack();
    dragging = false;
    routeToParent = false;
    overPut = false;
}

bool UIDragButton::OverSurface(glm::vec2 screen) const {
    const engine::Camera* camera = engine::Camera::Main(world());
    if (!camera) return false;
    return engine::Physics::Raycast(world(), camera->ScreenPointToRay(screen), kSurfaceReach, {kSurfaceLayer})
        .has_value();
}

void UIDragButton::LiftIcon() {
    engine::GameObject* icon = Icon();
    engine::Canvas* canvas = _canvas.get();
    // Checked before anything is stored: a refused lift leaves _lifted as it was, and a second
    // lift cannot overwrite the saved slot with canvas values.
    if (_lifted || !icon || !canvas || !icon->parent()) return;
    _parent = icon->parent();
    _slot.siblingIndex = icon->GetSiblingIndex();
    _slot.localScale = icon->transform().localScale();
    engine::RectTransform* rect = engine::RectTransform::Of(*icon);
    glm::vec2 size{0};
    if (rect) {
        _slot.anchorMin = rect->anchorMin();
        _slot.anchorMax = rect->anchorMax();
        _slot.sizeDelta = rect->sizeDelta();
        _slot.anchoredPosition = rect->anchoredPosition();
        size = rect->rect().size();
    }
    // Last under the canvas: drawn above every list, free to leave its row.
    icon->SetParent(&canvas->gameObject(), true);
    if (rect) {
        // Anchored to a point, so it keeps its size away from the row.
        const glm::vec3 at = icon->transform().position();
        // With both anchors at one point the size delta is the whole size, hence the measured size
        // and not the saved sizeDelta. The position is set again last, because new anchors can
        // shift the icon.
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
        rect->SetSizeDelta(size);
        icon->transform().SetPosition(at);
    }
    _lifted = true;
}

void UIDragButton::MoveIconTo(glm::vec2 screen) {
    if (!_lifted) return;
    engine::GameObject* icon = Icon();
    if (!icon) return;
    const float z = icon->transform().position().z;
    icon->transform().SetPosition({screen.x, screen.y, z});
}

void UIDragButton::PutIconBack() {
    if (!_lifted) return;
    // Cleared even if the icon or its row has gone, so a later call does not try again.
    _lifted = false;
    engine::GameObject* icon = Icon();
    engine::GameObject* slot = _parent.get();
    if (!icon || !slot) return;
    icon->SetParent(slot, false);
    // Index and anchors are relative to the parent, so they follow SetParent.
    icon->SetSiblingIndex(_slot.siblingIndex);
    icon->transform().SetLocalScale(_slot.localScale);
    if (engine::RectTransform* rect = engine::RectTransform::Of(*icon)) {
        rect->SetAnchors(_slot.anchorMin, _slot.anchorMax);
        rect->SetSizeDelta(_slot.sizeDelta);
        rect->SetAnchoredPosition(_slot.anchoredPosition);
    }
}
