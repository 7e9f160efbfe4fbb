/*
 * Steps frames through the host's hook until a quit is seen, which then sticks.
 */
#include "app/drive/DriveContext.h"

#include "engine/core/World.h"

void DriveContext::StepFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        hooks_.stepFrame();
        if (world_.quitRequested()) quit_ = true;
    }
}

void DriveContext::Quit() {
    world_.ApplicationQuit();
    quit_ = true;
}
