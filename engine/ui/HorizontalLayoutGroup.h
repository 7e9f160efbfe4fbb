#pragma once
// Places the children side by side from left to right, `spacing` apart. Children keep their
// own sizes unless the group controls them; with force-expand the free width is shared out
// (as extra width when the group controls widths, as extra room around each child otherwise).
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalLayoutGroup final : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

protected:
    void Arrange(const Rect& area) override;
};

}  // namespace engine
