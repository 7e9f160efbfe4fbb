#pragma once
// The push-message service as the app uses it: a registration that hands out a token, and the
// messages that arrive after it. The desktop provider is ServerPushMessages (the app's server).
#include "app/records/PushMessage.h"
#include "engine/core/Event.h"

#include <string>

class PushMessages {
public:
    virtual ~PushMessages() = default;

    // The registration token, once the service holds it.
    engine::Event<const std::string&> TokenReceived;
    engine::Event<const PushMessage&> MessageReceived;

    // Begins the registration; a second call does nothing.
    virtual void Register() = 0;
    virtual bool registered() const = 0;
};
