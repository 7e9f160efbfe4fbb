#include "app/drive/DriveSession.h"

#include "app/core/SequinApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <stdexcept>

using nlohmann::ordered_json;

namespace {

// A command that cannot be carried out; its text becomes the answer's "error".
struct CommandError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const ordered_json& Field(const ordered_json& cmd, const char* key) {
    auto it = cmd.find(key);
    if (it == cmd.end()) throw CommandError(std::string("missing \"") + key + "\"");
    return *it;
}

double Number(const ordered_json& cmd, const char* key) {
    const ordered_json& v = Field(cmd, key);
    if (!v.is_number()) throw CommandError(std::string("\"") + key + "\" must be a number");
    return v.get<double>();
}

int Count(const ordered_json& cmd, const char* key, int min, int max) {
    const double v = Number(cmd, key);
    if (v != std::floor(v) || v < min || v > max)
        throw CommandError(std::string("\"") + key + "\" must be a whole number from " + std::to_string(min) +
                           " to " + std::to_string(max));
    return static_cast<int>(v);
}

glm::vec2 Point(const ordered_json& cmd, const char* key) {
    const ordered_json& v = Field(cmd, key);
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw CommandError(std::string("\"") + key + "\" must be [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

engine::TouchPhase Phase(const std::string& name) {
    if (name == "began") return engine::TouchPhase::Began;
    if (name == "moved") return engine::TouchPhase::Moved;
    if (name == "stationary") return engine::TouchPhase::Stationary;
    if (name == "ended") return engine::TouchPhase::Ended;
    if (name == "cancelled" || name == "canceled") return engine::TouchPhase::Canceled;
    throw CommandError("unknown phase \"" + name + "\"");
}

constexpr int kMaxFrames = 1'000'000;

}  // namespace

DriveSession::DriveSession(engine::World& world, DriveHooks hooks) : world_(world), hooks_(std::move(hooks)) {}

std::string DriveSession::Execute(const std::string& line) {
    ordered_json answer;
    try {
        ordered_json cmd = ordered_json::parse(line);
        if (!cmd.is_object()) throw CommandError("a command is a JSON object");
        answer = Run(cmd);
        ordered_json ok{{"ok", true}};
        for (auto& [k, v] : answer.items()) ok[k] = v;
        answer = std::move(ok);
    } catch (const ordered_json::exception& e) {
        answer = {{"ok", false}, {"error", std::string("malformed command: ") + e.what()}};
    } catch (const CommandError& e) {
        answer = {{"ok", false}, {"error", e.what()}};
    }
    return answer.dump();
}

void DriveSession::StepFrames(int n) {
    for (int i = 0; i < n && !quit_; ++i) {
        hooks_.stepFrame();
        if (world_.quitRequested()) quit_ = true;
    }
}

ordered_json DriveSession::Run(const ordered_json& cmd) {
    const ordered_json& nameField = Field(cmd, "cmd");
    if (!nameField.is_string()) throw CommandError("\"cmd\" must be a text");
    const std::string name = nameField.get<std::string>();
    if (name == "frames") {
        StepFrames(Count(cmd, "n", 0, kMaxFrames));
        return {{"frame", world_.frameCount()}};
    }
    if (name == "seconds") {
        const double s = Number(cmd, "s");
        if (s < 0 || s > 3600) throw CommandError("\"s\" must be from 0 to 3600");
        StepFrames(static_cast<int>(std::lround(s * 60.0)));
        return {{"frame", world_.frameCount()}, {"time", world_.time().time}};
    }
    if (name == "touch") return Touch(cmd);
    if (name == "stroke") return Stroke(cmd);
    if (name == "tilt") {
        world_.input().SetAcceleration({Number(cmd, "x"), Number(cmd, "y"), Number(cmd, "z")});
        return ordered_json::object();
    }
    if (name == "key") {
        const ordered_json& key = Field(cmd, "key");
        if (key != "back") throw CommandError("the only key is \"back\"");
        world_.input().QueueBackKey();
        StepFrames(1);
        return ordered_json::object();
    }
    if (name == "notify") return Notify(cmd);
    if (name == "surface") return Surface();
    if (name == "prefs") return {{"prefs", hooks_.preferences ? hooks_.preferences() : ordered_json::object()}};
    if (name == "screenshot") {
        const ordered_json& file = Field(cmd, "file");
        if (!file.is_string() || file.get<std::string>().empty()) throw CommandError("\"file\" must be a path");
        if (!hooks_.screenshot) throw CommandError("no renderer in this run");
        if (auto err = hooks_.screenshot(file.get<std::string>())) throw CommandError(*err);
        return {{"file", file}};
    }
    if (name == "pause" || name == "resume") {
        world_.ApplicationPause(name == "pause");
        return ordered_json::object();
    }
    if (name == "quit") {
        world_.ApplicationQuit();
        quit_ = true;
        return ordered_json::object();
    }
    throw CommandError("unknown command \"" + name + "\"");
}

ordered_json DriveSession::Touch(const ordered_json& cmd) {
    const int finger = Count(cmd, "finger", 0, 31);
    const ordered_json& phase = Field(cmd, "phase");
    if (!phase.is_string()) throw CommandError("\"phase\" must be a text");
    world_.input().QueueTouch(finger, Phase(phase.get<std::string>()),
                              {static_cast<float>(Number(cmd, "x")), static_cast<float>(Number(cmd, "y"))});
    StepFrames(1);
    return {{"frame", world_.frameCount()}};
}

ordered_json DriveSession::Stroke(const ordered_json& cmd) {
    const int finger = Count(cmd, "finger", 0, 31);
    const glm::vec2 from = Point(cmd, "from"), to = Point(cmd, "to");
    const int frames = Count(cmd, "frames", 1, 10'000);
    world_.input().QueueTouch(finger, engine::TouchPhase::Began, from);
    StepFrames(1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        world_.input().QueueTouch(finger, engine::TouchPhase::Moved, from + (to - from) * t);
        StepFrames(1);
    }
    world_.input().QueueTouch(finger, engine::TouchPhase::Ended, to);
    StepFrames(1);
    return {{"frame", world_.frameCount()}};
}

ordered_json DriveSession::Notify(const ordered_json& cmd) {
    const ordered_json& name = Field(cmd, "name");
    if (!name.is_string()) throw CommandError("\"name\" must be a text");
    NotifyData data;
    if (auto it = cmd.find("data"); it != cmd.end()) {
        if (!it->is_array()) throw CommandError("\"data\" must be a list");
        for (const ordered_json& v : *it) {
            if (v.is_string()) data.emplace_back(v.get<std::string>());
            else if (v.is_boolean()) data.emplace_back(v.get<bool>());
            else if (v.is_object()) {
                auto rec = hooks_.record ? hooks_.record(name.get<std::string>(), v) : std::nullopt;
                if (!rec) throw CommandError("no record of this notification reads that object");
                data.push_back(std::move(*rec));
            } else {
                throw CommandError("data values are texts, booleans or records");
            }
        }
    }
    SequinApp* root = SequinApp::Instance();
    if (!root) throw CommandError("no app root in this scene");
    root->Notify(name.get<std::string>(), nullptr, data);
    return ordered_json::object();
}

ordered_json DriveSession::Surface() const {
    engine::GameObject* surface = hooks_.currentSurface ? hooks_.currentSurface() : nullptr;
    engine::GameObject* bg = hooks_.background ? hooks_.background() : nullptr;
    ordered_json out{{"exists", surface != nullptr}};
    int count = 0, active = 0, turned = 0;
    if (surface) {
        for (const auto& child : surface->children()) {
            if (child->IsDestroyPending()) continue;
            ++count;
            if (child->activeSelf()) ++active;
            const glm::vec3 e = child->transform().eulerAngles();
            if (e != glm::vec3(0)) ++turned;
        }
        const glm::vec3 s = surface->transform().localScale();
        out["sequins"] = count;
        out["active"] = active;
        out["turned"] = turned;
        out["scale"] = {s.x, s.y, s.z};
    }
    out["background"] = bg != nullptr && bg->activeInHierarchy();
    return out;
}
