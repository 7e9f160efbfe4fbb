#pragma once
// Opening the scene's message dialog ("DynamicPanel") for the screen manager: its body "Panel"
// sized in inches, the dialog made active and filled. Without the dialog in the scene a warning
// is logged and an event that nothing ever invokes is handed out.
#include "app/ui/shell/DynamicPopUp.h"

#include <glm/vec2.hpp>

#include <string>

class AppUIManager;

class MessageDialog {
public:
    using ClickEvent = DynamicPopUp::ClickEvent;

    explicit MessageDialog(AppUIManager& ui) : ui_(ui) {}

    // Each returns the confirm button's click event.
    ClickEvent& Open(const std::string& title, const std::string& info, const std::string& buttonName,
                     glm::vec2 size);
    ClickEvent& Open(const std::string& title, const std::string& info, const std::string& buttonName,
                     glm::vec2 size, engine::GameObject*& closeButton);
    ClickEvent& Open(const std::string& title, const std::string& info, const std::string& buttonName,
                     glm::vec2 size, ClickEvent*& closeEvent, const std::string& extraText);

private:
    // Shows the dialog sized `inches`; null when the scene has none.
    DynamicPopUp* Show(glm::vec2 inches);
    void Size(DynamicPopUp& dialog, glm::vec2 inches);
    ClickEvent& None();

    AppUIManager& ui_;
    ClickEvent none_;
};
