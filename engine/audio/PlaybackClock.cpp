/*
 * Derives a voice's played time from stored moments rather than by counting frames: the start, the
 * sum of finished pauses and the beginning of an open one.
 */
#include "engine/audio/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PlaybackClock::Start(double now) {
    startedAt_ = now;
    pausedFor_ = 0;
    pausedAt_.reset();
}

void PlaybackClock::Pause(double now) {
    if (!pausedAt_) pausedAt_ = now;
}

void PlaybackClock::Resume(double now) {
    if (!pausedAt_) return;
    // Started at 10, paused at 12 and resumed at 15, the clock holds 3 here, so Elapsed(16) is 16
    // - 10 - 3 = 3.
    pausedFor_ += std::max(0.0, now - *pausedAt_);
    pausedAt_.reset();
}

double PlaybackClock::Elapsed(double now) const {
    const double until = pausedAt_ ? *pausedAt_ : now;
    return std::max(0.0, until - startedAt_ - pausedFor_);
}

bool PlaybackClock::Ended(double now, double length, bool loop) const {
    return !loop && Elapsed(now) >= length;
}

double PlaybackClock::Position(double now, double length, bool loop) const {
    const double elapsed = Elapsed(now);
    if (length <= 0) return 0;
    if (loop) return std::fmod(elapsed, length);
    return std::min(elapsed, length);
}

}  // namespace engine
