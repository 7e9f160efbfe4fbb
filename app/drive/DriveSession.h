#pragma once
// Drive mode: one JSON command per line in, one JSON answer per line out. QA and CI drive every
// flow of the app through it. Answers are {"ok":true,...} or {"ok":false,"error":"..."}; a bad
// line never ends the run.
//
// Commands: frames {n}; seconds {s}; touch {finger, phase, x, y}; stroke {finger, from, to,
// frames}; tilt {x, y, z}; key {key:"back"}; notify {name, data}; surface; prefs;
// screenshot {file}; pause; resume; quit.
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
class World;
}  // namespace engine
class SequinApp;

struct DriveHooks {
    // Runs one whole frame (tick, render, present).
    std::function<void()> stepFrame;
    // Writes a screenshot of the last frame; returns an error text on failure.
    std::function<std::optional<std::string>(const std::string& file)> screenshot;
    std::function<engine::GameObject*()> currentSurface;
    std::function<engine::GameObject*()> background;
    // Every stored preference as a JSON object.
    std::function<nlohmann::ordered_json()> preferences;
    // Turns a JSON object of a notification's data into the record that notification carries.
    std::function<std::optional<std::any>(const std::string& name, const nlohmann::ordered_json& object)> record;
};

class DriveSession {
public:
    DriveSession(engine::World& world, DriveHooks hooks);

    // Executes one command line and returns its answer as one line of JSON.
    std::string Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

private:
    nlohmann::ordered_json Run(const nlohmann::ordered_json& cmd);
    nlohmann::ordered_json Touch(const nlohmann::ordered_json& cmd);
    nlohmann::ordered_json Stroke(const nlohmann::ordered_json& cmd);
    nlohmann::ordered_json Notify(const nlohmann::ordered_json& cmd);
    nlohmann::ordered_json Surface() const;
    void StepFrames(int n);

    engine::World& world_;
    DriveHooks hooks_;
    bool quit_ = false;
};
