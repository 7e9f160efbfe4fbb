#pragma once
// An extra button that only sends its notification (the photo buttons of the play screen).
#include "app/surface/ButtonInGameDisplay.h"

class MakeRealButton : public ButtonInGameDisplay {};
