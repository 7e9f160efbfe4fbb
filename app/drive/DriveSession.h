#pragma once
// Drive mode: one JSON command per line in, one JSON answer per line out. QA and CI drive every
// flow of the app through it. Answers are {"ok":true,...} or {"ok":false,"error":"..."}; a bad
// line (any bytes, any size) never ends the run. Coordinates are pixels with the origin at the
// bottom left of the screen.
//
// Commands (ranges are checked; numbers must be finite):
//   frames {n: 0…216000}; seconds {s: 0…3600}; touch {finger: 0…31, phase, x, y};
//   stroke {finger, from:[x,y], to:[x,y], frames: 1…10000}; tilt {x, y, z: −16…16 g};
//   key {key:"back"}; pause; resume; quit;
//   notify {name, data} → handled (the controller has a branch), held (the gallery access check
//   keeps it back); surface; prefs; screenshot {file};
//   tree → objects [{path, name, active}]; query {name | path} → active, interactable, text,
//   source, sprite, color, rect [x, y, w, h], children; click {name | path};
//   drag {name | path, by:[dx,dy], frames: 1…10000}; type {name | path, text, submit};
//   wait {name | path, active, timeout: 0…3600 s}.
// Positions and offsets lie within ±65536 pixels; lines are at most 1 MiB and nest at most 32
// levels deep (DriveLineParser).
#include "app/drive/DriveContext.h"
#include "app/drive/DriveHooks.h"

#include <string>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

class DriveSession {
public:
    DriveSession(engine::World& world, DriveHooks hooks) : context_(world, std::move(hooks)) {}

    // Executes one command line and returns its answer as one line of JSON.
    std::string Execute(std::string_view line);
    bool quitRequested() const { return context_.quitRequested(); }

    // The answer to a line that could not be carried out; valid JSON and UTF-8 whatever the
    // reason holds.
    static std::string Refusal(std::string_view reason) noexcept;

private:
    DriveContext context_;
};
