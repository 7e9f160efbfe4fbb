#pragma once
// An option step that shows ingredient amounts on its top panel ("Top Panel"), three bars or one
// named bar, and a needle on a scale ("Needle") for the named amount. Nothing supplies amounts
// yet; no step of the wizard opens it.
#include "app/ui/create/UISelectionPanel.h"

#include <string>

namespace engine {
class RectTransform;
}
class VariableTopPanel;

class VariableCreatingPanel : public UISelectionPanel {
public:
    VariableTopPanel* _variableDisplay = nullptr;
    engine::RectTransform* _needle = nullptr;
    float _barSizeX = 0;

    void OnOpenPanel() override;
    void TurnOn() override;
    // The needle: 0 at the scale's left end, 100 at its right end.
    void SetSpecificInfo(const std::string& title, int amount);
    void SetInfo(int borax, int water, int glue);

protected:
    void Awake() override;
};
