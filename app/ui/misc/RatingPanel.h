#pragma once
// The rating dialog: one to five stars, then a comment for fewer than five.
//
// FIXME: the star rows, the comment page and the request come with the rating flow; until then
// the dialog shows only its title.
#include "app/ui/shell/PopUpPanel.h"

class RatingPanel : public PopUpPanel {
public:
    // Run once by the screen manager at the end of its initialisation.
    virtual void CustomInit() {}
};
