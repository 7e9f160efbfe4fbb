// The coins a stretch of play earns, frame by frame: what a held finger, a lifted one and quick
// taps pay.
#include "app/ui/shell/CoinTicks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Frame {
    float seconds;
    bool down;  // the finger touched on this frame
    bool held;
};

struct Case {
    std::string name;
    std::vector<Frame> frames;
    int coins;
};

std::vector<Frame> Repeat(std::vector<Frame> pattern, int times) {
    std::vector<Frame> frames;
    for (int i = 0; i < times; ++i) frames.insert(frames.end(), pattern.begin(), pattern.end());
    return frames;
}

std::vector<Frame> Then(std::vector<Frame> first, const std::vector<Frame>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const Frame kTouch{0.1f, true, true};
const Frame kHeldHalf{0.5f, false, true};
const Frame kLiftedHalf{0.5f, false, false};

}  // namespace

TEST(CoinTicks, PaysForHeldAndJustLiftedFingersOnly) {
    const std::vector<Case> cases = {
        {"four held half seconds", Then({kTouch}, Repeat({kHeldHalf}, 4)), 12},
        {"nothing before the first half second", {kTouch, {0.49f, false, true}}, 0},
        // 0.4 + 0.4 ticks; the 0.3 over is dropped, so the next 0.4 is short of a tick.
        {"the excess of a tick is dropped", {kTouch, {0.4f, false, true}, {0.4f, false, true}, {0.4f, false, true}}, 3},
        // Ticks at 0.5 … 2.5 s after the lift pay; the one at 3 s does not, nor any later.
        {"one a tick for three seconds after lifting", Then({kTouch}, Repeat({kLiftedHalf}, 10)), 5},
        {"a held tick restarts the time after lifting", Then(Then({kTouch}, Repeat({kHeldHalf}, 8)), Repeat({kLiftedHalf}, 10)), 24 + 5},
        {"taps less than half a second apart", Repeat({kTouch, {0.2f, false, true}, {0.19f, false, false}}, 20), 0},
        {"a touch on the frame that would tick", {kTouch, {0.45f, false, false}, {0.1f, true, true}}, 0},
        {"no touch at all starts a fresh count", Repeat({kLiftedHalf}, 10), 5},
    };
    for (const Case& c : cases) {
        CoinTicks ticks;
        int coins = 0;
        for (const Frame& f : c.frames) coins += ticks.Step(f.seconds, f.down, f.held);
        EXPECT_EQ(coins, c.coins) << c.name;
    }
}
