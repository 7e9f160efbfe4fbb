/*
 * Turns a finished transfer into a record, or into a reason why there is none, in a fixed order:
 * transport check, decryption, parse. StatusOutcome runs all three for callers that need just the
 * status, while RequestDriver calls them singly because it parses the same text a second time as
 * another type.
 */
#include "app/net/ServerAnswer.h"

#include "app/net/APIs.h"
#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/platform/http/HttpRequest.h"

#include <exception>

std::optional<CallOutcome> ServerAnswer::TransferFailure(const engine::HttpRequest& transfer) {
    if (!transfer.hasError()) return std::nullopt;
    engine::Log::Debugf("server error or no internet :   {}", transfer.error());
    // A failed transfer with status 404 is Rejected; one with 503, or with no HTTP status in the
    // 400 to 499 range, is TransportError.
    const bool rejected = transfer.status() >= 400 && transfer.status() < 500;
    return rejected ? CallOutcome::Rejected : CallOutcome::TransportError;
}

std::optional<std::string> ServerAnswer::Text(const APIs& apis, const std::string& response) {
    if (!APIs::encrypted) return response;
    auto text = apis.Decrypt(response);
    if (!text) engine::Log::Debug("The answer could not be decrypted");
    return text;
}

std::unique_ptr<APIResponse> ServerAnswer::Parse(const std::string& text, ResponseType type) {
    // Nothing thrown while reading an answer from outside may leave this function.
    try {
        // The caller's function creates the record, so its dynamic type decides through the
        // virtual ReadJson which fields are read.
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

CallOutcome ServerAnswer::StatusOutcome(const APIs& apis, const engine::HttpRequest& transfer) {
    if (const std::optional<CallOutcome> failure = TransferFailure(transfer)) return *failure;
    const std::optional<std::string> text = Text(apis, transfer.text());
    // A missing text skips the parse, so failed decryption and failed parsing both end as
    // Unreadable.
    const std::unique_ptr<APIResponse> status = text ? Parse(*text, &ResponseOf<APIResponse>) : nullptr;
    if (!status) return CallOutcome::Unreadable;
    if (status->status != 200) {
        engine::Log::Warning(transfer.text());
        return CallOutcome::Exhausted;
    }
    return CallOutcome::Answered;
}
