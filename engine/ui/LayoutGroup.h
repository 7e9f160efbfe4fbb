#pragma once
// The base of the layout components: they place the active children of their object inside
// its rectangle, less the padding. The canvas applies them during its top-down layout walk,
// after the group's own rectangle is resolved and before its children are.
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Places the children now (the canvas does it every layout pass).
    void Apply();

protected:
    virtual void Arrange(const Rect& area) = 0;
    void OnEnable() override;
    void OnDisable() override;

    // The children that take part: active ones with a rect transform.
    int ChildCount() const;
    template <class F>
    void ForEachChild(F&& f) const;
    // Puts a child at `pos` from the area's top-left edge along one axis (y downwards) with
    // the given size, anchoring it to the top left.
    static void SetChildAlongAxis(RectTransform& child, Axis axis, float pos, float size);
    // Where content of `required` extent starts along an axis, from the top-left edge.
    float StartOffset(Axis axis, float required, const Rect& area) const;

private:
    RectTransform* registered_ = nullptr;
};

template <class F>
void LayoutGroup::ForEachChild(F&& f) const {
    int index = 0;
    for (const auto& child : gameObject().children()) {
        if (!child->activeSelf()) continue;
        if (RectTransform* rt = RectTransform::Of(*child)) f(*rt, index++);
    }
}

}  // namespace engine
