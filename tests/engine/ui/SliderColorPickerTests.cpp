// Sliders and the triangle colour picker, driven by the pointer and by code.
#include "engine/ui/ColorHsv.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TriangleColorPicker.h"
#include "tests/engine/ui/UiTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using ui_test::UiTestScene;

namespace {

// Checks that a slider and a triangle colour picker turn presses into values, and that setting
// values by code follows the same limits. Input goes in through `tw.Touch` and takes effect at the
// following `tw.Step`, so each check on a press comes after a step. Listeners collect what the
// controls report, which lets the tests count notifications as well as read the final state.
// Canvas units match screen pixels here, so positions can be worked out by hand.
void ExpectColor(glm::vec4 got, glm::vec3 want, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance) << what;
    EXPECT_NEAR(got.y, want.y, tolerance) << what;
    EXPECT_NEAR(got.z, want.z, tolerance) << what;
    // Alpha gets no tolerance: picked colours must be exactly opaque.
    EXPECT_EQ(got.w, 1) << what;
}

// A slider whose track spans x 100…300 on screen, with a fill and a handle.
struct SliderScene : UiTestScene {
    SliderScene() {
        auto& root = Make("Slider", {0, 0}, {0, 0}, {0, 0}, {100, 500}, {200, 20});
        root.AddComponent<Image>();
        slider = &root.AddComponent<Slider>();
        auto& fillArea = Make("Fill Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &root);
        // Zero wide by itself, so any width measured later comes from the slider's value.
        fill = &Make("Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &fillArea);
        fill->AddComponent<Image>();
        auto& handleArea = Make("Handle Slide Area", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &root);
        handle = &Make("Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}, &handleArea);
        handle->AddComponent<Image>();
        slider->SetFillRect(RectTransform::Of(*fill));
        slider->SetHandleRect(RectTransform::Of(*handle));
        // Added last, so nothing done while wiring up the rectangles can end up in `values`. The
        // listener captures `this`, so a scene must stay where it was built.
        slider->onValueChanged.AddListener([this](float v) { values.push_back(v); });
    }
    Slider* slider = nullptr;
    GameObject* fill = nullptr;
    GameObject* handle = nullptr;
    std::vector<float> values;
};

}  // namespace

// The value is (x − 100) / 200: a press at 150 gives 0.25 and a drag to 260 gives 0.8. At 400 the
// result would be 1.5 and is held at 1. The release at the same point changes nothing, so three
// values are reported.
TEST(Slider, PressAndDragSetTheValueAlongTheTrack) {
    SliderScene s;
    s.tw.Touch(0, TouchPhase::Began, {150, 510});
    s.tw.Step();
    EXPECT_NEAR(s.slider->value(), 0.25f, 1e-5);
    s.tw.Touch(0, TouchPhase::Moved, {260, 540});  // off the track vertically still follows x
    s.tw.Step();
    EXPECT_NEAR(s.slider->value(), 0.8f, 1e-5);
    s.tw.Touch(0, TouchPhase::Moved, {400, 510});
    s.tw.Step();
    EXPECT_EQ(s.slider->value(), 1);
    s.tw.Touch(0, TouchPhase::Ended, {400, 510});
    s.tw.Step();
    ASSERT_EQ(s.values.size(), 3u);
    EXPECT_EQ(s.values.back(), 1);
    // The fill reaches the value; the handle's centre sits on it.
    EXPECT_NEAR(UiTestScene::WorldRect(*s.fill).width, 200, 1e-3);
    s.slider->SetValue(0.5f);
    // Read without a step in between: `SetValue` has to move the fill and handle at once. Half of
    // 200 is 100 wide, and the handle's centre lands on 100 + 100 = 200.
    EXPECT_NEAR(UiTestScene::WorldRect(*s.fill).width, 100, 1e-3);
    EXPECT_NEAR(UiTestScene::WorldRect(*s.handle).center().x, 200, 1e-3);
}

TEST(Slider, ValuesClampAndNotifyOnlyOnChange) {
    SliderScene s;
    s.slider->SetValue(2);
    s.slider->SetValue(1);
    s.slider->SetValue(-1);
    // 2 is clamped to 1 and reported, 1 is then no change, and −1 is clamped to 0 and reported.
    EXPECT_EQ(s.values, (std::vector<float>{1, 0}));
    s.slider->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(s.values.size(), 2u);
    s.slider->SetInteractable(false);
    // On an interactable slider this press would give (280 − 100) / 200 = 0.9.
    s.tw.Touch(0, TouchPhase::Began, {280, 510});
    s.tw.Step();
    EXPECT_EQ(s.slider->value(), 0.5f);
}

TEST(TriangleColorPicker, ColourAtKnownPointsOfTheTriangle) {
    UiTestScene s;
    auto& picker = s.Make("ColorPicker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300})
                       .AddComponent<TriangleColorPicker>();
    const glm::vec2 hue = TriangleColorPicker::Corner(0), white = TriangleColorPicker::Corner(1),
                    black = TriangleColorPicker::Corner(2);
    struct Case { const char* what; glm::vec2 at; glm::vec3 rgb; };
    // Inside the triangle a colour is the blend of its three corners by closeness: the centre
    // takes a third of each, so red is (1 + 1 + 0) / 3 and green (0 + 1 + 0) / 3.
    const std::vector<Case> cases = {
        {"hue corner", hue, {1, 0, 0}},
        {"white corner", white, {1, 1, 1}},
        {"black corner", black, {0, 0, 0}},
        {"white-black middle", (white + black) * 0.5f, {0.5f, 0.5f, 0.5f}},
        {"hue-white middle", (hue + white) * 0.5f, {1, 0.5f, 0.5f}},
        {"hue-black middle", (hue + black) * 0.5f, {0.5f, 0, 0}},
        {"centre", (hue + white + black) / 3.0f, {2 / 3.0f, 1 / 3.0f, 1 / 3.0f}},
        {"beyond the hue corner", hue * 1.2f, {1, 0, 0}},          // onto the nearest point
        {"below the bottom edge", (white + black) * 0.5f + glm::vec2(0, -0.05f), {0.5f, 0.5f, 0.5f}},
    };
    picker.SetHsv(0, 1, 1);
    for (const Case& c : cases) ExpectColor(picker.ColorAt(c.at), c.rgb, c.what);
    // Another hue: the hue corner follows the ring.
    picker.SetHsv(1 / 3.0f, 1, 1);
    ExpectColor(picker.ColorAt(hue), {0, 1, 0}, "green corner");
    ExpectColor(picker.ColorAt((hue + black) * 0.5f), {0, 0.5f, 0}, "dark green");
}

TEST(TriangleColorPicker, PressesPickFromTheTriangleAndTheRing) {
    UiTestScene s;
    // 300 × 300 centred on the screen's middle (270, 480).
    auto& picker = s.Make("ColorPicker", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300})
                       .AddComponent<TriangleColorPicker>();
    std::vector<glm::vec4> changes;
    picker.onValueChanged.AddListener([&](glm::vec4 c) { changes.push_back(c); });
    auto press = [&](glm::vec2 fraction) {
        const glm::vec2 at = glm::vec2(270, 480) + fraction * 300.0f;
        s.tw.Touch(0, TouchPhase::Began, at);
        s.tw.Step();
        s.tw.Touch(0, TouchPhase::Ended, at);
        s.tw.Step();
    };
    // The factor keeps the press just inside the corner. That mixes in a trace of the other
    // corners, hence the wider tolerance.
    press(TriangleColorPicker::Corner(2) * 0.999f);
    ExpectColor(picker.color(), {0, 0, 0}, "black", 2e-3f);
    // No hue has been set, so red relies on the starting hue being 0 and on the black press
    // leaving it alone.
    press(TriangleColorPicker::Corner(0) * 0.999f);
    ExpectColor(picker.color(), {1, 0, 0}, "red", 2e-3f);
    // On the ring at 120°: green, keeping saturation and value.
    const float a = 120 * 3.14159265f / 180;
    // 0.45 × 300 is 135 px from the centre, at about (202, 597). This must follow the red press:
    // after the black one, keeping the value would give black again.
    press(glm::vec2(std::cos(a), std::sin(a)) * 0.45f);
    ExpectColor(picker.color(), {0, 1, 0}, "green", 2e-3f);
    EXPECT_EQ(changes.size(), 3u);
    // Setting a colour reads back; a grey keeps the hue that was there.
    picker.SetColor({0.2f, 0.4f, 0.8f, 1});
    ExpectColor(picker.color(), {0.2f, 0.4f, 0.8f}, "set");
    picker.SetColor({0.5f, 0.5f, 0.5f, 1});
    // The blue has hue (4 + (0.2 − 0.4) / 0.6) / 6 ≈ 0.611; a grey has none of its own to replace
    // it with.
    EXPECT_NEAR(picker.hsv().x, ColorHsv::FromRgb({0.2f, 0.4f, 0.8f}).x, 1e-5);
}
