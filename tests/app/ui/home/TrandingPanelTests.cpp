// The trending carousel on its own: the deck's scales and places, snapping after a release to
// the side the drag showed, wrap-around, taps, and an empty deck.
#include "app/scenes/BrowseTemplates.h"
#include "app/ui/home/TrandingPanel.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Templates.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class Carousel : public ::testing::Test {
protected:
    // The templates are registered before the panel is made and filled. The carousel spans the
    // canvas's width and is 160 units high, the numbers the position checks below are built on.
    Carousel() {
        BrowseTemplates::Register();
        GameObject& canvas = engine::UiObject::CreateCanvas(tw.world());
        GameObject& o = engine::UiObject::Create(tw.world(), "Carousel", &canvas);
        engine::UiObject::Place(o, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 160});
        o.AddComponent<engine::Image>().SetColor(glm::vec4(0));
        deck = &o.AddComponent<TrandingPanel>();
        tw.Step();
    }

    // Only the number of cards matters here, so the records are left at their defaults.
    void Fill(int cards) {
        SequinCategories category;
        category.slimes.resize(static_cast<std::size_t>(cards));
        deck->Init(nullptr, category);
        tw.Step();
    }

    float Scale(int card) const { return deck->_buttons[static_cast<std::size_t>(card)]->gameObject().transform().localScale().x; }
    float X(int card) const {
        return engine::RectTransform::Of(deck->_buttons[static_cast<std::size_t>(card)]->gameObject())->anchoredPosition().x;
    }
    // The card drawn in front: the last child.
    engine::Button* Front() const {
        return deck->gameObject().children().back()->GetComponent<engine::Button>();
    }

    // Screen pixels for one world unit at the carousel's drag distance.
    float PixelsPerUnit() {
        // Two screen points 100 pixels apart are followed to distance 10 along their rays. If they
        // end up 0.5 units apart there, one unit is 100 / 0.5 = 200 pixels.
        const engine::Camera& camera = tw.camera();
        const glm::vec3 a = camera.ScreenPointToRay({270, 480}).GetPoint(10);
        const glm::vec3 b = camera.ScreenPointToRay({370, 480}).GetPoint(10);
        return 100 / glm::length(b - a);
    }

    // A drag of `units` world units along x (negative: the finger moves towards the start).
    void Drag(float units) {
        // Calls the panel's handlers directly in the order begin, drag, end. The way is split into
        // four equal moves, so -2.5 units arrive as four of -0.625.
        engine::PointerEventData e;
        e.position = {270, 480};
        deck->OnBeginDrag(e);
        const float step = units * PixelsPerUnit() / 4;
        for (int i = 0; i < 4; ++i) {
            e.position.x += step;
            deck->OnDrag(e);
        }
        deck->OnEndDrag(e);
    }

    testing_support::TestWorld tw;
    TrandingPanel* deck = nullptr;
};

// Card k has scale 1 - 0.1k and stands k × 64 units from the front one.
TEST_F(Carousel, FiveCardsShrinkByTheStepAndStandOneIntervalApart) {
    Fill(5);
    const float expected[] = {1, 0.9f, 0.8f, 0.7f, 0.6f};
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(Scale(k), expected[k], 1e-5f) << k;
        EXPECT_NEAR(X(k) - X(0), k * 0.4f * 160, 1e-3f) << k;
    }
    EXPECT_EQ(Front(), deck->_buttons[0]);
    // The front card's left edge is 0.2 inch from the carousel's.
    const float side = 160 - 0.2f * 160;
    // Worked through: the card is 160 - 32 = 128 wide, the carousel's left edge is at -270, so the
    // card's edge is at -238 and its centre at -174.
    EXPECT_NEAR(X(0) - side / 2, -540 / 2.0f + 0.2f * 160, 1e-3f);
}

