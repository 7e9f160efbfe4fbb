#pragma once
// The dialog that asks for a name for a freshly created design: its input "InputFieldName" names
// the design when the edit ends, and its "CloseButton" finishes (opens the design in the
// profile). The close button acts once per opening, so a second press cannot submit the design
// a second time.
//
// What it reaches outside itself comes in as functions, set by the create wizard that owns it:
// the runtime model's SetName, the screen manager's OpenRateUsAfterCreating and the header's
// NextEvent.
#include "app/base/SequinElement.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class InputField;
}  // namespace engine

class UISuccessPanel : public SequinElement {
public:
    using Action = std::function<void()>;

    std::function<void(const std::string&)> setName;
    Action openRateUsAfterCreating;
    Action headerNext;

    // Deactivates the dialog; the close button calls openProfile; the end of an edit names the
    // design, then asks for the rating prompt.
    void Init(Action openProfile);
    // Shows the dialog with an empty, focused input (the on-screen keyboard opens).
    void OpenPanel();
    void ForceClose();
    // The header's next step, the rating prompt, and the dialog hides.
    void ClosePanel();

private:
    engine::Button* CloseButton() const;
    engine::InputField* Input() const;
    void Finish(const Action& openProfile);

    bool _finished = false;
};
