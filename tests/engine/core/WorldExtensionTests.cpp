// A world's extensions: one of each kind per world, made on first use, destroyed with the
// world after its objects.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/core/WorldExtension.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

struct Tally {
    int made = 0;
    int destroyed = 0;
    int lastSeenAtDestruction = -1;  // components that had left the extension when it went
};
Tally g_tally;

struct Ledger final : WorldExtension {
    Ledger() { ++g_tally.made; }
    ~Ledger() override {
        ++g_tally.destroyed;
        g_tally.lastSeenAtDestruction = left;
    }
    int left = 0;
};

struct OtherKind final : WorldExtension {};

// Leaves the ledger as it is freed, as registry members do when a world tears its scene down.
struct Member : Component {
    ~Member() override { ++world().Extension<Ledger>().left; }
};

class WorldExtensionTest : public ::testing::Test {
protected:
    void SetUp() override { g_tally = {}; }
};

}  // namespace

TEST_F(WorldExtensionTest, OneOfEachKindPerWorldMadeOnFirstUse) {
    World a, b;
    EXPECT_EQ(g_tally.made, 0);
    Ledger& first = a.Extension<Ledger>();
    EXPECT_EQ(&a.Extension<Ledger>(), &first);
    const World& constA = a;
    EXPECT_EQ(&constA.Extension<Ledger>(), &first);
    EXPECT_EQ(g_tally.made, 1);
    EXPECT_NE(&b.Extension<Ledger>(), &first);
    EXPECT_EQ(g_tally.made, 2);
    OtherKind& other = a.Extension<OtherKind>();
    EXPECT_NE(static_cast<void*>(&other), static_cast<void*>(&first));
    EXPECT_EQ(g_tally.made, 2) << "another kind is not a ledger";
}

TEST_F(WorldExtensionTest, DestroyedWithItsWorldAfterTheObjects) {
    auto world = std::make_unique<World>();
    world->Extension<Ledger>();
    for (int i = 0; i < 3; ++i) world->CreateObject("member").AddComponent<Member>();
    World survivor;
    survivor.Extension<Ledger>();
    world.reset();
    EXPECT_EQ(g_tally.destroyed, 1);
    EXPECT_EQ(g_tally.lastSeenAtDestruction, 3) << "every object left before the extension went";
    EXPECT_EQ(survivor.Extension<Ledger>().left, 0);
}
