/*
 * Runs the base click first and reads the interactable state afterwards, so a listener that
 * disables the button also silences its sound unless forcePlay is set.
 */
#include "app/ui/shell/AudioButton.h"

#include "app/audio/AudioAssistant.h"
#include "app/core/SequinApp.h"
#include "engine/core/GameObject.h"

void AudioButton::OnPointerClick(engine::PointerEventData& e) {
    engine::Button::OnPointerClick(e);
    if (!IsInteractable() && !forcePlay) return;
    SequinApp* root = SequinApp::In(world());
    if (root && root->AudioManager) root->AudioManager->Shot(clipId);
}

void AudioButton::InvokeClick() { onClick.Invoke(); }

engine::Button& AudioButton::AddTo(engine::GameObject& object) { return object.AddComponent<AudioButton>(); }
