#pragma once
// What every drive command acts on: the world, the program's hooks and the run's state.
#include "app/drive/DriveHooks.h"

namespace engine {
class World;
}  // namespace engine

class DriveContext {
public:
    DriveContext(engine::World& world, DriveHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

    engine::World& world() { return world_; }
    const DriveHooks& hooks() const { return hooks_; }

    // Steps whole frames; stops early once the app asked to quit.
    void StepFrames(int n);
    bool quitRequested() const { return quit_; }
    void Quit();

private:
    engine::World& world_;
    DriveHooks hooks_;
    bool quit_ = false;
};
