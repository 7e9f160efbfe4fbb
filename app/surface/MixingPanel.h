#pragma once
// A screen with a mixing gauge: while a finger rubs the surface (a ray through the pointer hits
// the layer "Razuz") the level rises by 20 a second with the looped sound "liquiMain", so 5 s of
// rubbing fill it; the needle and the bar follow. A full gauge plays "SprinklesSound", shows the
// header's next button and, with showPopUp, opens the "Finished Mixing" message whose OK goes on
// to the next step. That completion happens once per fill: a gauge held full while the rubbing
// goes on does not open the message again. Turning the screen off empties the gauge.
#include "app/ui/shell/UICommenPanel.h"

namespace engine {
class RectTransform;
}
class VariableInfoUI;

class MixingPanel : public UICommenPanel {
public:
    static constexpr float kFillPerSecond = 20;
    static constexpr float kRayLength = 10000;

    bool showPopUp = false;
    bool stopSound = false;
    bool sprinkleSound = false;
    VariableInfoUI* _mixingBar = nullptr;
    float _maxMix = 0;
    engine::RectTransform* _needle = nullptr;
    float _barSizeX = 0;

    MixingPanel() : UICommenPanel(engine::kUpdate) {}

    void CustomInit();
    void TurnOn() override;
    void TurnOff() override;
    void UpdateNeedlePosition();

protected:
    void Update() override;

private:
    bool Rubbed() const;
    void Complete();

    bool _stepping = false;
    bool _completed = false;
};
