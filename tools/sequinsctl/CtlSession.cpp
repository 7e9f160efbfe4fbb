/*
 * Runs one server call at a time on a world without a display and turns the way it ended into a
 * process exit code. The constructor builds the object tree; a run then hooks up a callback that
 * records the outcome, starts the call and ticks frames until no routine is active. The callback
 * has to be in place before the call starts, or an early end would go unrecorded.
 */
#include "tools/sequinsctl/CtlSession.h"

#include "app/core/SequinApp.h"
#include "app/model/RModel.h"
#include "app/net/RequestDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "tools/sequinsctl/CtlExit.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// Every attempt ends by the driver's own limit; this only guards against a loop that never
// settles.
constexpr auto kRunLimit = std::chrono::minutes(2);
constexpr auto kFrame = std::chrono::microseconds(16667);

int ExitCodeOf(std::optional<CallOutcome> outcome) {
    // No recorded outcome means the call never reported an end, for example because the run limit
    // came first.
    if (!outcome) return CtlExit::kNoAnswer;
    switch (*outcome) {
    case CallOutcome::Handled:
    case CallOutcome::Answered: return CtlExit::kOk;
    case CallOutcome::Skipped: return CtlExit::kNotRegistered;
    case CallOutcome::Exhausted:
    case CallOutcome::Rejected: return CtlExit::kRefused;
    case CallOutcome::Retried:
    case CallOutcome::TimedOut:
    case CallOutcome::TransportError:
    case CallOutcome::Unreadable: return CtlExit::kNoAnswer;
    }
    return CtlExit::kNoAnswer;
}

}  // namespace

CtlSession::CtlSession(const engine::Services& services)
    : world_(std::make_unique<engine::World>(services, std::make_unique<engine::SteadyClock>())) {
    engine::GameObject& root = world_->CreateObject("SequinApp");
    app_ = &root.AddComponent<SequinApp>();
    model_ = &world_->CreateObject("Model", &root).AddComponent<RModel>(services);
    app_->UseModel(*model_);
}

// Defined here because the header only forward-declares World, and unique_ptr needs the complete
// type to delete it.
CtlSession::~CtlSession() = default;

int CtlSession::Run(const std::string& url, const std::function<void()>& start) {
    // The url is captured by copy, since the observer stays set after this function returns.
    app_->requests().SetObserver([this, url](const APIRequest& request, int, CallOutcome outcome) {
        engine::Log::Debugf("sequinsctl: {} ended: {}", request.url, CallOutcomeName(outcome));
        // A refusal goes on in a further attempt; the last attempt decides.
        if (request.url == url && outcome != CallOutcome::Retried) outcome_ = outcome;
    });
    start();
    return Loop();
}

int CtlSession::RunReported(const std::function<void(Report)>& start) {
    start([this](CallOutcome outcome) {
        engine::Log::Debugf("sequinsctl: the call ended: {}", CallOutcomeName(outcome));
        outcome_ = outcome;
    });
    return Loop();
}

int CtlSession::Loop() {
    const auto deadline = std::chrono::steady_clock::now() + kRunLimit;
    auto next = std::chrono::steady_clock::now();
    // The limit is checked between frames, so a long tick can overrun it.
    while (world_->routines().ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        world_->Tick();
        // Paced to the clock; a late frame is not caught up on.
        next = std::max(next + kFrame, std::chrono::steady_clock::now());
        // After a 5 ms tick this sleeps about 11.7 ms; after a 40 ms tick it returns at once, and
        // the next frame is timed from there.
        std::this_thread::sleep_until(next);
    }
    // Reached on the time limit too, so preferences changed by then are still saved.
    world_->services().prefs().Save();
    return ExitCodeOf(outcome_);
}
