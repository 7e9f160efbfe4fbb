#pragma once
// The create screen: the wizard in which the user builds an own design, step by step on the
// editing surface behind it: shape → front colour → back colour → background (only for a
// shape with a cut-out) → naming. Each step is an option panel that slides in from the side;
// the header carries the step's title and its back and next buttons. The choices live in the
// runtime model's design being created, so going back and forth keeps them.
//
// The last step's next press captures the thumbnail first: for two frames the option sheet and
// the header are hidden, so the centred square shows only the design, then the naming dialog
// opens.
#include "app/ui/shell/UICommenPanel.h"
#include "engine/core/GameObject.h"

#include <glm/vec4.hpp>

#include <functional>

namespace engine {
class Canvas;
}
class ColorSelectionPanel;
class HeaderPanel;
class ShapePanel;
class UISelectionPanel;
class UISuccessPanel;

class CreatePanel : public UICommenPanel {
public:
    using Action = std::function<void()>;

    UISelectionPanel* _selectBackground = nullptr;
    ColorSelectionPanel* _selectColorFront = nullptr;
    ColorSelectionPanel* _selectColorBack = nullptr;
    ShapePanel* _selectShape = nullptr;
    UISuccessPanel* _finishPanel = nullptr;
    HeaderPanel* _headerPanel = nullptr;
    engine::WeakRef<engine::GameObject> _background;
    Action _openHome;
    Action _openGame;
    glm::vec4 _greyColor{1};
    engine::Canvas* _canvas = nullptr;

    // Finds the steps, initialises them and their option strips and the naming dialog (which
    // finishes with openGame); ends, inactive, at the end of the frame.
    virtual engine::Routine CustomInit(HeaderPanel* header, glm::vec4 greyColor, engine::Canvas* canvas,
                                       Action openHome, Action openGame);
    // Back to the first step, on a fresh editing surface.
    void StartCreating();

    void OpenSelectShape();
    void BackToShape();
    void OpenSelectColorFront();
    void BackToColorFront();
    void OpenSelectColorBack();
    void BackToColorBack();
    void OpenSelectBackground();
    void BackToBackground() {}
    void Finished();
    UISuccessPanel* GetFinishPanel() const { return _finishPanel; }

    // The colour step whose picker overlay is open, if any.
    ColorSelectionPanel* OpenColorPicker() const;
    // True while the thumbnail is being taken (the sheet and the header are hidden).
    bool capturing() const { return _capturing; }

    void TurnOn() override;
    void OnOpenPanel() override;
    void TurnOff() override;

private:
    void FindSteps();
    void BuildOptions();
    void SetStepHeader(const Action& back, const Action& next, const char* title);
    engine::Routine CaptureThenName();
    void ShowEditingParts(bool shown);

    engine::RoutineHandle _capture;
    bool _capturing = false;
};
