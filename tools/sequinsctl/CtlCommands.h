#pragma once
// The commands of sequinsctl: the server calls, run through the app's own root and request
// driver, and the offline helpers of the cipher.
#include "tools/sequinsctl/CtlOptions.h"

namespace engine { class ServiceSet; }

class CtlCommands {
public:
    // Prints the command's JSON on standard output; returns the exit code.
    static int Run(const CtlOptions& options);

private:
    static int Offline(const CtlOptions& options);
    static int Online(const CtlOptions& options);
    // Settings, identity, preferences and endpoints into `services`; false (after a message)
    // when unusable.
    static bool SetUp(const CtlOptions& options, engine::ServiceSet& services);
};
