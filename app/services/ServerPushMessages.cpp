/*
 * Runs push messages as one endless routine. Register makes the token and starts Run, which sends
 * the token until the server has taken it and then polls for messages. SendToken and
 * AskForMessages start a request and return its handle; their handlers set registered_ or raise
 * MessageReceived. Run waits for each handle before going on, so its calls do not overlap.
 */
#include "app/services/ServerPushMessages.h"

#include "app/net/APIs.h"
#include "app/net/RequestDriver.h"
#include "app/net/ResponseHandlers.h"
#include "app/records/APIPushMessages.h"
#include "engine/core/Component.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

#include <fmt/core.h>

#include <random>

namespace {

std::string NewToken() {
    std::random_device random;
    std::string token;
    // Each 32-bit number is padded to eight hex digits, so 0x2a becomes 0000002a and the token is
    // 32 characters long whatever the values.
    for (int i = 0; i < 4; ++i) token += fmt::format("{:08x}", random());
    return token;
}

}  // namespace

ServerPushMessages::ServerPushMessages(engine::Component& owner, RequestDriver& requests, const APIs& apis,
                                       double pollSeconds)
    : owner_(owner), requests_(requests), apis_(apis), pollSeconds_(pollSeconds) {}

void ServerPushMessages::Register() {
    if (started_) return;
    started_ = true;
    token_ = NewToken();
    owner_.StartRoutine(Run());
}

engine::RoutineHandle ServerPushMessages::SendToken() {
    return requests_.Start(apis_.PostPushToken(token_),
                           [this](const ResponseData&, const ExtraData&) { registered_ = true; },
                           &ResponseOf<APIResponse>);
}

engine::RoutineHandle ServerPushMessages::AskForMessages() {
    return requests_.Start(apis_.GetPushMessages(token_),
                           [this](const ResponseData& data, const ExtraData&) {
                               const auto* answer = ResponseHandlers::Answer<APIPushMessages>(data);
                               if (answer == nullptr || !answer->data) return;
                               for (const PushMessage& message : *answer->data) MessageReceived.Invoke(message);
                           },
                           &ResponseOf<APIPushMessages>);
}

engine::Routine ServerPushMessages::Run() {
    // The driver drops every call of a device the server has not registered yet; on a first
    // start the settings that lead here can arrive before the registration's answer.
    const engine::PlayerPrefs& prefs = owner_.world().services().prefs();
    co_await engine::Wait::Until([&prefs] { return prefs.GetInt("Init", 0) != 0; });
    for (;;) {
        if (!registered_) {
            const engine::RoutineHandle sent = SendToken();
            co_await sent;
            // The end of the call does not prove success, so the flag is read again. This branch
            // is not entered once it is true, so TokenReceived is raised once.
            if (registered_) TokenReceived.Invoke(token_);
        }
        // A token accepted in this turn is used at once, without waiting for the next poll.
        if (registered_) {
            const engine::RoutineHandle asked = AskForMessages();
            co_await asked;
        }
        // The pause starts after the calls have ended, so a turn lasts the pause plus their
        // duration.
        co_await engine::Wait::Seconds(pollSeconds_);
    }
}
