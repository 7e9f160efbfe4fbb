#pragma once
// The one road of every server call: send, wait with a time limit counted in frame time, wait
// one more frame, decrypt and parse, then hand the payload to the caller's handler. Calls are
// dropped until the device is registered ("Init"), and a refused call is tried again (at most
// three attempts in all), the first time after a device registration.
//
// Calls are routines of the owner (the app root): they stop when it is disabled or destroyed.
// They go out through the HTTP client of the owner's world and read the registration from that
// world's preferences.
// Bad answers (a time-out, a transport error, text that does not decrypt or parse) end the
// call quietly with a debug trace; the handler does not run, so nothing the caller keeps
// changes.
#include "app/net/APIRequest.h"
#include "app/net/ApiHandler.h"
#include "app/net/CallOutcome.h"
#include "engine/core/Routine.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Component;
class HttpClient;
class PlayerPrefs;
}  // namespace engine
class APIs;

class RequestDriver {
public:
    static constexpr double kTimeLimitSeconds = 4.0;
    static constexpr int kLastAttempt = 2;

    // `apis` builds the registration and reads the answers; `tryInitDevice` is the run's
    // "refused once already" flag; `onRegistered` handles the answer of the registration
    // started after a first refusal. The owner and `apis` outlive the driver.
    RequestDriver(engine::Component& owner, const APIs& apis, bool& tryInitDevice, ApiHandler onRegistered);

    // The call itself; count is the attempt number (0 for a first call).
    engine::Routine CallAPI(APIRequest request, ApiHandler action, ResponseType type, int count, ExtraData p_data);
    // Starts a first attempt on the owner and returns at once.
    engine::RoutineHandle Start(APIRequest request, ApiHandler action, ResponseType type, ExtraData p_data = {});

    // Told how every call (every attempt) ended.
    using Observer = std::function<void(const APIRequest& request, int count, CallOutcome outcome)>;
    void SetObserver(Observer observer) { observer_ = std::move(observer); }

private:
    engine::RoutineHandle StartAttempt(APIRequest request, ApiHandler action, ResponseType type, int count,
                                       ExtraData p_data);
    bool PassesGate(const APIRequest& request) const;
    engine::HttpClient& http() const;
    engine::PlayerPrefs& prefs() const;
    void Report(const APIRequest& request, int count, CallOutcome outcome) const;

    engine::Component& owner_;
    const APIs& apis_;
    bool& tryInitDevice_;
    ApiHandler onRegistered_;
    Observer observer_;
};
