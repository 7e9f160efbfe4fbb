#include "app/ui/shell/UICommenPanel.h"

#include "engine/core/ObjectSearch.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace {
constexpr float kSlideSeconds = 0.15f;
constexpr double kTurnOffDelay = 0.01;
}  // namespace

void UICommenPanel::SetShellButtons(ButtonsCallback header, ButtonsCallback navigation) {
    _headerButtons = std::move(header);
    _navigationButtons = std::move(navigation);
}

engine::Routine UICommenPanel::Init(float canvasSizeX, ButtonsCallback resetButton) {
    gameObject().SetActive(startPanel);
    _overLayButtons = engine::ObjectSearch::Find(gameObject(), "OverEveryThing");
    _canvasSizeX = canvasSizeX;
    _resetButtons = std::move(resetButton);
    // The caller (the screen manager's initialisation) goes on once this frame has ended.
    co_await engine::Wait::EndOfFrame();
}

void UICommenPanel::OpenPanel(UICommenPanel* toClose, bool left) {
    if (!toClose) return;
    if (_headerButtons) _headerButtons(false);
    if (_navigationButtons) _navigationButtons(false);
    OnOpenPanel();
    if (_resetButtons) _resetButtons(false);
    gameObject().SetActive(true);
    const float w = _canvasSizeX;
    StartSlide(left ? -w : w, 0, false);
    toClose->ClosePanel(left, false);
}

void UICommenPanel::ClosePanel(bool right, bool /*reset*/) {
    const float w = _canvasSizeX;
    StartSlide(0, right ? w : -w, true);
}

void UICommenPanel::ForceOpen() {
    if (CancelSlide()) ShellButtons(true);
    gameObject().SetActive(true);
    SetShift(0);
    OnOpenPanel();
    TurnOn();
}

void UICommenPanel::ForceClose() {
    if (CancelSlide()) ShellButtons(true);
    gameObject().SetActive(false);
    TurnOff();
}

void UICommenPanel::TurnOff() {
    gameObject().SetActive(false);
    SetShift(0);
}

engine::RectTransform* UICommenPanel::rect() const { return engine::RectTransform::Of(gameObject()); }

void UICommenPanel::SetShift(float x) {
    // Both offsets at (x, 0) is a size delta of zero and an anchored position of (x, 0);
    // written that way no rounding is left over when the panel comes back to 0.
    if (engine::RectTransform* r = rect()) {
        r->SetSizeDelta({0, 0});
        r->SetAnchoredPosition({x, 0});
    }
}

void UICommenPanel::StartSlide(float start, float xPosition, bool turnOff) {
    CancelSlide();
    _slideArrives = !turnOff;
    _slide = StartRoutine(LerpTowards(start, xPosition, turnOff));
}

bool UICommenPanel::CancelSlide() {
    const bool arrivalCut = !_slide.IsDone() && _slideArrives;
    if (!_slide.IsDone()) {
        StopRoutine(_slide);
        SetOverlay(false);
    }
    if (!_pendingTurnOff.IsDone()) StopRoutine(_pendingTurnOff);
    _slide = {};
    _pendingTurnOff = {};
    return arrivalCut;
}

void UICommenPanel::SetOverlay(bool active) {
    if (engine::GameObject* overlay = _overLayButtons.get()) overlay->SetActive(active);
}

void UICommenPanel::ShellButtons(bool interactable) {
    if (_navigationButtons) _navigationButtons(interactable);
    if (_headerButtons) _headerButtons(interactable);
}

engine::Routine UICommenPanel::LerpTowards(float start, float xPosition, bool turnOff) {
    SetOverlay(true);
    float elapsed = 0;
    SetShift(start);
    while (elapsed <= kSlideSeconds) {
        const float step = world().time().deltaTime;
        elapsed += step;
        const float t = std::clamp(elapsed / kSlideSeconds, 0.0f, 1.0f);
        SetShift(start + (xPosition - start) * t);
        // One frame: its length is what the next step adds, so the slide lasts 0.15 s of frame
        // time (a wait of the float delta can round past the next frame and double the slide).
        co_await engine::Wait::NextFrame();
    }
    if (turnOff) {
        _pendingTurnOff = StartRoutine(TurnOffAfter(kTurnOffDelay));
        if (_resetButtons) _resetButtons(true);
    } else {
        ShellButtons(true);
        TurnOn();
    }
    SetOverlay(false);
}

engine::Routine UICommenPanel::TurnOffAfter(double seconds) {
    co_await engine::Wait::Seconds(seconds);
    TurnOff();
}
