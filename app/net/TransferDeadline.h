#pragma once
// Waits for an HTTP transfer for at most a time limit counted in frame time, so a paused or
// stepped world gives a silent server the same number of frames as a running one. A transfer
// still going when the time runs out is cancelled.
#include "engine/core/Routine.h"

namespace engine {
class HttpTransfer;
class World;
}  // namespace engine

class TransferDeadline {
public:
    // A child routine: co_await it, then read timedOut. The limit is tested before each frame's
    // time is added, so the wait lasts a little over it.
    static engine::Routine Await(engine::HttpTransfer& transfer, const engine::World& world, double seconds,
                                 bool& timedOut);
};
