#pragma once
// The daily bonus dialog: the coins of the day, credited when it is opened or closed.
//
// FIXME: its texts, buttons and the coin flight come with the daily rewards; until then the
// dialog shows only its title.
#include "app/ui/shell/PopUpPanel.h"

class CoinOfTheDay : public PopUpPanel {};
