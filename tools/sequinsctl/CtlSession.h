#pragma once
// The app's root and runtime model on a headless frame loop paced in real time, with the
// services the command set up (the preferences of the chosen data directory). A command starts its server call through the
// root, and the loop runs until every routine has ended (a merge may submit designs after the
// download); the outcome of the command's own call gives the exit code.
#include "app/net/APIRequest.h"
#include "app/net/CallOutcome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Services;
class World;
}  // namespace engine
class RModel;
class SequinApp;

class CtlSession {
public:
    // `services` outlives the session.
    explicit CtlSession(const engine::Services& services);
    ~CtlSession();
    CtlSession(const CtlSession&) = delete;
    CtlSession& operator=(const CtlSession&) = delete;

    SequinApp& app() { return *app_; }
    RModel& model() { return *model_; }

    // Runs `start`, which starts the call to `url`, and the frames until every routine ended.
    // The exit code of how the last attempt on `url` ended.
    int Run(const std::string& url, const std::function<void()>& start);
    // Runs `start`, which starts a call that reports its own end to the function it is given
    // (a rating), and the frames until every routine ended; the exit code of that report.
    using Report = std::function<void(CallOutcome)>;
    int RunReported(const std::function<void(Report)>& start);
    // How the last attempt ended; none when no attempt reported an end.
    std::optional<CallOutcome> outcome() const { return outcome_; }

private:
    // The frames until every routine ended; the exit code of the outcome recorded.
    int Loop();

    std::unique_ptr<engine::World> world_;
    SequinApp* app_ = nullptr;
    RModel* model_ = nullptr;
    std::optional<CallOutcome> outcome_;
};
