#pragma once
// The dialog that offers the design of the day, free to play today: its preview (the picture
// named after the design's display name) on "Panel/Image"; its play button opens the design
// through the screen manager (scene content).
#include "app/ui/shell/PopUpPanel.h"

#include <string>

class SequinOfTheDayPanel : public PopUpPanel {
public:
    // Shows the dialog with the preview named `id`; the image keeps its own picture when no
    // preview has that name.
    void OpenSequinOfTheDay(const std::string& id);
};
