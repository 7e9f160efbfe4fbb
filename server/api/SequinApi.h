#pragma once
// The app's endpoints, free of any HTTP library: a call is the endpoint path, the "deviceid"
// header and the encrypted body text; the answer is an HTTP status and a body. Answers to a
// readable call are encrypted JSON with an HTTP 200, also for a device that never registered
// (its refusal is the status inside the answer, which makes the app register and retry).
// Input that cannot be read gets HTTP 400 and changes nothing.
#include "app/records/PayloadCodec.h"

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

    static std::vector<Endpoint> Endpoints();
    // body: the value of the form field "data" for form endpoints, else the raw body.
    ApiAnswer Call(std::string_view path, std::string_view deviceHeader, std::string_view body);

    static ApiAnswer BadRequest();
    static ApiAnswer ServerError();

private:
    ServerStore& store_;
    const Catalogue& catalogue_;
    PayloadCodec codec_;
};
