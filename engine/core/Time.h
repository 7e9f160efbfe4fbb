#pragma once
// Frame time, sampled once per frame by the world and read by everything else. Logic never
// reads the wall clock; a Clock is injected so that tests and headless runs step a fixed 1/60 s.
#include <cmath>
#include <cstdint>
#include <memory>

namespace engine {

// The step of tests and headless runs, defined here once.
inline constexpr int kFixedStepsPerSecond = 60;
inline constexpr double kFixedStep = 1.0 / kFixedStepsPerSecond;

// The number of fixed steps nearest to a span of seconds.
inline int FixedStepsIn(double seconds) { return static_cast<int>(std::lround(seconds * kFixedStepsPerSecond)); }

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
    explicit FixedStepClock(double step = kFixedStep) : step_(step) {}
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
