#pragma once
// One rating sent the way the rating dialog sends it: only from a registered device ("Init"),
// in one attempt, with no time limit beyond the transfer's own, and without the request driver
// (which would register first and try again). The caller hears how the transfer ended; success
// is logged only for an answer the server accepted.
#include "app/net/APIs.h"
#include "app/net/CallOutcome.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
class Services;
}

class RatingPosting {
public:
    using Report = std::function<void(CallOutcome)>;

    // Skipped (nothing sent) on an unregistered device; otherwise Answered for an accepted
    // answer, Exhausted for a refusing status, or why there was no answer. `services` (a world's)
    // outlive the routine.
    static engine::Routine Send(APIs apis, const engine::Services& services, int stars, std::string comment,
                                Report report);
};
