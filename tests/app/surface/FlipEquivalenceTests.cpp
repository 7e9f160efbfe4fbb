// The grid must give exactly the plain scan's angles: random multi-finger strokes over surfaces
// of several sizes, positions and scales, with the surface rescaled and thinned mid-run.
#include "app/surface/EffectorVal.h"
#include "app/surface/SequinSurfaceTemplate.h"
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

using engine::TouchPhase;
using flip_test::FlipRig;
using Scan = NewSequinLogic::Scan;

// Feeds the same random touches to two rigs built from one prefab, one using the plain scan and
// one the indexed scan, and requires equal sequin angles down to the last bit. A seeded generator
// makes the events of a frame, both rigs receive them in the same order, and both step once. The
// rescaling and the removal of sequins are applied to both rigs in the same frame, before that
// step. Every twentieth frame the angles are compared, and at the end enough sequins must have
// turned for the comparison to mean something.
struct Event {
    int finger;
    TouchPhase phase;
    glm::vec2 pixel;
};

// Per finger: lifted or down at a pixel; random begins, moves (small, large, none), ends and
// cancels, plus now and then a finger id no component follows.
class RandomFingers {
public:
    // All fingers start lifted, and the seed fixes the whole run, so a failing case can be
    // repeated.
    RandomFingers(std::uint32_t seed, int fingers) : rng_(seed), down_(static_cast<std::size_t>(fingers), false),
                                                     at_(static_cast<std::size_t>(fingers)) {}

    std::vector<Event> Next() {
        std::vector<Event> out;
        for (std::size_t f = 0; f < down_.size(); ++f) {
            const int id = static_cast<int>(f);
            // One roll decides what a finger does this frame, and the ranges below are tested in
            // rising order. For a finger that is down, 0.005 cancels, 0.03 ends, 0.1 holds still,
            // 0.2 makes a large move and 0.6 a small one.
            const float roll = Uniform(0, 1);
            if (!down_[f]) {
                if (roll < 0.15f) {
                    down_[f] = true;
                    at_[f] = {Uniform(0, 540), Uniform(0, 960)};
                    out.push_back({id, TouchPhase::Began, at_[f]});
                }
                continue;
            }
            if (roll < 0.05f) {
                down_[f] = false;
                out.push_back({id, roll < 0.01f ? TouchPhase::Canceled : TouchPhase::Ended, at_[f]});
                continue;
            }
            if (roll < 0.15f) continue;  // held still
            const float step = roll < 0.25f ? 120.0f : 12.0f;
            // The position is not clamped, so a stroke may run off the 540 by 960 area and come
            // back.
            at_[f] += glm::vec2(Uniform(-step, step), Uniform(-step, step));
            out.push_back({id, TouchPhase::Moved, at_[f]});
        }
        // Finger 77 only ever begins, and its touch is not kept in down_, so it never moves or
        // ends.
        if (Uniform(0, 1) < 0.05f) out.push_back({77, TouchPhase::Began, {Uniform(0, 540), Uniform(0, 960)}});
        return out;
    }

private:
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::mt19937 rng_;
    std::vector<bool> down_;
    std::vector<glm::vec2> at_;
};

// One surface to compare on. The reach is given to every effector, and the seed picks the strokes.
struct Case {
    const char* name;
    SequinGridLayout layout;
    glm::vec3 position;
    glm::vec3 scale;
    float reach;
    std::uint32_t seed;
};

// Comparing bits is stricter than comparing floats: 0.0 and -0.0 count as different, while two
// NaNs with the same bits count as equal.
std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Compares every sequin's stored angles bit for bit; returns how many differ.
int Differences(const FlipRig& a, const FlipRig& b) {
    int differ = 0;
    // The loop runs to the count of the first rig, so both must hold equally many sequins; the
    // caller asserts that first.
    for (std::size_t i = 0; i < a.sequinCount(); ++i) {
        const glm::vec3 ea = a.sequin(i).eulerAngles(), eb = b.sequin(i).eulerAngles();
        differ += Bits(ea.x) != Bits(eb.x) || Bits(ea.y) != Bits(eb.y) || Bits(ea.z) != Bits(eb.z);
    }
    return differ;
}

