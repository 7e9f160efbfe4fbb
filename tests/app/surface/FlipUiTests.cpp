// The interface and the sequins do not fight: a finger that presses on a widget works the widget.
#include "app/surface/SequinSurfaceTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObject.h"
#include "tests/app/surface/FlipRig.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using flip_test::FlipRig;

TEST(FlipAndInterface, StrokeThatStartsOnAButtonTurnsNothingAndOneBesideItDoes) {
    FlipRig rig(SequinSurfaceTemplate::Make(SequinSurfaceTemplate::ViewFilling()));
    rig.Start();
    // A button over the left third of the screen's middle band.
    engine::GameObject& canvas = engine::UiObject::CreateCanvas(rig.tw.world());
    engine::GameObject& o = engine::UiObject::Create(rig.tw.world(), "Button", &canvas);
    engine::UiObject::Place(o, {0, 0}, {0, 0}, {0.5f, 0.5f}, {90, 480}, {180, 120});
    auto& image = o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>().SetTargetGraphic(&image);
    rig.tw.Step();

    rig.tw.Stroke(0, {90, 480}, {500, 480}, 20);  // starts on the button
    EXPECT_EQ(rig.TurnedCount(), 0u);
    rig.tw.Stroke(0, {90, 300}, {500, 300}, 20);  // starts beside it
    EXPECT_GT(rig.TurnedCount(), 0u);
}
