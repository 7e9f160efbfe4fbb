#pragma once
// Frame time, sampled once per frame by the world and read by everything else. Logic never
// reads the wall clock; a Clock is injected so that tests and headless runs step a fixed 1/60 s.
#include <cstdint>
#include <memory>

namespace engine {

struct FrameTime {
    double time = 0;                 // game time at the start of this frame (scaled)
    double realtimeSinceStartup = 0; // unscaled
    float deltaTime = 0;             // scaled frame step
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

// Gives the real seconds that passed since the previous call.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double NextStep() = 0;
};

class FixedStepClock final : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextStep() override { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

class SteadyClock final : public Clock {
public:
    SteadyClock();
    double NextStep() override;

private:
    double last_;
};

}  // namespace engine