// Scale and reach are set before Start, because Start already steps a frame with the flips
// enabled.
void Configure(FlipRig& rig, const Case& c) {
    rig.surface().transform().SetLocalScale(c.scale);
    for (int f = 0; f < SequinSurfaceTemplate::kFingers; ++f)
        rig.effector(f).GetComponent<EffectorVal>()->EffectorDistance = c.reach;
    rig.Start();
}

const glm::vec3 kBase = SequinSurfaceTemplate::kBaseScale;
const Case kCases[] = {
    {"Default", SequinSurfaceTemplate::ViewFilling(), {0, 0, 0}, kBase, 1, 1},
    {"SmallOffCentre", SequinSurfaceTemplate::WithCount(300), {0.37f, 0, -0.21f}, kBase, 1, 2},
    {"Dense", SequinSurfaceTemplate::ViewFilling(0.22f), {0, 0, 0}, kBase, 1, 3},
    {"MaskedScaleLongReach", SequinSurfaceTemplate::WithCount(900), {0.1f, 0, 0.05f}, kBase * 0.5f, 3, 4},
};

class FlipEquivalence : public ::testing::TestWithParam<Case> {};

TEST_P(FlipEquivalence, GridGivesThePlainScansAnglesBitForBit) {
    const Case& c = GetParam();
    const engine::Prefab prefab = SequinSurfaceTemplate::Make(c.layout, c.position);
    FlipRig plain(prefab, SequinSurfaceTemplate::kFingers, Scan::Plain);
    FlipRig fast(prefab, SequinSurfaceTemplate::kFingers, Scan::Indexed);
    Configure(plain, c);
    Configure(fast, c);
    // A single generator serves both rigs. Each event is drawn once and handed to both, so they
    // cannot drift apart in their input.
    RandomFingers fingers(c.seed, 4);
    std::size_t mostTurned = 0;
    for (int frame = 1; frame <= 160; ++frame) {
        for (const Event& e : fingers.Next()) {
            plain.tw.Touch(e.finger, e.phase, e.pixel);
            fast.tw.Touch(e.finger, e.phase, e.pixel);
        }
        if (frame == 80) {  // the surface is rescaled under the fingers
            for (FlipRig* r : {&plain, &fast}) r->surface().transform().SetLocalScale(c.scale * 1.25f);
        }
        if (frame == 120) {  // and loses every seventh sequin
            for (FlipRig* r : {&plain, &fast})
                for (std::size_t i = 0; i < r->sequinCount(); i += 7) r->tw.world().Destroy(*r->surface().GetChild(i));
        }
        plain.tw.Step();
        fast.tw.Step();
        // The checks fall on frames 20, 40 and so on to 160. Those at 80 and 120 come right after
        // the step that first sees the rescaled or thinned surface.
        if (frame % 20 == 0) {
            ASSERT_EQ(plain.sequinCount(), fast.sequinCount());
            ASSERT_EQ(Differences(plain, fast), 0) << "frame " << frame;
            mostTurned = std::max(mostTurned, fast.TurnedCount());
        }
    }
    // Two scans that turn nothing would agree as well. The highest count of the checks is used,
    // because sequins can turn back or be removed. The limit follows the sequins left: with 257 of
    // them, 257 / 20 is 12, so at least 13 must have turned.
    EXPECT_GT(mostTurned, fast.sequinCount() / 20) << "the strokes turned too little to compare";
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
std::string CaseName(const ::testing::TestParamInfo<Case>& p) { return p.param.name; }
INSTANTIATE_TEST_SUITE_P(Surfaces, FlipEquivalence, ::testing::ValuesIn(kCases), CaseName);

}  // namespace
