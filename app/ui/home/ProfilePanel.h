#pragma once
// The profile screen: the user's own designs, opened for play through the screen manager.
//
// FIXME: the designs grid, the tabs and the edit mode come with the profile screen itself; until
// then the panel keeps its open action, switches its edit flag and shows only its title.
#include "app/records/SequinJson.h"
#include "app/ui/shell/UICommenPanel.h"

#include <functional>

namespace engine {
class Canvas;
}

class ProfilePanel : public UICommenPanel {
public:
    using OpenSequinAction = std::function<void(const SequinJson&)>;

    engine::Canvas* _canvas = nullptr;
    OpenSequinAction _openSequin;
    // True: the next SetEditMode turns edit mode on.
    bool _edit = true;

    // Keeps the canvas and the open action; ends at the end of the frame.
    virtual engine::Routine CustomInit(engine::Canvas* canvas, OpenSequinAction openSequin);
    // The header's edit button.
    void SetEditMode() { _edit = !_edit; }
};
