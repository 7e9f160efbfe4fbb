#pragma once
// The app's endpoints, free of any HTTP library: a call is the endpoint path, the "deviceid"
// header and the encrypted body text; the answer is an HTTP status and a body. Answers to a
// readable call are encrypted JSON with an HTTP 200, also for a device that never registered
// (its refusal is the status inside the answer, which makes the app register and retry).
// That refusal comes before the body is read: a caller who is not registered costs no parse.
// Input that cannot be read gets HTTP 400 and changes nothing; a design or a device over its
// limits gets HTTP 413.
#include "app/records/PayloadCodec.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Catalogue;
class ServerStore;

struct ApiAnswer {
    int httpStatus = 200;
    std::string body;
    bool encrypted = true;
};

class SequinApi {
public:
    enum class BodyKind { Form, Raw };
    struct Endpoint {
        std::string_view path;
        BodyKind body;
    };
    // Status inside the answer for a device that has not registered.
    static constexpr int kUnregistered = 401;

    SequinApi(ServerStore& store, const Catalogue& catalogue, PayloadCodec codec);

    // The body of the call: the value of the form field "data" for form endpoints, else the
    // raw body; none when it cannot be read.
    using BodySource = std::function<std::optional<std::string>()>;

    static std::vector<Endpoint> Endpoints();
    // readBody is called at most once, after the caller's header has been accepted.
    ApiAnswer Call(std::string_view path, std::string_view deviceHeader, const BodySource& readBody);

    static ApiAnswer BadRequest();
    static ApiAnswer TooLarge();
    static ApiAnswer ServerError();

private:
    ServerStore& store_;
    const Catalogue& catalogue_;
    PayloadCodec codec_;
};
