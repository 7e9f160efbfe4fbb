#include "app/ui/shell/CoinTicks.h"

int CoinTicks::Step(float deltaTime, bool pointerDownThisFrame, bool pointerHeld) {
    currenttimeSpent += deltaTime;
    timeSpentedWithoutFingre += deltaTime;
    if (pointerDownThisFrame) {
        currenttimeSpent = 0;
        timeSpentedWithoutFingre = 0;
        return 0;
    }
    if (currenttimeSpent < kTickSeconds) return 0;
    // The excess over the half second is dropped: the next tick counts from this frame.
    currenttimeSpent = 0;
    if (pointerHeld) {
        timeSpentedWithoutFingre = 0;
        return kHeldCoins;
    }
    return timeSpentedWithoutFingre < kAfterLiftSeconds ? kAfterLiftCoins : 0;
}
