/*
 * Shows pop-ups one at a time by way of the shared pointer popUpOpened. Activation hides the
 * pop-up and starts a routine that waits for the pointer to be null; OpenPanel then sets it and
 * runs the animation. Close plays the animation backwards and deactivates the object, and
 * OnDisable clears the pointer, which lets the next waiting pop-up go on.
 */
#include "app/ui/shell/PopUpPanel.h"

#include "engine/core/ObjectSearch.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace {
// Kept in 32-bit floats on purpose: 0.01 added up in floats stays below 0.15 after 15 steps,
// which gives the 16th step at full size (a double would stop one step short).
constexpr float kAnimationSeconds = 0.15f;
constexpr float kStepSeconds = 0.01f;

template <class V>
V Lerp(V from, V to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return from + (to - from) * t;
}
}  // namespace

engine::GameObject* PopUpPanel::popUpOpened = nullptr;

PopUpPanel::~PopUpPanel() {
    // A world torn down does not run OnDisable; the register must not outlive the object.
    if (popUpOpened == &gameObject()) popUpOpened = nullptr;
}

engine::GameObject* PopUpPanel::Body() {
    // Searched for only while unset, so a body assigned beforehand is kept.
    if (!_background) _background = engine::ObjectSearch::Child(gameObject(), "Panel");
    return _background;
}

engine::Image* PopUpPanel::Backdrop() const { return GetComponent<engine::Image>(); }

void PopUpPanel::OnEnable() {
    // Body and backdrop are hidden at once because the object is already active while it waits its
    // turn.
    if (engine::GameObject* body = Body()) body->transform().SetLocalScale(glm::vec3(0));
    if (engine::Image* backdrop = Backdrop()) backdrop->SetEnabled(false);
    StartRoutine(WaitForOthersThenOpen());
}

void PopUpPanel::OnDisable() {
    // A pop-up disabled while still waiting must not release the place held by another one.
    if (popUpOpened == &gameObject()) popUpOpened = nullptr;
}

engine::Routine PopUpPanel::WaitForOthersThenOpen() {
    while (popUpOpened) co_await engine::Wait::NextFrame();
    if (engine::Image* backdrop = Backdrop()) backdrop->SetEnabled(true);
    // _background can be read directly here, as OnEnable has already filled it through Body().
    StartRoutine(OpenPanel(_background));
    OnCustomEnable();
}

void PopUpPanel::Close() {
    // On an inactive object there is nothing to close, so no animation is started.
    if (gameObject().activeInHierarchy()) StartRoutine(ClosePanel(Body(), true));
}

engine::Routine PopUpPanel::OpenPanel(engine::GameObject* image) {
    // Taken without a check: the waiting happens in WaitForOthersThenOpen, so a routine started
    // directly replaces the pop-up registered before.
    popUpOpened = &gameObject();
    float counter = 0;
    engine::Image* backdrop = Backdrop();
    if (backdrop) backdrop->SetColor(kBackdropHidden);
    gameObject().SetActive(true);
    if (image) image->SetActive(true);
    do {
        // At counter 0.03 t is about 0.2, which gives a body scale of 0.2 and a backdrop alpha of
        // 0.08.
        const float t = counter / kAnimationSeconds;
        if (image) image->transform().SetLocalScale(Lerp(glm::vec3(0), glm::vec3(1), t));
        if (backdrop) backdrop->SetColor(Lerp(kBackdropHidden, kBackdropShown, t));
        co_await engine::Wait::Seconds(kStepSeconds);
        counter += kStepSeconds;
    } while (counter < kAnimationSeconds);
}

engine::Routine PopUpPanel::ClosePanel(engine::GameObject* image, bool closeAll) {
    float counter = 0;
    engine::Image* backdrop = Backdrop();
    do {
        const float t = counter / kAnimationSeconds;
        if (backdrop) backdrop->SetColor(Lerp(kBackdropShown, kBackdropHidden, t));
        if (image) image->transform().SetLocalScale(Lerp(glm::vec3(1), glm::vec3(0), t));
        co_await engine::Wait::Seconds(kStepSeconds);
        counter += kStepSeconds;
    } while (counter < kAnimationSeconds);
    if (image) image->SetActive(false);
    // With closeAll false only the body goes; the object stays active and, if registered, keeps
    // its place in popUpOpened.
    if (closeAll) gameObject().SetActive(false);
}
