#pragma once
// The general message dialog: a title, a body, a confirm button and a close button, all texts
// localisation keys. The screen manager activates it and calls one of the OpenPopUp forms, which
// animate it at once (without waiting for other pop-ups) and hand back the confirm button's
// click event; callers add their actions to it.
#include "app/ui/shell/PopUpPanel.h"
#include "engine/core/Event.h"

#include <string>

namespace engine {
class Button;
class Text;
}  // namespace engine

class DynamicPopUp : public PopUpPanel {
public:
    using ClickEvent = engine::Event<>;

    engine::Text* _title = nullptr;
    engine::Text* _info = nullptr;
    engine::Text* _okText = nullptr;
    engine::Button* _okayButton = nullptr;
    engine::Button* _backButton = nullptr;

    // Binds "TitleText", "OkText", "InfoText", "OKButton" and "CloseButton"; clears the OK
    // button's listeners.
    void Getref();

    ClickEvent& OpenPopUp(const std::string& title, const std::string& info, const std::string& buttonDisplay);
    // Also hands out the close button's object.
    ClickEvent& OpenPopUp(const std::string& title, const std::string& info, const std::string& buttonDisplay,
                          engine::GameObject*& closeButton);
    // Also hands out the close button's click event; the body shows `unlocalizedtext` after its
    // translation.
    ClickEvent& OpenPopUp(const std::string& title, const std::string& info, const std::string& buttonDisplay,
                          ClickEvent*& closeEvent, const std::string& unlocalizedtext);

    // The back key presses the close button: every listener on it runs.
    void InvokeBackEvent() override;

private:
    void BeginOpening();
    void ShowTexts(const std::string& title, const std::string& info, const std::string& buttonDisplay,
                   const std::string& extraText);
    ClickEvent& ArmConfirm();

    ClickEvent _noConfirmButton;
};
