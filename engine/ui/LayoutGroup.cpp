/*
 * Keeps a layout group registered in its object's rect transform while enabled. Apply resolves
 * that rectangle and hands it to the derived Arrange. Arrange can count and visit the children,
 * find a start offset and place each child one axis at a time.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Log.h"

namespace engine {

void LayoutGroup::OnEnable() {
    registered_ = RectTransform::Of(gameObject());
    if (!registered_) {
        Log::Warningf("LayoutGroup: \"{}\" has no RectTransform", gameObject().name());
        return;
    }
    registered_->parts().layout = this;
}

void LayoutGroup::OnDisable() {
    // A group that took the slot later keeps it.
    if (registered_ && registered_->parts().layout == this) registered_->parts().layout = nullptr;
    registered_ = nullptr;
}

void LayoutGroup::Apply() {
    const RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    Arrange(rt->rect());
}

int LayoutGroup::ChildCount() const {
    int n = 0;
    ForEachChild([&n](RectTransform&, int) { ++n; });
    return n;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    glm::vec2 sizeDelta = child.sizeDelta();
    glm::vec2 anchored = child.anchoredPosition();
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size;
        anchored.x = pos + size * child.pivot().x;
    } else {
        sizeDelta.y = size;
        // Anchored y grows upwards: pos 10, size 40 and pivot 0.5 give -30.
        anchored.y = -pos - size * (1 - child.pivot().y);
    }
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

float LayoutGroup::StartOffset(Axis axis, float required, const Rect& area) const {
    const bool h = axis == Axis::Horizontal;
    const float available = h ? area.width : area.height;
    const float withPadding = required + (h ? padding.horizontal() : padding.vertical());
    const float surplus = available - withPadding;
    const glm::vec2 align = AlignmentFromTopLeft(childAlignment);
    // With 200 available, 100 required, padding 10 on each side and alignment 0.5, the surplus is
    // 80 and content starts at 50. Overflow makes the surplus negative.
    return (h ? padding.left : padding.top) + surplus * (h ? align.x : align.y);
}

}  // namespace engine