// With twelve cards the plain step would give card 10 a scale of 0 and card 11 one of -0.1, which
// would mirror it. From card 9 on the scale must stay at 0.1.
TEST_F(Carousel, NoCardShrinksBelowATenthWhileDraggedOrAtRest) {
    Fill(12);
    for (int k = 9; k < 12; ++k) EXPECT_NEAR(Scale(k), 0.1f, 1e-5f) << k;
    // Places between two cards as well, since a drag passes through them.
    for (float at : {0.0f, 0.5f, 0.99f}) {
        deck->MovePanel(at);
        for (int k = 0; k < 12; ++k) EXPECT_GE(Scale(k), 0.1f - 1e-6f) << "card " << k << " at " << at;
    }
}

struct SnapCase {
    const char* what;
    float units;   // the drag, in world units (negative: towards the start of the row)
    int from, to;  // front card before and after the release
};

class CarouselSnap : public Carousel, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(CarouselSnap, ReleaseSnapsToTheSideTheDragShowed) {
    Fill(5);
    deck->SetPanel(GetParam().from);
    // Lets the move to the starting card finish, so the drag begins from a deck at rest.
    tw.StepSeconds(0.6);
    Drag(GetParam().units);
    // The new front card is already settled at the release; the time stepped afterwards is for the
    // cards to get there.
    EXPECT_EQ(deck->_currentSlice, GetParam().to) << GetParam().what;
    tw.StepSeconds(0.6);
    EXPECT_EQ(Front(), deck->_buttons[static_cast<std::size_t>(GetParam().to)]);
    EXPECT_NEAR(Scale(GetParam().to), 1, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Drags, CarouselSnap,
                         ::testing::Values(SnapCase{"two and a half cards on", -2.5f, 0, 2},
                                           // 2 − 1.5 = 0.5, dropped towards zero.
                                           SnapCase{"one and a half back", 1.5f, 2, 0},
                                           SnapCase{"back past the first", 1.5f, 0, 4},
                                           SnapCase{"on past the last", -1.2f, 4, 0},
                                           SnapCase{"too short snaps back", -0.8f, 3, 3}));

TEST_F(Carousel, WhileDraggedTheDeckMovesTheWayItWillSnap) {
    Fill(5);
    engine::PointerEventData e;
    e.position = {270, 480};
    deck->OnBeginDrag(e);
    e.position.x -= 1.5f * PixelsPerUnit();
    deck->OnDrag(e);
    // Checked before the release: the card in front during the drag must be the one the deck then
    // snaps to.
    EXPECT_EQ(Front(), deck->_buttons[1]) << "shown one and a half cards on";
    deck->OnEndDrag(e);
    EXPECT_EQ(deck->_currentSlice, 1);
}

TEST_F(Carousel, StepsWrapAroundAndATapBringsACardToTheFront) {
    Fill(4);
    deck->PreviousSlice();
    // One step back from card 0 wraps to the last of the four, and the next step returns to 0.
    EXPECT_EQ(deck->_currentSlice, 3);
    deck->NextSlice();
    EXPECT_EQ(deck->_currentSlice, 0);
    ASSERT_TRUE(deck->_buttons[2]->Press());
    tw.StepSeconds(0.6);
    EXPECT_EQ(deck->_currentSlice, 2);
    EXPECT_EQ(Front(), deck->_buttons[2]);
    EXPECT_NEAR(X(2), deck->_xStartPosition, 1e-3f);
    // Card 3 comes right after the tapped one, so it is one step smaller.
    EXPECT_NEAR(Scale(3), 0.9f, 1e-4f);
}

// With no cards there is nothing to index and no count to wrap by, so each way of moving the deck
// must leave the current card at 0.
TEST_F(Carousel, AnEmptyDeckDoesNothing) {
    Fill(0);
    deck->SetPanel(0);
    deck->NextSlice();
    deck->PreviousSlice();
    deck->MovePanel(1.5f);
    Drag(-3);
    tw.Step();
    EXPECT_EQ(deck->_currentSlice, 0);
}

}  // namespace
