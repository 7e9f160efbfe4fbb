/*
 * Scrolls a content rectangle inside a viewport by dragging, inertia, spring-back or a normalized
 * position. UpdateBounds measures both rectangles in the viewport's space, and the other steps
 * work from those bounds, so they must be refreshed after the content moves. Drag events set the
 * position directly, while LateUpdate handles free motion, estimates velocity during a drag and
 * reports changes. Positions are handled as they appear on screen and converted to layout data on
 * reading and writing.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiEvents.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A critically damped spring towards `target` that takes about `smoothTime` seconds; `speed`
// carries the velocity from call to call. Never overshoots the target.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps the division below from hitting zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // The polynomial approximates exp(x), so decay is close to exp(-x): at x = 1 it is 1 / 2.715,
    // against 1 / 2.718.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0 ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
    // Forces a report on the next LateUpdate, even if the new content sits where the old one did.
    hasPrev_ = false;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::OnEnable() { hasPrev_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    routing_ = false;
    velocity_ = glm::vec2(0);
}

bool ScrollRect::UpdateBounds() {
    const RectTransform* view = viewport();
    const RectTransform* c = content_.get();
    // On failure the previous bounds stay as they were.
    if (!view || !c || view->IsDegenerate()) return false;
    viewBounds_ = view->rect();
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : c->GetWorldCorners()) {
        // Measuring the corners in the view's space takes the content's scale and rotation into
        // account.
        const glm::vec2 p = view->WorldToLocal(glm::vec2(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // A content smaller than the view counts as the view's size, kept on its pivot's side; a
    // mirrored content has its pivot on the other side.
    glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
    const glm::vec2 excess = viewBounds_.size() - size;
    glm::vec2 pivot = c->pivot();
    if (c->rightToLeft()) pivot.x = 1 - pivot.x;
    for (int a = 0; a < 2; ++a)
        if (excess[a] > 0) {
            // With a view of 0 to 400 and content from 100 to 400 with pivot y 1, the centre moves
            // from 250 to 200 and the bounds become 0 to 400; the pivot's edge stays put.
            centre[a] -= excess[a] * (pivot[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    contentBounds_ = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    return true;
}

// Returns the shift that would close a gap between content and view after moving by delta. For a
// view of 0 to 400 and content from -700 to 300 it is 100. Bounds are at least as large as the
// view, so only one end per axis can be open.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 lo = contentBounds_.min() + delta, hi = contentBounds_.max() + delta;
    const glm::vec2 vlo = viewBounds_.min(), vhi = viewBounds_.max();
    if (horizontal) {
        if (lo.x > vlo.x) offset.x = vlo.x - lo.x;
        else if (hi.x < vhi.x) offset.x = vhi.x - hi.x;
    }
    if (vertical) {
        if (hi.y < vhi.y) offset.y = vhi.y - hi.y;
        else if (lo.y > vlo.y) offset.y = vlo.y - lo.y;
    }
    return offset;
}

float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of the stretch and stays below the view size: a stretch of 100 in
    // a view of 400 gives about 48.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Multiplying by this sign twice restores the value, so the same factor converts both ways.
glm::vec2 ScrollRect::Shown() const {
    const RectTransform* c = content_.get();
    return c && c->rightToLeft() ? glm::vec2(-1, 1) : glm::vec2(1);
}

glm::vec2 ScrollRect::ShownPosition() const {
    const RectTransform* c = content_.get();
    return c ? c->anchoredPosition() * Shown() : glm::vec2(0);
}

void ScrollRect::SetShownPosition(glm::vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const glm::vec2 current = ShownPosition();
    // An axis that does not scroll keeps its current position.
    if (!horizontal) p.x = current.x;
    if (!vertical) p.y = current.y;
    if (p == current) return;
    c->SetAnchoredPosition(p * Shown());
    UpdateBounds();
}

glm::vec2 ScrollRect::normalizedPosition() {
    UpdateBounds();  // a flattened view keeps the last bounds
    glm::vec2 n(0);
    for (int a = 0; a < 2; ++a) {
        const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
        // Content that fits has no range to divide by, so the result is just one end or the other.
        if (hidden <= 0.001f) n[a] = viewBounds_.min()[a] > contentBounds_.min()[a] ? 1.0f : 0.0f;
        else n[a] = (viewBounds_.min()[a] - contentBounds_.min()[a]) / hidden;
    }
    // Horizontally, 0 is where the content starts: its right end in a right-to-left layout.
    if (Shown().x < 0) n.x = 1 - n.x;
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedAxis(p.x, 0);
    SetNormalizedAxis(p.y, 1);
}

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !UpdateBounds()) return;
    const float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    if (axis == 0 && Shown().x < 0) value = 1 - value;
    // Inverts the formula in normalizedPosition: with 600 hidden and a view starting at 0, a value
    // of 0.25 puts the content's minimum at -150.
    const float wantedMin = viewBounds_.min()[axis] - value * hidden;
    glm::vec2 pos = ShownPosition();
    const float moved = pos[axis] + wantedMin - contentBounds_.min()[axis];
    if (std::abs(moved - pos[axis]) > 0.01f) {
        pos[axis] = moved;
        c->SetAnchoredPosition(pos * Shown());
        // Leftover inertia would otherwise carry the content away from the position just set.
        velocity_[axis] = 0;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    const glm::vec2 moved = e.position - e.pressPosition;
    const bool alongX = std::abs(moved.x) > std::abs(moved.y);
    if (routeCrossAxisDrags && ((alongX && !horizontal) || (!alongX && !vertical))) {
        // The search starts at the parent so that this object cannot find itself. If no ancestor
        // takes drags, this one handles the drag after all.
        if (GameObject* outer = UiEvents::FindHandler<IDragHandler>(gameObject().parent())) {
            routing_ = true;
            routedTo_ = outer;
            UiEvents::Execute<IBeginDragHandler>(outer, [&e](IBeginDragHandler& h) { h.OnBeginDrag(e); });
            return;
        }
    }
    const RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!view || !c || !UpdateBounds()) return;
    pointerStart_ = view->WorldToLocal(e.position);
    // Both starting points are kept so that OnDrag computes from the start of the drag; adding to
    // an already damped position would compound the damping.
    contentStart_ = ShownPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (routing_) {
        UiEvents::Execute<IDragHandler>(routedTo_.get(), [&e](IDragHandler& h) { h.OnDrag(e); });
        return;
    }
    const RectTransform* view = viewport();
    RectTransform* c = content_.get();
    if (!dragging_ || !view || !c || !UpdateBounds()) return;
    glm::vec2 position = contentStart_ + (view->WorldToLocal(e.position) - pointerStart_);
    const glm::vec2 offset = CalculateOffset(position - ShownPosition());
    // First puts the content exactly at the end it passed; the elastic case then lets part of the
    // excess back in, so a finger 100 past the end of a 400 view shows about 48.
    position += offset;
    if (movementType == MovementType::Elastic) {
        // Past an end the content follows the finger less and less.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetShownPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (routing_) {
        UiEvents::Execute<IEndDragHandler>(routedTo_.get(), [&e](IEndDragHandler& h) { h.OnEndDrag(e); });
        routing_ = false;
        routedTo_ = nullptr;
        return;
    }
    // The velocity is kept, so LateUpdate can carry on the movement.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c || !UpdateBounds()) return;
    const float dt = world().time().unscaledDeltaTime;
    const glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!dragging_ && dt > 0 && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
        glm::vec2 position = ShownPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0) {
                float speed = velocity_[a];
                // The target is the position with no gap, and the spring starts from the current
                // scrolling speed.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                velocity_[a] = std::abs(speed) < 1 ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.1, a
                // velocity of 1000 falls to 100 after one second, however many frames that takes.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0;
            }
        }
        // Inertia may have run past an end in this step, so the new position is pulled back before
        // it is applied.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ShownPosition());
        SetShownPosition(position);
    }
    if (dragging_ && inertia && dt > 0) {
        // prevPosition_ still holds the last reported position, so this must come before
        // ReportIfMoved. The blend smooths uneven finger movement: a frame of 0.02 seconds takes
        // in 20 percent of the new speed.
        const glm::vec2 now = (ShownPosition() - prevPosition_) / dt;
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
    }
    if (!horizontal) velocity_.x = 0;
    if (!vertical) velocity_.y = 0;
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved() {
    RectTransform* c = content_.get();
    if (!c) return;
    const glm::vec2 position = ShownPosition();
    if (hasPrev_ && viewBounds_ == prevViewBounds_ && contentBounds_ == prevContentBounds_ && position == prevPosition_)
        return;
    // The state is stored before listeners run, so a listener that moves the content causes
    // another report on the next LateUpdate.
    hasPrev_ = true;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = position;
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace engine
