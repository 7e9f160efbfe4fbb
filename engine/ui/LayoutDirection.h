#pragma once
// The reading direction of an interface. A canvas set to right to left shows the mirror image
// of its layout: every rectangle is placed as if its anchors, pivot and horizontal position were
// reflected in its parent, so that layouts, strips and grids start at the right, bars and
// sliders fill from the right, and texts align to the other side. Pictures are not reflected;
// code keeps working in left-to-right terms.
#include "engine/ui/TextAnchor.h"

namespace engine {

enum class LayoutDirection { LeftToRight, RightToLeft };

// The anchor with its left and right swapped.
inline TextAnchor MirroredAnchor(TextAnchor a) {
    const int i = static_cast<int>(a);
    return static_cast<TextAnchor>(i / 3 * 3 + (2 - i % 3));
}

}  // namespace engine
