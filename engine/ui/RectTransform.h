#pragma once
// The rectangle of an interface object, laid out against its parent's rectangle: anchors (as
// fractions of the parent), a pivot (as a fraction of its own size), an anchored position (the
// pivot's offset from the anchor point) and a size delta (its size beyond the anchors' span).
// The offsets are the other view of the same data: offsetMin = anchoredPosition − sizeDelta ×
// pivot and offsetMax = anchoredPosition + sizeDelta × (1 − pivot).
//
// The resolved rectangle is cached. A rectangle is stale when its own data changed or its
// parent's rectangle changed since it was resolved (each resolve that changes a rectangle bumps
// its version); resolving walks up to the first fresh ancestor, so the canvas resolves top down.
// The object's Transform carries the result: its local position is the anchor point plus the
// anchored position. Code that moves the Transform directly moves the anchored position with it.
//
// Under a right-to-left parent the rectangle is placed as the mirror image of its data (see
// LayoutDirection.h): the getters keep returning the data as set, the resolved rectangle and
// the transform show the reflection.
#include "engine/core/Component.h"
#include "engine/ui/LayoutDirection.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Graphic;
class LayoutGroup;
class RectMask;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
public:
    RectTransform() = default;

    // The rect transform of an object, or nullptr.
    static RectTransform* Of(const GameObject& object);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    glm::vec2 anchoredPosition() const;
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 v);
    void SetAnchorMax(glm::vec2 v);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 v);
    void SetSizeDelta(glm::vec2 v);
    void SetAnchoredPosition(glm::vec2 v);
    // Moves the lower-left (upper-right) edge and keeps the other one where it is.
    void SetOffsetMin(glm::vec2 v);
    void SetOffsetMax(glm::vec2 v);
    // Anchors spanning the whole parent with both offsets zero.
    void Stretch();
    // Sets the size along one axis, whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in this object's own space: its lower-left corner relative to the pivot.
    const Rect& rect() const;
    // Corners in world space (screen pixels under a screen-space canvas): bottom left, bottom
    // right, top right, top left.
    std::array<glm::vec3, 4> GetWorldCorners() const;
    // The world-space box around the corners.
    Rect WorldRect() const;
    // A world point in this object's own space (the plane z = 0 of its transform).
    glm::vec2 WorldToLocal(glm::vec2 world) const;
    // Flattened to nothing on screen (a scale of 0 here or above): no point maps back into it.
    bool IsDegenerate() const;

    // Whether this rectangle lies in a right-to-left layout: its own direction when one was set
    // (a canvas sets its root's), else its parent's.
    bool rightToLeft() const;
    void SetLayoutDirection(LayoutDirection direction);

    RectTransform* parentRect() const;
    // Brings the cached rectangle and the transform's local position up to date.
    void Resolve() const;
    // As Resolve, with the parent already known to be resolved (the canvas's top-down walk).
    void ResolveAgainst(const RectTransform* parent) const;
    std::uint64_t version() const { return version_; }

    // The live interface parts of this object, registered by the parts themselves while they
    // are enabled, so that the canvas's walks need no search by type.
    struct Parts {
        Graphic* graphic = nullptr;
        LayoutGroup* layout = nullptr;
        RectMask* mask = nullptr;
    };
    Parts& parts() { return parts_; }
    const Parts& parts() const { return parts_; }

private:
    void Touch() { dirty_ = true; }
    void AdoptTransformPosition(glm::vec2 anchorRef) const;
    // The anchored position as placed: reflected horizontally in a mirrored placement.
    glm::vec2 Placed(glm::vec2 anchoredPosition) const {
        return placedMirrored_ ? glm::vec2(-anchoredPosition.x, anchoredPosition.y) : anchoredPosition;
    }

    Parts parts_;
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100};
    mutable glm::vec2 anchoredPosition_{0};

    mutable Rect rect_;
    mutable glm::vec2 anchorRef_{0};   // the anchor point in the parent's space, last resolve
    mutable glm::vec2 written_{0};     // the local position last written to the transform
    mutable const RectTransform* resolvedParent_ = nullptr;
    mutable std::uint64_t resolvedParentVersion_ = 0;
    mutable std::uint64_t version_ = 1;
    mutable bool dirty_ = true;
    mutable bool resolvedOnce_ = false;
    mutable bool rightToLeft_ = false;     // resolved: this rectangle's children mirror
    mutable bool placedMirrored_ = false;  // resolved: this rectangle is placed mirrored in its parent
    bool hasOwnDirection_ = false;
    bool ownRightToLeft_ = false;
};

}  // namespace engine
