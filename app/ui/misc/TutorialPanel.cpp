/*
 * Glides a hand between two points worked out once in Awake, while Update moves it and watches for
 * a touch. OnEnable clears the closing flag, so the overlay can be closed again in its next
 * showing.
 */
#include "app/ui/misc/TutorialPanel.h"

#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

void TutorialPanel::Awake() {
    const engine::Input& input = world().input();
    const int width = input.screenWidth();
    const int height = input.screenHeight();
    endPosition = {static_cast<float>(width / 2), static_cast<float>(height / 2)};
    // The start height is a tenth of the width, not of the height: a screen 1080 wide gives y 108.
    startPosition = {static_cast<float>(width / 2), 0.1f * static_cast<float>(width)};
    if (engine::GameObject* panel = engine::ObjectSearch::Child(gameObject(), "Panel"))
        hand = engine::RectTransform::Of(*panel);
}

void TutorialPanel::OnEnable() {
    _closing = false;
    PopUpPanel::OnEnable();
}

void TutorialPanel::Close() {
    if (_closing) return;
    _closing = gameObject().activeInHierarchy();
    PopUpPanel::Close();
}

void TutorialPanel::Update() {
    if (!hand) return;
    if (world().input().touchCount() > 0) Close();
    currentLerp += world().time().deltaTime;
    // Starts over at 0, so the ratio below never passes 1; LerpTime must be above zero.
    if (currentLerp > LerpTime) currentLerp = 0;
    hand->SetAnchoredPosition(startPosition + (endPosition - startPosition) * (currentLerp / LerpTime));
}
