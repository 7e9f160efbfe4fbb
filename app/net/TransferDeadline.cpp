/*
 * Polls a transfer once a frame and cancels it when the summed frame times pass the limit.
 */
#include "app/net/TransferDeadline.h"

#include "engine/core/World.h"
#include "engine/platform/http/HttpTransfer.h"

engine::Routine TransferDeadline::Await(engine::HttpTransfer& transfer, const engine::World& world, double seconds,
                                        bool& timedOut) {
    timedOut = false;
    double elapsed = 0;
    while (!transfer.isDone()) {
        // With a limit of 4 s and frames of 1 s, the fifth check sees 4, which is not over the
        // limit; the sixth sees 5 and cancels.
        if (elapsed > seconds) {
            transfer.Cancel();
            timedOut = true;
            co_return;
        }
        elapsed += world.time().deltaTime;
        co_await engine::Wait::NextFrame();
    }
}
