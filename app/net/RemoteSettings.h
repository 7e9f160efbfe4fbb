#pragma once
// The app's remote settings as its own server serves them (GET api/v1/remote-settings): one
// flat JSON object of booleans, numbers and texts that an operator sets. Reads are typed and
// take a default; until an update has completed every read gives its default.
//
// An update is a routine of the owner (the app root) through the owner's world's HTTP client,
// with the time limit of every server call. An answer that is late, refused or not a JSON
// object changes nothing: the values of the last good answer (or the defaults) stay, with one
// warning. A value of another type than a read asks for gives the default, with one warning
// per key and answer.
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Component;
}

class RemoteSettings {
public:
    static constexpr double kTimeLimitSeconds = 4.0;
    static constexpr std::string_view kPath = "api/v1/remote-settings";

    // `url` is the endpoint itself; empty when there is no server, and then no update is made.
    // The owner outlives this object's updates (they are its routines).
    RemoteSettings(engine::Component& owner, std::string url);

    bool GetBool(std::string_view key, bool def) const;
    int GetInt(std::string_view key, int def) const;
    // Whole numbers read as well.
    float GetFloat(std::string_view key, float def) const;
    std::string GetString(std::string_view key, std::string def) const;

    // True once an update has completed: the server answered with settings.
    bool Completed() const { return completed_; }
    // Raised after each completed update, with the new values in place.
    engine::Event<> UpdateCompleted;
    // Asks the server now; while an update is under way a second one is not started.
    void ForceUpdate();
    bool Updating() const { return !update_.IsDone(); }

    const std::string& url() const { return url_; }

private:
    using Json = nlohmann::ordered_json;

    engine::Routine Update();
    // True when the text is a JSON object; its values then replace the ones held.
    bool Accept(const std::string& text);
    // The value of the key when it has the kind the read asks for; else none (with the
    // warning when the key is there with another kind).
    const Json* Typed(std::string_view key, bool (*fits)(const Json&), const char* kind) const;

    engine::Component& owner_;
    std::string url_;
    std::map<std::string, Json, std::less<>> values_;
    mutable std::set<std::string, std::less<>> warned_;
    engine::RoutineHandle update_;
    bool completed_ = false;
};
