// The bottom bar shows and hides its extra panel with itself.
#include "app/ui/shell/UILowerPanel.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

// Builds a bar whose extra panel sits two levels down, under a holder, and checks that the
// component finds it once added and that Close and Open switch both objects.
TEST(UILowerPanel, OpensAndClosesWithItsExtraPanel) {
    ui_test::UiTestScene s;
    engine::GameObject& bar = s.Make("Lower Panel", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 128});
    engine::GameObject& holder = s.Make("Buttons", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &bar);
    engine::GameObject& extra = s.Make("Extra Panel", {0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 40}, &holder);
    UILowerPanel& lower = bar.AddComponent<UILowerPanel>();
    EXPECT_EQ(lower._extraPanel.get(), &extra);

    lower.Close();
    EXPECT_FALSE(bar.activeSelf());
    EXPECT_FALSE(extra.activeSelf());
    lower.Open();
    EXPECT_TRUE(bar.activeSelf());
    // activeInHierarchy also needs the holder and the bar to be active, so this asks more than
    // activeSelf would.
    EXPECT_TRUE(extra.activeInHierarchy());
}
