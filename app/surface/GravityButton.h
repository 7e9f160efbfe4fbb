#pragma once
// The extra button whose text ("Text") is localised again each time it is shown.
#include "app/surface/ButtonInGameDisplay.h"

namespace engine {
class Text;
}

class GravityButton : public ButtonInGameDisplay {
public:
    engine::Text* _text = nullptr;

protected:
    void OnEnable() override;
};
