#pragma once
// The time a voice has played: started at some moment, paused and resumed any number of times.
// Times are the unscaled seconds of the frame clock, so a voice's position moves with the frames
// and not with the wall clock (headless runs step a fixed 1/60 s).
#include <optional>

namespace engine {

class PlaybackClock {
public:
    void Start(double now);
    void Pause(double now);
    void Resume(double now);
    bool paused() const { return pausedAt_.has_value(); }

    // Seconds played since Start, pauses left out.
    double Elapsed(double now) const;
    // A clip of `length` seconds: a looped one wraps around, a single one has ended at its end.
    bool Ended(double now, double length, bool loop) const;
    double Position(double now, double length, bool loop) const;

private:
    double startedAt_ = 0;
    double pausedFor_ = 0;
    std::optional<double> pausedAt_;
};

}  // namespace engine
