/*
 * Turns anchors, pivot, size delta and anchored position into a cached rectangle and a transform
 * position. Setters only mark the data dirty; the work happens in ResolveAgainst, reached through
 * the reading methods or the canvas's walk. Ancestors must be resolved first, because a child
 * reads its parent's cached rectangle, direction and version. Each resolve also looks for outside
 * moves of the transform and takes them into the anchored position before placing anything.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Transform.h"

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace engine {

RectTransform* RectTransform::Of(const GameObject& object) {
    // The rect transform is nearly always the first component: try it before the search.
    const auto& components = object.components();
    // The exact type match makes the static cast valid; a component awaiting destruction is passed
    // over and left to the search.
    if (!components.empty() && typeid(*components.front()) == typeid(RectTransform) &&
        !components.front()->IsDestroyPending())
        return static_cast<RectTransform*>(components.front().get());
    return object.GetComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    const GameObject* parent = gameObject().parent();
    return parent ? Of(*parent) : nullptr;
}

glm::vec2 RectTransform::anchoredPosition() const {
    Resolve();
    return anchoredPosition_;
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

void RectTransform::SetAnchorMin(glm::vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Touch();
}

void RectTransform::SetAnchorMax(glm::vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Touch();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Touch();
}

void RectTransform::SetPivot(glm::vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Touch();
}

void RectTransform::SetSizeDelta(glm::vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Touch();
}

void RectTransform::SetAnchoredPosition(glm::vec2 v) {
    Resolve();  // a pending move of the transform must not overwrite this value later
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Touch();
}

void RectTransform::SetOffsetMin(glm::vec2 v) {
    // The shift is shared between size and position so that the upper-right offset stays put. With
    // size delta 100, pivot 0.5 and position 0, moving the minimum from -50 to -30 gives size
    // delta 80 and position 10, and the maximum remains 50.
    const glm::vec2 shift = v - offsetMin();
    if (shift == glm::vec2(0)) return;
    sizeDelta_ -= shift;
    anchoredPosition_ += shift * (glm::vec2(1) - pivot_);
    Touch();
}

void RectTransform::SetOffsetMax(glm::vec2 v) {
    const glm::vec2 shift = v - offsetMax();
    if (shift == glm::vec2(0)) return;
    sizeDelta_ += shift;
    anchoredPosition_ += shift * pivot_;
    Touch();
}

void RectTransform::Stretch() {
    SetAnchors({0, 0}, {1, 1});
    SetOffsetMin({0, 0});
    SetOffsetMax({0, 0});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int a = static_cast<int>(axis);
    const RectTransform* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[a] : 0.0f;
    glm::vec2 delta = sizeDelta_;
    // The anchors already supply part of the size: for 300 wanted in a parent of 400 with anchors
    // spanning half of it, the delta is 100. Without a parent the delta is the whole size.
    delta[a] = size - parentSize * (anchorMax_[a] - anchorMin_[a]);
    SetSizeDelta(delta);
}

const Rect& RectTransform::rect() const {
    Resolve();
    return rect_;
}

void RectTransform::Resolve() const {
    const RectTransform* parent = parentRect();
    // Recurses to the root, since a change in any ancestor can reach this rectangle; fresh
    // ancestors return early from ResolveAgainst.
    if (parent) parent->Resolve();
    ResolveAgainst(parent);
}

bool RectTransform::rightToLeft() const {
    Resolve();
    return rightToLeft_;
}

void RectTransform::SetLayoutDirection(LayoutDirection direction) {
    const bool rtl = direction == LayoutDirection::RightToLeft;
    if (hasOwnDirection_ && ownRightToLeft_ == rtl) return;
    hasOwnDirection_ = true;
    ownRightToLeft_ = rtl;
    Touch();
}

void RectTransform::AdoptTransformPosition(glm::vec2 anchorRef) const {
    const glm::vec3 local = transform().localPosition();
    // An exact comparison with the last written value tells an outside move from this class's own
    // write. Before the first resolve, any position other than zero counts as a move.
    if (local.x == written_.x && local.y == written_.y) return;
    // Someone moved the transform itself: the anchored position follows, measured from the
    // anchor point that was in force when it moved (and reflected as the placement was).
    anchoredPosition_ = Placed(glm::vec2(local) - (resolvedOnce_ ? anchorRef_ : anchorRef));
    written_ = glm::vec2(local);
}

void RectTransform::ResolveAgainst(const RectTransform* parent) const {
    const std::uint64_t parentVersion = parent ? parent->version_ : 0;
    const bool mirrored = parent && parent->rightToLeft_;
    const bool rightToLeft = hasOwnDirection_ ? ownRightToLeft_ : mirrored;
    // Moves of the transform set no flag, so even a fresh rectangle must check for one before
    // returning.
    if (!dirty_ && parent == resolvedParent_ && parentVersion == resolvedParentVersion_ &&
        mirrored == placedMirrored_ && rightToLeft == rightToLeft_) {
        AdoptTransformPosition(anchorRef_);
        return;
    }
    // Anchors and pivot as placed: reflected in the parent for a mirrored placement.
    glm::vec2 anchorMin = anchorMin_, anchorMax = anchorMax_, pivot = pivot_;
    if (mirrored) {
        // Reflection swaps the two edges, keeping minimum below maximum: anchors 0.1 to 0.3 become
        // 0.7 to 0.9.
        anchorMin.x = 1 - anchorMax_.x;
        anchorMax.x = 1 - anchorMin_.x;
        pivot.x = 1 - pivot_.x;
    }
    const Rect parentRect = parent ? parent->rect_ : Rect{};
    const glm::vec2 parentSize = parentRect.size();
    // Stretched anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380.
    const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta_;
    const glm::vec2 anchorRef = parentRect.min() + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    // Must run before placedMirrored_ and anchorRef_ change below, as the moved position has to be
    // read back with the old reflection and anchor point.
    AdoptTransformPosition(anchorRef);

    const Rect r{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    // Children read the direction from here: a change of it is a change of this rectangle.
    if (r != rect_ || rightToLeft != rightToLeft_) {
        rect_ = r;
        // Position alone does not bump the version: children are laid out in this rectangle's own
        // space, which moving it leaves unchanged.
        ++version_;
    }
    placedMirrored_ = mirrored;
    rightToLeft_ = rightToLeft;
    anchorRef_ = anchorRef;
    // Placed now uses the new reflection. With an anchor point at 200, an anchored x of 30 lands
    // at 230, or at 170 when mirrored.
    const glm::vec2 target = anchorRef + Placed(anchoredPosition_);
    const glm::vec3 local = transform().localPosition();
    if (local.x != target.x || local.y != target.y) transform().SetLocalPosition({target, local.z});
    // Recorded so that the next resolve does not take this write for an outside move.
    written_ = target;
    resolvedParent_ = parent;
    resolvedParentVersion_ = parentVersion;
    dirty_ = false;
    resolvedOnce_ = true;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    // Fetching the rectangle first resolves the ancestors too, so the matrix below is built from
    // current positions.
    const Rect& r = rect();
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 lo = r.min(), hi = r.max();
    return {glm::vec3(m * glm::vec4(lo.x, lo.y, 0, 1)), glm::vec3(m * glm::vec4(hi.x, lo.y, 0, 1)),
            glm::vec3(m * glm::vec4(hi.x, hi.y, 0, 1)), glm::vec3(m * glm::vec4(lo.x, hi.y, 0, 1))};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    glm::vec2 lo(c[0]), hi(c[0]);
    for (const auto& p : c) {
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
    }
    return Rect::MinMax(lo, hi);
}

bool RectTransform::IsDegenerate() const {
    const glm::mat4& m = transform().localToWorldMatrix();
    // The determinant is the area scale of the x-y part, so rotation does not affect it and the
    // absolute value admits reflections.
    return std::abs(m[0][0] * m[1][1] - m[1][0] * m[0][1]) < 1e-8f;
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 world) const {
    // Resolving can move the transform, so it has to come before the matrix is read.
    Resolve();
    const glm::mat4 inv = transform().worldToLocalMatrix();
    return glm::vec2(inv * glm::vec4(world, 0, 1));
}

}  // namespace engine
