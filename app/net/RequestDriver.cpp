/*
 * Carries a server call through gate, transfer, decoding and handler as one routine, and reports
 * an outcome at each of its exits. Start and StartAttempt run CallAPI on the owner; a status other
 * than 200 makes CallAPI start another attempt with the count raised by one. The tryInitDevice_
 * flag lives outside the driver and is shared by its calls: a refusal starts a device registration
 * only while the flag is false.
 */
#include "app/net/RequestDriver.h"

#include "app/net/APIs.h"
#include "app/net/ServerAnswer.h"
#include "app/net/TransferDeadline.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpTransfer.h"

#include <optional>

RequestDriver::RequestDriver(engine::Component& owner, const APIs& apis, bool& tryInitDevice, ApiHandler onRegistered)
    : owner_(owner), apis_(apis), tryInitDevice_(tryInitDevice), onRegistered_(std::move(onRegistered)) {}

engine::HttpClient& RequestDriver::http() const { return owner_.world().services().http(); }
engine::PlayerPrefs& RequestDriver::prefs() const { return owner_.world().services().prefs(); }

engine::RoutineHandle RequestDriver::Start(APIRequest request, ApiHandler action, ResponseType type,
                                           ExtraData p_data) {
    return StartAttempt(std::move(request), std::move(action), type, 0, std::move(p_data));
}

engine::RoutineHandle RequestDriver::StartAttempt(APIRequest request, ApiHandler action, ResponseType type,
                                                  int count, ExtraData p_data) {
    return owner_.StartRoutine(CallAPI(std::move(request), std::move(action), type, count, std::move(p_data)));
}

// The preference is read afresh for each attempt, so calls pass as soon as InitedApp has stored 1.
// While it is missing or 0 only the registration URL gets through; without that exception the
// device could not register at all.
bool RequestDriver::PassesGate(const APIRequest& request) const {
    return prefs().GetInt("Init", 0) != 0 || request.url == apis_.RegistrationUrl();
}

void RequestDriver::Report(const APIRequest& request, int count, CallOutcome outcome) const {
    if (observer_) observer_(request, count, outcome);
}

engine::Routine RequestDriver::CallAPI(APIRequest request, ApiHandler action, ResponseType type, int count,
                                       ExtraData p_data) {
    if (!PassesGate(request)) {
        engine::Log::Debug("Skip API call");
        Report(request, count, CallOutcome::Skipped);
        co_return;
    }
    // Counts 0, 1 and 2 are sent. After a third refusal the next attempt arrives with count 3 and
    // ends here without a transfer, which is how the observer learns that the retries are used up.
    if (request.url.empty() || count > kLastAttempt) {
        Report(request, count, CallOutcome::Exhausted);
        co_return;
    }

    // Held by this routine: stopping it (or the routine awaiting it) cancels the transfer.
    engine::HttpClient& http = this->http();
    engine::HttpTransfer transfer(http, request.Send(http));
    bool timedOut = false;
    co_await TransferDeadline::Await(transfer, owner_.world(), kTimeLimitSeconds, timedOut);
    if (timedOut) {
        engine::Log::Debug("request timed out here");
        Report(request, count, CallOutcome::TimedOut);
        co_return;
    }
    co_await engine::Wait::NextFrame();

    if (const std::optional<CallOutcome> failure = ServerAnswer::TransferFailure(*transfer.request())) {
        Report(request, count, *failure);
        co_return;
    }
    if (request.traceAnswer) engine::Log::Debugf("{} - {}", transfer->text(), request.url);

    const std::optional<std::string> text = ServerAnswer::Text(apis_, transfer->text());
    // The text is first read as a plain status answer; the caller's own type is parsed further
    // down, only after a 200 and only when there is a handler.
    const std::unique_ptr<APIResponse> status = text ? ServerAnswer::Parse(*text, &ResponseOf<APIResponse>) : nullptr;
    if (!status) {
        Report(request, count, CallOutcome::Unreadable);
        co_return;
    }

    if (status->status != 200) {
        engine::Log::Warning(transfer->text());
        if (!tryInitDevice_) {
            // Set before the registration starts, because that call runs through CallAPI too. If
            // it were refused with the flag still false, it would start and await a further
            // registration, and so on without end.
            tryInitDevice_ = true;
            const engine::RoutineHandle registration =
                StartAttempt(apis_.InitDevice(), onRegistered_, &ResponseOf<APIResponse>, 0, {});
            // Waits for the first registration attempt to end, however it ends; further attempts
            // of the registration are routines of their own and are not waited for.
            co_await registration;
        }
        Report(request, count, CallOutcome::Retried);
        // Not awaited: the handle that Start gave out covers this attempt alone and does not wait
        // for the retry.
        StartAttempt(request, action, type, count + 1, {});
        co_return;
    }

    if (!action) {
        Report(request, count, CallOutcome::Answered);
        co_return;
    }
    const std::unique_ptr<APIResponse> answer = ServerAnswer::Parse(*text, type);
    if (!answer) {
        Report(request, count, CallOutcome::Unreadable);
        co_return;
    }
    if (request.traceAnswer) engine::Log::Debug(*text);
    // For list answers GetData is a pointer to the record owned by this routine, so it is valid
    // only while the handler runs; a handler that needs the data later must copy it.
    action(answer->GetData(), p_data);
    Report(request, count, CallOutcome::Handled);
}
