// An option strip: square cells of the button size, a strip that fits does not scroll and one
// that does not fit scrolls exactly to its last option; turning on highlights the first option
// at the strip's start.
#include "app/model/ButtonInfo.h"
#include "app/scenes/CreateTemplates.h"
#include "app/ui/create/UISelectionPanel.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using engine::UiObject;

class SelectionStrip : public ::testing::Test {
protected:
    // A strip across a screen `inches` wide at 160 dpi.
    UISelectionPanel& Panel(float inches, int options) {
        // At 160 dpi an inch is 160 pixels: 6 inches make a screen 960 wide, 2 inches one of 320.
        tw = std::make_unique<testing_support::TestWorld>(static_cast<int>(inches * 160), 960, 160.0f);
        CreateTemplates::Register();
        GameObject& canvas = UiObject::CreateCanvas(tw->world());
        GameObject& step = UiObject::Create(tw->world(), "SelectShape", &canvas);
        UiObject::Fill(step);
        engine::ScrollRect& strip = engine::Widgets::MakeScrollView(step, "Scroll View", true);
        // Stretched across the full width at the bottom edge and 150 high, which leaves room for
        // one row of 128-pixel cells.
        UiObject::Place(strip.gameObject(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
        auto& grid = strip.content()->gameObject().AddComponent<engine::GridLayoutGroup>();
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedRowCount;
        grid.constraintCount = 1;
        grid.spacing = {8, 0};
        // With cells of 128, three options need 3 * 128 + 2 * 8 + 2 * 16 = 432 pixels and fit into
        // 960; twenty need 2560 + 152 + 32 = 2744 and do not fit into 320.
        grid.padding.left = grid.padding.right = 16;
        UISelectionPanel& panel = step.AddComponent<UISelectionPanel>();
        std::vector<ButtonInfo> infos;
        for (int i = 0; i < options; ++i) infos.emplace_back("Sequin.Cutout", nullptr, "Shape" + std::to_string(i), false);
        tw->Step();
        panel.CustomInit(canvas.GetComponent<engine::Canvas>(), infos, "ShapeButton", nullptr, true, false, true, "Click");
        tw->Step(2);
        return panel;
    }
    // Owns the world that the panel returned by Panel lives in. A second call replaces the world,
    // and references from the first are then dangling.
    std::unique_ptr<testing_support::TestWorld> tw;
};

}  // namespace

TEST_F(SelectionStrip, AStripThatFitsDoesNotScroll) {
    UISelectionPanel& panel = Panel(6, 3);
    engine::ScrollRect& strip = *panel._scrollerRect;
    ASSERT_EQ(panel.Options().size(), 3u);
    // The content is no wider than the view, so there is nothing to scroll.
    EXPECT_EQ(strip.content()->sizeDelta().x, 0);
    const engine::Rect cell = engine::RectTransform::Of(panel.Options()[1]->gameObject())->WorldRect();
    // A button is 0.8 inches on each side, 128 pixels at this density.
    EXPECT_FLOAT_EQ(cell.width, 0.8f * 160);
    EXPECT_FLOAT_EQ(cell.height, 0.8f * 160);
    // Asks for the far end on purpose: the content's left edge must still lie on the strip's own.
    strip.SetHorizontalNormalizedPosition(1);
    tw->Step();
    EXPECT_FLOAT_EQ(strip.content()->WorldRect().x, engine::RectTransform::Of(strip.gameObject())->WorldRect().x);
}

TEST_F(SelectionStrip, AStripThatDoesNotFitScrollsToItsLastOption) {
    UISelectionPanel& panel = Panel(2, 20);
    engine::ScrollRect& strip = *panel._scrollerRect;
    const engine::Rect view = engine::RectTransform::Of(strip.gameObject())->WorldRect();
    strip.SetHorizontalNormalizedPosition(1);
    tw->Step();
    const engine::Rect last = engine::RectTransform::Of(panel.Options().back()->gameObject())->WorldRect();
    // The view ends at 320, so the last cell ends at 304, which leaves just the right padding.
    EXPECT_NEAR(last.max().x, view.max().x - 16, 0.5f) << "the last option ends one padding inside the view";
    EXPECT_GT(strip.content()->sizeDelta().x, 0);
    // Turning on shows the start again, the first option highlighted.
    panel.Options()[7]->Highlight(true);
    // The strip stands at its end with the eighth option highlighted, so turning on has both a
    // position and a highlight to undo.
    panel.TurnOn();
    tw->Step();
    EXPECT_NEAR(strip.content()->WorldRect().x, view.x, 0.5f);
    EXPECT_TRUE(panel.Options().front()->_highlightImage->gameObject().activeSelf());
    EXPECT_FALSE(panel.Options()[7]->_highlightImage->gameObject().activeSelf());
}
