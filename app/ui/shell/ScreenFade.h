#pragma once
// The screen manager's fade around the play screen: the full-screen "FadeImage" goes from its
// resting colour to black, the action runs while the screen is black, and the image fades back.
// The header's and the bottom bar's buttons are off for the whole fade.
#include "app/records/SequinJson.h"
#include "engine/core/Routine.h"

#include <glm/vec4.hpp>

#include <functional>

class AppUIManager;

class ScreenFade {
public:
    using DesignAction = std::function<void(const SequinJson&)>;

    explicit ScreenFade(AppUIManager& ui) : ui_(ui) {}

    // Runs on the screen manager; a fade still running goes on alongside.
    void Start(SequinJson design, DesignAction action);
    bool running() const { return !handle_.IsDone(); }

private:
    engine::Routine Run(SequinJson design, DesignAction action);
    engine::Routine Towards(glm::vec4 from, glm::vec4 to);
    void SetShellButtons(bool on);

    AppUIManager& ui_;
    engine::RoutineHandle handle_;
};
