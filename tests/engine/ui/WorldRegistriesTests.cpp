// The registries the layers keep per world (cameras, colliders, render lists, canvases, event
// systems): two worlds side by side see only their own, and a world that goes leaves nothing
// that a later world could see.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{270, 480};

// A world with a full-screen image on a canvas, a box under the camera and one sequin renderer.
struct FullScene {
    FullScene() {
        canvas = &UiObject::CreateCanvas(tw.world());
        GameObject& cover = UiObject::Create(tw.world(), "Cover", canvas);
        UiObject::Fill(cover);
        cover.AddComponent<Image>();
        auto& box = tw.world().CreateObject("Box");
        box.AddComponent<BoxCollider>();
        renderer = &tw.world().CreateObject("Sequin").AddComponent<MeshRenderer>();
    }
    testing_support::TestWorld tw;
    GameObject* canvas = nullptr;
    MeshRenderer* renderer = nullptr;
};

// What a world's registries show of it.
struct Seen {
    Camera* main;
    std::vector<Canvas*> roots;
    EventSystem* events;
    bool rayHits;
    std::vector<MeshRenderer*> renderers;
};

Seen SeenIn(testing_support::TestWorld& tw) {
    Seen s{Camera::Main(tw.world()), {}, EventSystem::Of(tw.world()), false, RenderList::Of(tw.world()).renderers()};
    Canvas::RootCanvases(tw.world(), s.roots);
    s.rayHits = Physics::Raycast(tw.world(), tw.camera().ScreenPointToRay(kCentre)).has_value();
    return s;
}

}  // namespace

TEST(WorldRegistries, TwoWorldsSideBySideSeeOnlyTheirOwn) {
    FullScene full;
    testing_support::TestWorld bare;
    const Seen inFull = SeenIn(full.tw), inBare = SeenIn(bare);

    EXPECT_EQ(inFull.main, &full.tw.camera());
    EXPECT_EQ(inBare.main, &bare.camera());
    ASSERT_EQ(inFull.roots.size(), 1u);
    EXPECT_EQ(&inFull.roots[0]->gameObject(), full.canvas);
    EXPECT_TRUE(inBare.roots.empty());
    ASSERT_NE(inFull.events, nullptr);
    EXPECT_EQ(&inFull.events->world(), &full.tw.world());
    EXPECT_EQ(inBare.events, nullptr);
    EXPECT_TRUE(inFull.rayHits);
    EXPECT_FALSE(inBare.rayHits);
    EXPECT_EQ(inFull.renderers, std::vector<MeshRenderer*>{full.renderer});
    EXPECT_TRUE(inBare.renderers.empty());

    // A touch over the cover is over the interface only in the world that has it.
    full.tw.Touch(0, TouchPhase::Began, kCentre);
    bare.Touch(0, TouchPhase::Began, kCentre);
    full.tw.Step();
    bare.Step();
    EXPECT_TRUE(EventSystem::IsTouchOverUI(full.tw.world(), 0));
    EXPECT_FALSE(EventSystem::IsTouchOverUI(bare.world(), 0));
}

TEST(WorldRegistries, AWorldThatGoesLeavesNothingBehind) {
    testing_support::TestWorld neighbour;
    UiObject::CreateCanvas(neighbour.world());
    // Several rounds, so that a later world is likely to reuse a gone one's address.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        auto gone = std::make_unique<FullScene>();
        gone->tw.Step();
        gone.reset();
        testing_support::TestWorld later;
        const Seen inLater = SeenIn(later);
        EXPECT_EQ(inLater.main, &later.camera());
        EXPECT_TRUE(inLater.roots.empty());
        EXPECT_EQ(inLater.events, nullptr);
        EXPECT_FALSE(inLater.rayHits);
        EXPECT_TRUE(inLater.renderers.empty());
    }
    const Seen inNeighbour = SeenIn(neighbour);
    EXPECT_EQ(inNeighbour.main, &neighbour.camera());
    EXPECT_EQ(inNeighbour.roots.size(), 1u);
    ASSERT_NE(inNeighbour.events, nullptr);
    EXPECT_EQ(&inNeighbour.events->world(), &neighbour.world());
}
