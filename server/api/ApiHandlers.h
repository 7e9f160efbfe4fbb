#pragma once
// What each endpoint does once its call has been read: the caller's identity and the decrypted
// JSON body in, the answer record's JSON (a status and, for list answers, "data") out.
#include "server/storage/ServerStore.h"

#include <nlohmann/json.hpp>

#include <string>

class Catalogue;

struct Caller {
    std::string deviceId;
    // Empty (id 0) before registration; only the registration handler sees such a caller.
    DeviceRow device;
};

struct HandlerReply {
    enum class Outcome { Done, BadInput, TooLarge, Failed };
    Outcome outcome = Outcome::Done;
    // The answer record's JSON text.
    std::string answer;
};

class ApiHandlers {
public:
    using Json = nlohmann::ordered_json;
    using Handler = HandlerReply (ApiHandlers::*)(const Caller&, const Json&);

    ApiHandlers(ServerStore& store, const Catalogue& catalogue) : store_(store), catalogue_(catalogue) {}

    HandlerReply InitDevice(const Caller& caller, const Json& body);
    HandlerReply Own(const Caller& caller, const Json& body);
    HandlerReply SubmitOwn(const Caller& caller, const Json& body);
    HandlerReply DeleteOwn(const Caller& caller, const Json& body);
    HandlerReply Featured(const Caller& caller, const Json& body);
    HandlerReply Stats(const Caller& caller, const Json& body);
    HandlerReply StatsFeatured(const Caller& caller, const Json& body);
    HandlerReply FeedSubmit(const Caller& caller, const Json& body);
    HandlerReply All(const Caller& caller, const Json& body);
    HandlerReply ImageOwn(const Caller& caller, const Json& body);
    // {"token": …}: the device's push token, kept for it.
    HandlerReply PushRegister(const Caller& caller, const Json& body);
    // {"token": …}: the messages sent since the device last asked; refused for another token
    // than the one it keeps.
    HandlerReply PushMessages(const Caller& caller, const Json& body);

private:
    HandlerReply AddPlays(StatsKind kind, const Json& body);

    ServerStore& store_;
    const Catalogue& catalogue_;
};
