#pragma once
// Reading what the server sent back, shared by every call: how a transfer failed before any
// answer could be read, the answer's plain text, and that text parsed into a record. Bad answers
// (not Base64, not whole blocks, not JSON) give none, with a debug trace, and never throw.
#include "app/net/ApiHandler.h"
#include "app/net/CallOutcome.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class HttpRequest;
}
class APIs;

class ServerAnswer {
public:
    // Rejected for an HTTP client error, TransportError for any other failed transfer; none when
    // an answer arrived.
    static std::optional<CallOutcome> TransferFailure(const engine::HttpRequest& transfer);
    // The answer without the cipher; none when it does not decrypt under this device's key.
    static std::optional<std::string> Text(const APIs& apis, const std::string& response);
    // The text read into a record of `type`; nullptr when it is not a JSON object of that form.
    static std::unique_ptr<APIResponse> Parse(const std::string& text, ResponseType type);
    // How a call that reads only the answer's status ended: Answered for status 200, Exhausted
    // (refused, with no further attempt) for any other status, or why there is no answer.
    static CallOutcome StatusOutcome(const APIs& apis, const engine::HttpRequest& transfer);
};
