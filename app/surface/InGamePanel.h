#pragma once
// The play screen, over the sequin surface. Its one control is the round menu button in a
// corner ("ExtraButtons", IngameExtraButtons) that unfolds the column of extra buttons; the
// screen itself takes no touches, so a touch beside the controls reaches the surface.
//
// The first play ever opens the menu on its own; it folds itself after a moment unless the
// user folds it first, and the first fold while the tutorial has not been shown ("TutorialShown")
// brings the tutorial up.
#include "app/ui/shell/UICommenPanel.h"

class IngameExtraButtons;

class InGamePanel : public UICommenPanel {
public:
    static constexpr const char* kTutorialShownKey = "TutorialShown";
    // How long the menu that opened on its own stays open.
    static constexpr double kFirstOpenSeconds = 2;

    IngameExtraButtons* _buttonHolder = nullptr;

    // Activates the screen, sets the menu up, and deactivates the screen at the end of the frame.
    virtual engine::Routine CustomInit();
    // Every extra button hidden: the play screen always starts with the menu folded.
    void OnOpenPanel() override;
    // Shows or hides the menu button's object.
    void SetExtraButton(bool d);
    bool ExtraButtonShown() const;
    // Opens the menu (the first play ever).
    void OpenExtraButton();
    // Own designs cannot be favourites: their favourite button is never shown.
    void SetFavoriteSkip(bool skip);

private:
    engine::GameObject* ExtraButtons() const;
    engine::Routine FoldAfterFirstOpen();
    void AfterFold();

    engine::RoutineHandle _firstOpen;
};
