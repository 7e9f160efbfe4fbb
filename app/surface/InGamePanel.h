#pragma once
// The play screen, over the sequin surface. Its one control is the menu of extra buttons in a
// corner ("ExtraButtons"), which the screen manager shows or hides.
//
// FIXME: the menu's buttons and their animations come with the play screen controls; until then
// "ExtraButtons" is an empty holder that is only shown and hidden.
#include "app/ui/shell/UICommenPanel.h"

class InGamePanel : public UICommenPanel {
public:
    // Activates the screen for one frame, as the menu's set-up will need, then deactivates it.
    virtual engine::Routine CustomInit();
    // Shows or hides the menu button's object.
    void SetExtraButton(bool d);
    bool ExtraButtonShown() const;

private:
    engine::GameObject* ExtraButtons() const;
};
