#pragma once
// The shape step: the strip of every shape, full screen first. It offers no category tabs: no
// tab would carry shapes of its own, and opening one would leave the strip empty, so a tab bar
// ("Categories") found in the scene is hidden and the strip keeps all shapes.
#include "app/ui/create/UISelectionPanel.h"

class ShapePanel : public UISelectionPanel {
public:
    // Hides a tab bar, if the scene has one.
    void SetRef();
};
