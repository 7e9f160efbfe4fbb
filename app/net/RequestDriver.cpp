#include "app/net/RequestDriver.h"

#include "app/net/APIs.h"
#include "app/net/TransferDeadline.h"
#include "app/records/JsonForm.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/platform/http/HttpTransfer.h"

#include <exception>
#include <optional>

namespace {

// The plain text of an answer; none (with a debug trace) when it does not decrypt.
std::optional<std::string> AnswerText(const APIs& apis, const std::string& response) {
    if (!APIs::encrypted) return response;
    auto text = apis.Decrypt(response);
    if (!text) engine::Log::Debug("The answer could not be decrypted");
    return text;
}

// The answer parsed into a record of `type`; nullptr when the text yields none. Nothing thrown
// while reading an answer from outside may leave this function.
std::unique_ptr<APIResponse> ParseAnswer(const std::string& text, ResponseType type) {
    try {
        std::unique_ptr<APIResponse> answer = type();
        if (!JsonForm::ReadInto(text, *answer)) {
            engine::Log::Debugf("The answer is not a JSON object: {}", text);
            return nullptr;
        }
        return answer;
    } catch (const std::exception& e) {
        engine::Log::Debugf("The answer could not be read: {}", e.what());
        return nullptr;
    }
}

}  // namespace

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

    if (transfer->hasError()) {
        engine::Log::Debugf("server error or no internet :   {}", transfer->error());
        const bool rejected = transfer->status() >= 400 && transfer->status() < 500;
        Report(request, count, rejected ? CallOutcome::Rejected : CallOutcome::TransportError);
        co_return;
    }
    if (request.traceAnswer) engine::Log::Debugf("{} - {}", transfer->text(), request.url);

    const std::optional<std::string> text = AnswerText(apis_, transfer->text());
    const std::unique_ptr<APIResponse> status = text ? ParseAnswer(*text, &ResponseOf<APIResponse>) : nullptr;
    if (!status) {
        Report(request, count, CallOutcome::Unreadable);
        co_return;
    }

    if (status->status != 200) {
        engine::Log::Warning(transfer->text());
        if (!tryInitDevice_) {
            tryInitDevice_ = true;
            const engine::RoutineHandle registration =
                StartAttempt(apis_.InitDevice(), onRegistered_, &ResponseOf<APIResponse>, 0, {});
            co_await registration;
        }
        Report(request, count, CallOutcome::Retried);
        StartAttempt(request, action, type, count + 1, {});
        co_return;
    }

    if (!action) {
        Report(request, count, CallOutcome::Answered);
        co_return;
    }
    const std::unique_ptr<APIResponse> answer = ParseAnswer(*text, type);
    if (!answer) {
        Report(request, count, CallOutcome::Unreadable);
        co_return;
    }
    if (request.traceAnswer) engine::Log::Debug(*text);
    action(answer->GetData(), p_data);
    Report(request, count, CallOutcome::Handled);
}
