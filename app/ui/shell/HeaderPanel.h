#pragma once
// The bar at the top of every screen: a localised title, a back button, the play screen's second
// back button, a settings button, a next button, the profile's edit button, the coin holder and
// a background strip with an extra panel under it. Each screen rebuilds it with one of the
// set-up forms, which first clear the listeners they manage. The header also takes the device's
// back key for the whole app, once per frame.
#include "app/base/SequinView.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Sprite.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class UISuccessPanel;

class HeaderPanel : public SequinView {
public:
    using Action = std::function<void()>;

    engine::GameObject* _extraPanel = nullptr;
    engine::GameObject* _increatePanel = nullptr;
    engine::Button* _nextButton = nullptr;
    engine::Button* _settingsButton = nullptr;
    engine::Button* _editButton = nullptr;
    engine::Button* _backButton = nullptr;
    engine::Button* _back2 = nullptr;
    engine::Text* _textInfo = nullptr;
    bool _buttonsInteactable = true;
    // The create wizard's naming dialog: while it is open the back key does nothing.
    engine::WeakRef<UISuccessPanel> _namingDialog;
    // The create wizard's colour overlays: closes the open one as its close button would, and
    // says whether one was open. Set by the wizard.
    std::function<bool()> closeColorOverlay;

    HeaderPanel() : SequinView(engine::kUpdate) {}

    using SequinView::Init;
    // Finds the parts; the second back button forwards to the back button's listeners until the
    // play header replaces that; hides "IncreatePanel"; ends at the end of the frame.
    engine::Routine Init() override;

    void CommonSetHeader(const std::string& title);
    void SetHeader(const std::string& title);
    // With a settings button.
    void SetHeader(const Action& settings, const std::string& title, const engine::SpritePtr& background);
    void SetHeader(const Action& settings, const std::string& title, glm::vec4 color, bool removeSprite);
    // With back and next buttons; the secondary action goes to the next button (and the hidden
    // settings button).
    void SetHeader(const Action& back, const Action& secondary, const std::string& title, bool backbutton,
                   bool nextbutton, const engine::SpritePtr& background);
    void SetHeader(const Action& back, const Action& secondary, const std::string& title, bool backbutton,
                   bool nextbutton, glm::vec4 color, bool removeSprite);
    // The profile's header; returns the edit button's label so the profile can change it.
    engine::Text* SetProfile(const Action& edit, const Action& settings, const std::string& title,
                             const engine::SpritePtr& background);
    engine::Text* SetProfile(const Action& edit, const Action& settings, const std::string& title, glm::vec4 color,
                             bool removeSprite);
    // The play screen's header: no background, only the second back button (and the title, when
    // one is given).
    void SetInGamePanel(const std::string& title, const Action& back);

    engine::Text* GetEditText() const;
    void ButtonsState(bool state);
    void TurnNextButton(bool state);
    // Runs the next button's listeners as if it had been pressed.
    void NextEvent();

    // What the back key does, in its order (called once per frame when the key was pressed).
    void BackKey();

protected:
    void Update() override;

private:
    engine::Image* Background() const;
    engine::Image* ExtraBackground() const;
    void PutSprites(const engine::SpritePtr& sprite);
    void ClearSprites();
    void PaintBackground(glm::vec4 color);
    void ShowBar(bool shown);
    static void Show(engine::Button* button, bool shown);
    static void Listen(engine::Button* button, const Action& action);
    static bool ShownAndInteractable(const engine::Button* button);
};
