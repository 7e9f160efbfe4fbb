#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
double NowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

SteadyClock::SteadyClock() : last_(NowSeconds()) {}

double SteadyClock::NextStep() {
    const double now = NowSeconds();
    // A stall (debugger, window drag) must not turn into one huge step.
    const double step = std::clamp(now - last_, 0.0, 0.25);
    last_ = now;
    return step;
}

}  // namespace engine
