#pragma once
// The coins earned by touching the surface while a design is played: a tick every half second
// pays 3 coins while the finger is down, and 1 coin a tick during the 3 s after it lifted. A
// touch-down restarts both timers, so quick taps earn nothing.
struct CoinTicks {
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kAfterLiftSeconds = 3;
    static constexpr int kHeldCoins = 3;
    static constexpr int kAfterLiftCoins = 1;

    float currenttimeSpent = 0;
    float timeSpentedWithoutFingre = 0;

    // One frame of play; returns the coins it earned.
    int Step(float deltaTime, bool pointerDownThisFrame, bool pointerHeld);
    void Reset() { *this = CoinTicks{}; }
};
