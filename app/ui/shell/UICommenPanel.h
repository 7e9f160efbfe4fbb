#pragma once
// The base of every screen: a panel stretched over the canvas that slides in horizontally while
// the screen it replaces slides out. A slide takes 0.15 s of frame time whatever the frame rate;
// the outgoing panel is turned off 0.01 s after its slide ends. While a slide runs the overlay
// "OverEveryThing" lies over the panel's buttons and the header's and bottom bar's buttons are
// not interactable.
//
// A panel runs at most one slide: a new open, close or force cancels the running one and its
// pending turn-off, so a panel forced open during its exit slide stays open.
#include "app/base/SequinView.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {
class RectTransform;
}

class UICommenPanel : public SequinView {
public:
    using ButtonsCallback = std::function<void(bool)>;

    using SequinView::SequinView;

    bool startPanel = false;
    float _canvasSizeX = 0;
    ButtonsCallback _resetButtons;
    engine::WeakRef<engine::GameObject> _overLayButtons;

    // The header's and the bottom bar's ButtonsState, switched off while a slide runs and on
    // when the incoming panel arrives; set by whoever owns those bars (empty: none to switch).
    ButtonsCallback _headerButtons;
    ButtonsCallback _navigationButtons;
    void SetShellButtons(ButtonsCallback header, ButtonsCallback navigation);

    using SequinView::Init;
    // Activates the panel if it is a start panel, else deactivates it; finds the overlay; keeps
    // the slide distance and the reset-buttons callback; ends at the end of the frame.
    engine::Routine Init(float canvasSizeX, ButtonsCallback resetButton);

    // Slides this panel in and toClose out; left: this one enters from the left edge. Nothing
    // happens without a panel to close. In a right-to-left layout the sides are mirrored.
    virtual void OpenPanel(UICommenPanel* toClose, bool left);
    // Called before the panel is shown (before the slide activates it, after a force opens it).
    virtual void OnOpenPanel() {}
    // Deactivates the panel and puts it back in place.
    virtual void TurnOff();
    // Called when the panel has arrived (end of its slide in, or a force open).
    virtual void TurnOn() {}

    // Slides this panel out to the right (right) or left, then turns it off. `reset` does nothing.
    void ClosePanel(bool right, bool reset);
    void ForceOpen();
    void ForceClose();

    bool isSliding() const { return !_slide.IsDone(); }

protected:
    engine::RectTransform* rect() const;
    void SetShift(float x);

private:
    engine::Routine LerpTowards(float start, float xPosition, bool turnOff);
    engine::Routine TurnOffAfter(double seconds);
    void StartSlide(float start, float xPosition, bool turnOff);
    // Stops the running slide and the pending turn-off; true when an arrival was cut short.
    bool CancelSlide();
    void SetOverlay(bool active);
    void ShellButtons(bool interactable);

    engine::RoutineHandle _slide;
    engine::RoutineHandle _pendingTurnOff;
    bool _slideArrives = false;
};
