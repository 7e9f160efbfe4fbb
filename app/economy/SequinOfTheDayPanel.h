#pragma once
// The dialog that offers the design of the day, free to play today.
//
// FIXME: its picture and its play button come with the daily rewards; until then the dialog
// shows only its title.
#include "app/ui/shell/PopUpPanel.h"

class SequinOfTheDayPanel : public PopUpPanel {};
