#pragma once
// Push messages through the app's own server: the provider makes a token, sends it to the
// server (which keeps it for this device), then asks at a steady pace for the messages an
// operator sent since ("sequins-server push send TEXT"). It begins once the device is
// registered ("Init"). Its calls go through the request driver, so they are encrypted like
// every call and end quietly on bad answers; a token that did not reach the server is sent
// again at the next turn. Everything runs as one routine of the owner (the app root).
#include "app/services/PushMessages.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
}
class APIs;
class RequestDriver;

class ServerPushMessages final : public PushMessages {
public:
    static constexpr double kDefaultPollSeconds = 30.0;

    // The owner, the driver and `apis` outlive this provider's routine.
    ServerPushMessages(engine::Component& owner, RequestDriver& requests, const APIs& apis,
                       double pollSeconds = kDefaultPollSeconds);

    void Register() override;
    bool registered() const override { return registered_; }

private:
    engine::Routine Run();
    engine::RoutineHandle SendToken();
    engine::RoutineHandle AskForMessages();

    engine::Component& owner_;
    RequestDriver& requests_;
    const APIs& apis_;
    double pollSeconds_;
    std::string token_;
    bool started_ = false;
    bool registered_ = false;
};
