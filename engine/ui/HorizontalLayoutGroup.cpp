#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>

namespace engine {

void HorizontalLayoutGroup::Arrange(const Rect& area) {
    const int count = ChildCount();
    if (count == 0) return;
    const float innerWidth = area.width - padding.horizontal();
    const float innerHeight = area.height - padding.vertical();
    const float gaps = spacing * static_cast<float>(count - 1);

    float childrenWidth = 0;
    ForEachChild([&](RectTransform& child, int) { childrenWidth += child.rect().width; });
    const bool shareWidth = childControlWidth && childForceExpandWidth;
    const float sharedWidth = (innerWidth - gaps) / static_cast<float>(count);
    const float surplus = shareWidth ? 0.0f : std::max(0.0f, innerWidth - gaps - childrenWidth);
    // Without expansion the row as a whole is aligned; with it each child gets a share of the
    // free width and sits inside that share by the alignment.
    const bool expandSlots = !shareWidth && childForceExpandWidth;
    const float extraPerChild = expandSlots ? surplus / static_cast<float>(count) : 0.0f;
    const glm::vec2 align = AlignmentFromTopLeft(childAlignment);
    float x = padding.left + (expandSlots || shareWidth ? 0.0f : surplus * align.x);

    auto place = [&](RectTransform& child) {
        const float width = shareWidth ? sharedWidth : child.rect().width;
        float height = child.rect().height;
        if (childControlHeight && childForceExpandHeight) height = innerHeight;
        SetChildAlongAxis(child, Axis::Horizontal, x + extraPerChild * align.x, width);
        SetChildAlongAxis(child, Axis::Vertical, padding.top + (innerHeight - height) * align.y, height);
        x += width + extraPerChild + spacing;
    };
    if (!reverseArrangement) {
        ForEachChild([&](RectTransform& child, int) { place(child); });
        return;
    }
    // Reverse order without a temporary list: walk the children from the last one.
    const auto& children = gameObject().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->activeSelf()) continue;
        if (RectTransform* rt = RectTransform::Of(**it)) place(*rt);
    }
}

}  // namespace engine
