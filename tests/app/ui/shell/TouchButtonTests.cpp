// The option buttons of the creation rows (tap, highlight, drag to the strip or onto the
// surface, the filling gauge) and the button that sounds when clicked.
#include "app/model/ButtonInfo.h"
#include "app/records/Color.h"
#include "app/records/JsonForm.h"
#include "app/ui/shell/AudioButton.h"
#include "app/ui/shell/UIClickButton.h"
#include "app/ui/shell/UIDragButton.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "engine/ui/Widgets.h"
#include "tests/app/audio/AudioRig.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

namespace button_tests {
namespace {

using engine::TouchPhase;

// The tests compare sprites by pointer, so the content of the small texture does not matter.
engine::SpritePtr Picture(const char* name) {
    return engine::Sprite::FromTexture(std::make_shared<engine::Texture>(2, 2), name);
}

// A row of three options in a horizontal strip near the bottom of the screen, and the
// sequin surface's background (layer "BG") under the upper half of the screen.
class OptionRow : public testing::Test {
protected:
    // Sets up what the tests share: the player, the canvas with its scrolling strip, and a
    // collider standing in for the surface. The options themselves are added by each test through
    // MakeOption or Option.
    OptionRow() {
        rig.MakePlayer();
        engine::World& w = rig.tw.world();
        canvasObject = &engine::UiObject::CreateCanvas(w);
        canvas = canvasObject->GetComponent<engine::Canvas>();
        strip = &engine::Widgets::MakeScrollView(*canvasObject, "Scroll View", true);
        engine::UiObject::Place(strip->gameObject(), {0, 0}, {0, 0}, {0, 0}, {20, 100}, {260, 120});
        // Three slots of 120 make the content 360 wide in a strip of 260, which leaves 100 to
        // scroll.
        strip->content()->SetSizeDelta({3 * 120.0f, 0});
        engine::GameObject& surface = w.CreateObject("Background");
        surface.SetLayer("BG");
        auto& box = surface.AddComponent<engine::BoxCollider>();
        // Together with the size this gives a thin floor, reaching from -50 to 50 in x and from 0
        // to 100 in z around the object.
        box.center = {0, 0, 50};
        box.size = {100, 0.1f, 100};
    }

    // Builds an option's template by hand. The children's order matters, because the tests fetch
    // them by index: 0 Inactive, 1 Highlight, 2 Icon, 3 Text, 4 Extra Color, 5 Hit. The component
    // B is added last, when the children and the Button already exist. It still needs Init, which
    // Option calls.
    template <class B = UIClickButton>
    B& MakeOption(const char* name) {
        engine::World& w = rig.tw.world();
        engine::GameObject& row = strip->content()->gameObject();
        engine::GameObject& o = engine::UiObject::Create(w, name, &row);
        // The new option is already a child of the row, so its slot is childCount - 1: the first
        // sits at 0, the second at 120 and the third at 240, each 100 wide with a gap of 20.
        engine::UiObject::Place(o, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {static_cast<float>(row.childCount() - 1) * 120, 0},
                                {100, 100});
        engine::GameObject& inactive = engine::UiObject::Create(w, "Inactive", &o);
        engine::UiObject::Fill(inactive);
        // Starts disabled, so finding it enabled later proves that Init turned the background on.
        inactive.AddComponent<engine::Image>().SetEnabled(false);
        engine::GameObject& highlight = engine::UiObject::Create(w, "Highlight", &o);
        engine::UiObject::Fill(highlight);
        highlight.AddComponent<engine::Image>().raycastTarget = false;
        engine::GameObject& icon = engine::UiObject::Create(w, "Icon", &o);
        engine::UiObject::Fill(icon, {10, 10}, {10, 10});
        engine::GameObject& picture = engine::UiObject::Create(w, "Image", &icon);
        // The margin of 4 is there for Init to remove: the test of the shown record expects both
        // offsets to be 0 afterwards.
        engine::UiObject::Fill(picture, {4, 4}, {4, 4});
        picture.AddComponent<engine::Image>().SetSprite(templatePicture);
        engine::GameObject& label = engine::UiObject::Create(w, "Text", &o);
        engine::UiObject::Fill(label);
        label.AddComponent<engine::Text>().raycastTarget = false;
        engine::GameObject& extra = engine::UiObject::Create(w, "Extra Color", &o);
        engine::UiObject::Fill(extra);
        extra.AddComponent<engine::Image>().raycastTarget = false;
        // The hit area in front of the rest.
        engine::GameObject& hit = engine::UiObject::Create(w, "Hit", &o);
        engine::UiObject::Fill(hit);
        // Fully transparent, so it covers the whole option without hiding the pictures under it.
        hit.AddComponent<engine::Image>().SetColor(glm::vec4(0));
        o.AddComponent<engine::Button>();
        return o.AddComponent<B>();
    }

    // Makes an option and initialises it with the "Click" sound. A test that needs another sound
    // calls MakeOption and Init itself.
    template <class B = UIClickButton>
    B& Option(const char* name, const ButtonInfo& info, UIClickButton::FillingBar fill = {}, bool removeBackground = false,
              bool removeHighlight = false, bool dynamicHighlight = false) {
        B& b = MakeOption<B>(name);
        b.Init(canvas, info, std::move(fill), removeBackground, removeHighlight, dynamicHighlight, "Click");
        return b;
    }

    // A record that is not a colour: the last argument is false here, while the colour tests build
    // theirs with true.
    static ButtonInfo Shape(const std::string& data, engine::SpritePtr sprite = nullptr) {
        return ButtonInfo("Sequin.Cutout", std::move(sprite), data, false);
    }

    // The layout is brought up to date first, so the centre is right even for an option that was
    // added or scrolled since the last frame.
    glm::vec2 CentreOf(const engine::GameObject& o) {
        canvas->UpdateLayout();
        return engine::RectTransform::Of(o)->WorldRect().center();
    }
    // Press and release get a frame each and share one position, measured before the press, so the
    // finger does not travel and no drag can begin.
    void Tap(const engine::GameObject& o) {
        const glm::vec2 at = CentreOf(o);
        rig.tw.Touch(0, TouchPhase::Began, at);
        rig.tw.Step();
        rig.tw.Touch(0, TouchPhase::Ended, at);
        rig.tw.Step();
    }
    // A finger pressed at `from`, moved to `to` over `frames` frames; released unless told.
    void Drag(glm::vec2 from, glm::vec2 to, int frames, bool release = true) {
        // The press has a frame of its own before the first move. With 0 frames no move is sent at
        // all, only the press and the release at `to`.
        rig.tw.Touch(0, TouchPhase::Began, from);
        rig.tw.Step();
        for (int i = 1; i <= frames; ++i) {
            // The cast keeps the division from being a whole-number one, which would leave the
            // finger at `from` until the last frame. A drag by (-80, 10) over 8 frames moves (-10,
            // 1.25) in each.
            rig.tw.Touch(0, TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / frames));
            rig.tw.Step();
        }
        if (release) Release(to);
    }
    // Ends the touch of finger 0 at the given point, which need not be where it last moved. Tests
    // that call Drag with release set to false look at the state in between and then finish with
    // this.
    void Release(glm::vec2 at) {
        rig.tw.Touch(0, TouchPhase::Ended, at);
        rig.tw.Step();
    }
    // Casts a ray from the camera through the screen point and counts only colliders on layer
    // "BG", so the interface in front plays no part.
    bool OverSurface(glm::vec2 screen) {
        return engine::Physics::Raycast(rig.tw.world(), rig.tw.camera().ScreenPointToRay(screen), 10000, {"BG"})
            .has_value();
    }
    // The highlight can be hidden through its object or through its image alone, so it counts as
    // shown only when both are on.
    static bool Highlighted(const UIClickButton& b) {
        return b._highlightImage->gameObject().activeSelf() && b._highlightImage->enabled();
    }
    const std::vector<audio_rig::RecordingController::Call>& calls() { return rig.controller->calls; }
    // NotifyArg gives a null pointer when there is no string to hand out; the placeholder turns
    // that into a readable mismatch. The index is not checked, so the number of calls has to be
    // asserted first.
    std::string DataOf(std::size_t call) {
        const std::string* text = NotifyArg<std::string>(calls()[call].data, 0);
        return text ? *text : "<none>";
    }

    audio_rig::AudioRig rig;
    // The pointers here refer to objects that live in the rig's world and are not owned by the
    // fixture.
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::ScrollRect* strip = nullptr;
    engine::SpritePtr templatePicture = Picture("template");
    // A screen point that hits the surface, followed by one that misses it. Both depend on the
    // rig's camera and the box above; the vertical drag test asserts them before relying on them.
    const glm::vec2 overSurface{150, 800};
    const glm::vec2 offSurface{450, 300};
};

TEST_F(OptionRow, InitShowsTheRecordOnTheTemplate) {
    const engine::SpritePtr heart = Picture("Heart");
    UIClickButton& b = Option("Heart", Shape("Heart", heart));
    EXPECT_EQ(b._notification, "Sequin.Cutout");
    EXPECT_EQ(b.buttonInfo, "Heart");
    EXPECT_EQ(b._displayImage->sprite(), heart);
    // Child 3 is the label, and it shows the record's data. The button has no separate caption.
    EXPECT_EQ(b.gameObject().GetChild(3)->GetComponent<engine::Text>()->text(), "Heart");
    EXPECT_TRUE(b.gameObject().GetChild(0)->GetComponent<engine::Image>()->enabled()) << "background shown";
    EXPECT_EQ(b.gameObject().GetChild(0)->GetComponent<engine::Image>()->sprite(), nullptr) << "no dynamic highlight";
    EXPECT_FALSE(Highlighted(b));
    EXPECT_TRUE(b._clickEvent->interactable());
    const engine::RectTransform* picture = b._displayImage->rectTransform();
    EXPECT_EQ(picture->offsetMin(), glm::vec2(0));
    EXPECT_EQ(picture->offsetMax(), glm::vec2(0));
}

TEST_F(OptionRow, InitWithoutBackgroundOrHighlightAndWithADynamicHighlight) {
    const engine::SpritePtr star = Picture("Star");
    // The three flags are removeBackground, removeHighlight and dynamicHighlight. The background
    // is switched off and yet receives the record's sprite, so the two settings work
    // independently.
    UIClickButton& b = Option("Star", Shape("Star", star), {}, true, true, true);
    const engine::Image* background = b.gameObject().GetChild(0)->GetComponent<engine::Image>();
    EXPECT_FALSE(background->enabled());
    EXPECT_EQ(background->sprite(), star);
    EXPECT_FALSE(b.gameObject().GetChild(1)->activeSelf()) << "highlight hidden for good";
    b.Highlight(true);
    EXPECT_FALSE(b.gameObject().GetChild(1)->activeSelf());
}

TEST_F(OptionRow, ARecordWithoutASpriteKeepsTheTemplatesPicture) {
    UIClickButton& b = Option("Plain", Shape(""));
    EXPECT_EQ(b._displayImage->sprite(), templatePicture);
}

TEST_F(OptionRow, AColourOptionTintsItsPictureAndTheExtraColourOfTheColourSetter) {
    const Color orange{1, 0.7f, 0, 1};
    UIClickButton& front = Option("Front", ButtonInfo("Front.Color", nullptr, JsonForm::Write(orange), true));
    // Differs from the option above only in its notification, so it is the notification that
    // decides whether the extra colour, child 4, is tinted or stays white.
    UIClickButton& setter = Option("Setter", ButtonInfo("Temp.Set.Color", nullptr, JsonForm::Write(orange), true));
    const glm::vec4 expected{1, 0.7f, 0, 1};
    EXPECT_EQ(front.enableColor, expected);
    EXPECT_EQ(front._displayImage->color(), expected);
    EXPECT_EQ(front.gameObject().GetChild(4)->GetComponent<engine::Image>()->color(), glm::vec4(1));
    EXPECT_EQ(setter.gameObject().GetChild(4)->GetComponent<engine::Image>()->color(), expected);
}

TEST_F(OptionRow, AColourThatDoesNotParseLeavesThePictureWhiteWithAWarning) {
    // The capture has to exist before the option does, because the colour is parsed, and the
    // warning logged, while the option is being initialised.
    testing_support::LogCapture log;
    UIClickButton& b = Option("Bad", ButtonInfo("Front.Color", nullptr, "red", true));
    EXPECT_EQ(b._displayImage->color(), glm::vec4(1));
    EXPECT_TRUE(log.Contains("\"red\" is not a colour"));
}

TEST_F(OptionRow, TappingSendsTheNotificationOncePlaysTheSoundAndMovesTheHighlight) {
    UIClickButton& a = Option("A", Shape("Heart"));
    UIClickButton& b = Option("B", Shape("Star"));
    Tap(a.gameObject());
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_TRUE(Highlighted(a));
    Tap(b.gameObject());
    // Two in all after two taps: a press and its release together send one notification, not one
    // each.
    ASSERT_EQ(calls().size(), 2u);
    EXPECT_EQ(calls()[1].name, "Sequin.Cutout");
    EXPECT_EQ(calls()[1].target, &b.gameObject());
    ASSERT_EQ(calls()[1].data.size(), 1u);
    EXPECT_EQ(DataOf(1), "Star");
    EXPECT_TRUE(Highlighted(b));
    EXPECT_FALSE(Highlighted(a));
    EXPECT_EQ(rig.voicesOf("Click").size(), 2u);
}

TEST_F(OptionRow, AnOptionWithAMissingSoundStillAppliesWithOneTrace) {
    UIClickButton& a = MakeOption("A");
    a.Init(canvas, Shape("Heart"), {}, false, false, false, "Pop");
    // Debug output is switched on before the tap so that a trace at that level reaches the capture
    // too.
    engine::Log::SetDebugEnabled(true);
    testing_support::LogCapture log;
    Tap(a.gameObject());
    EXPECT_EQ(calls().size(), 1u);
    EXPECT_TRUE(rig.voices().empty());
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.find("Pop") != std::string::npos; }),
              1);
}

TEST_F(OptionRow, ADeactivatedButtonIsGreyAndTakesNoTapsUntilReactivated) {
    const Color red = Color::Red();
    UIClickButton& b = Option("Red", ButtonInfo("Front.Color", nullptr, JsonForm::Write(red), true));
    // The first argument is the new interactable state, so false turns the button off and true
    // turns it on again. The second says whether the picture's colour follows: the last call below
    // passes false for both, and the button ignores taps while its picture stays red.
    b.DeactivateButton(false, true);
    EXPECT_EQ(b._displayImage->color(), UIClickButton::kInactiveColor);
    Tap(b.gameObject());
    EXPECT_TRUE(calls().empty());
    b.DeactivateButton(true, true);
    // The picture gets back the option's own colour, not plain white.
    EXPECT_EQ(b._displayImage->color(), glm::vec4(1, 0, 0, 1));
    b.DeactivateButton(false, false);
    EXPECT_EQ(b._displayImage->color(), glm::vec4(1, 0, 0, 1)) << "only not interactable";
    Tap(b.gameObject());
    EXPECT_TRUE(calls().empty());
}

TEST_F(OptionRow, AnInactiveRowShowsItsPicturesGrey) {
    UIClickButton& b = Option("A", Shape("Heart"));
    // Only the strip is switched off, not the button itself, so the button has to react to a
    // change of activity that comes from an ancestor.
    strip->gameObject().SetActive(false);
    EXPECT_EQ(b._displayImage->color(), UIClickButton::kInactiveColor);
    strip->gameObject().SetActive(true);
    EXPECT_EQ(b._displayImage->color(), glm::vec4(1));
}

// ---- Dragging ----

TEST_F(OptionRow, AMostlyHorizontalDragScrollsTheRowAndSendsNothing) {
    UIDragButton& b = Option<UIDragButton>("A", Shape("Heart"));
    Option<UIDragButton>("B", Shape("Star"));
    Option<UIDragButton>("C", Shape("Moon"));
    const glm::vec2 from = CentreOf(b.gameObject());
    const glm::vec2 before = strip->content()->anchoredPosition();
    // 80 to the left against 10 up makes this a horizontal drag, and 80 is within the 100 the
    // strip can scroll, so its end does not cut the movement short.
    Drag(from, from + glm::vec2(-80, 10), 8);
    // Asks for more than half of the finger's 80, not the exact distance, so the test does not
    // depend on how much of the travel goes by before scrolling begins.
    EXPECT_LT(strip->content()->anchoredPosition().x, before.x - 40) << "the row scrolled";
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(b._clickEvent->interactable()) << "interactable again after the drag";
    EXPECT_FALSE(b.routeToParent);
    // The picture's parent is the icon and the icon's parent is the button, so this fails if the
    // icon was left on the canvas.
    EXPECT_EQ(b._displayImage->gameObject().parent()->parent(), &b.gameObject()) << "the icon stayed";
}

TEST_F(OptionRow, AMostlyVerticalDragLiftsTheIconAndDroppingOnTheSurfaceAppliesOnce) {
    ASSERT_TRUE(OverSurface(overSurface));
    ASSERT_FALSE(OverSurface(offSurface));
    UIDragButton& b = Option<UIDragButton>("A", Shape("Heart"));
    engine::GameObject* icon = b._displayImage->gameObject().parent();
    canvas->UpdateLayout();
    // Measured before the drag: the lifted icon is compared with its width, and the returned icon
    // with its position and width.
    const engine::Rect slot = engine::RectTransform::Of(*icon)->WorldRect();
    const glm::vec2 from = CentreOf(b.gameObject());
    // The finger stays down, so that the lifted state can be examined before the drop.
    Drag(from, overSurface, 10, false);
    EXPECT_EQ(icon->parent(), canvasObject) << "lifted above the interface";
    EXPECT_TRUE(b.dragging);
    canvas->UpdateLayout();
    const engine::Rect lifted = engine::RectTransform::Of(*icon)->WorldRect();
    EXPECT_NEAR(lifted.center().x, overSurface.x, 0.5f);
    EXPECT_NEAR(lifted.center().y, overSurface.y, 0.5f);
    EXPECT_NEAR(lifted.width, slot.width, 0.01f) << "keeps its size";
    EXPECT_TRUE(calls().empty()) << "nothing until it is dropped";
    Release(overSurface);
    ASSERT_EQ(calls().size(), 1u);
    EXPECT_EQ(DataOf(0), "Heart");
    EXPECT_EQ(icon->parent(), &b.gameObject());
    // MakeOption created the icon third, after Inactive and Highlight. Returning it to the same
    // parent would not be enough: lookups by child index would go wrong if it came back at the
    // end.
    EXPECT_EQ(icon->GetSiblingIndex(), 2u) << "back in its place among the children";
    canvas->UpdateLayout();
    const engine::Rect back = engine::RectTransform::Of(*icon)->WorldRect();
    EXPECT_NEAR(back.x, slot.x, 0.01f);
    EXPECT_NEAR(back.y, slot.y, 0.01f);
    EXPECT_NEAR(back.width, slot.width, 0.01f);
    EXPECT_FALSE(b.dragging);
    EXPECT_TRUE(Highlighted(b));
}

TEST_F(OptionRow, DroppingElsewhereReturnsTheIconWithoutSending) {
    UIDragButton& b = Option<UIDragButton>("A", Shape("Heart"));
    const glm::vec2 from = CentreOf(b.gameObject());
    Drag(from, offSurface + glm::vec2(0, 100), 8);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(b._displayImage->gameObject().parent()->parent(), &b.gameObject());
    // Released over its own slot, the drag is no tap either.
    Drag(from, from + glm::vec2(0, 60), 4, false);
    Drag(from + glm::vec2(0, 60), from, 0);
    EXPECT_TRUE(calls().empty());
}

TEST_F(OptionRow, HidingTheRowMidDragPutsTheIconBack) {
    UIDragButton& b = Option<UIDragButton>("A", Shape("Heart"));
    engine::GameObject* icon = b._displayImage->gameObject().parent();
    Drag(CentreOf(b.gameObject()), overSurface, 6, false);
    ASSERT_EQ(icon->parent(), canvasObject);
    // The lifted icon is a child of the canvas by now, so hiding the strip does not hide it. The
    // button has to notice that it was switched off and fetch the icon back.
    strip->gameObject().SetActive(false);
    EXPECT_EQ(icon->parent(), &b.gameObject());
    EXPECT_FALSE(b.dragging);
    // The finger lifts over the surface, where a live drag would have applied the option; the
    // cancelled one must send nothing.
    Release(overSurface);
    EXPECT_TRUE(calls().empty());
}

TEST_F(OptionRow, HeldOverTheSurfaceTheGaugeFillsEveryFrameAndStopsOffItAndOnRelease) {
    std::vector<std::pair<std::string, float>> fills;
    // The amount the gauge is expected to be given per frame while the finger is over the surface.
    rig.rmodel->variableSpeed = 0.7f;
    UIDragButton& b = Option<UIDragButton>("Sprinkles", ButtonInfo("Sprinkles.Stars", nullptr, "", false),
                                           [&fills](const std::string& n, float v) { fills.emplace_back(n, v); });
    const glm::vec2 from = CentreOf(b.gameObject());
    Drag(from, overSurface, 6, false);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.front(), std::make_pair(std::string("Sprinkles.Stars"), 0.0f)) << "the lift starts at 0";
    fills.clear();
    // No touch is sent during these five frames and still five calls arrive, so the gauge is
    // driven by the frames and not by the finger's movement.
    rig.tw.Step(5);
    ASSERT_EQ(fills.size(), 5u);
    for (const auto& f : fills) EXPECT_EQ(f, std::make_pair(std::string("Sprinkles.Stars"), 0.7f));
    EXPECT_TRUE(Highlighted(b));
    rig.tw.Touch(0, TouchPhase::Moved, offSurface);
    rig.tw.Step();
    // The frame that handles the move is cleared away, so only frames that begin with the finger
    // already off the surface are judged.
    fills.clear();
    rig.tw.Step(3);
    ASSERT_EQ(fills.size(), 3u);
    // Off the surface the callback is still called in each frame, but with 0: the filling pauses
    // while the drag goes on.
    for (const auto& f : fills) EXPECT_EQ(f.second, 0.0f);
    fills.clear();
    Release(overSurface);
    ASSERT_FALSE(fills.empty());
    // Only the last call is fixed, since the release may cause more than one. It carries an empty
    // name and 0, unlike the pause above, which came from a drag still going on.
    EXPECT_EQ(fills.back(), std::make_pair(std::string(), 0.0f));
    fills.clear();
    rig.tw.Step(3);
    EXPECT_TRUE(fills.empty()) << "nothing once released";
    EXPECT_TRUE(calls().empty()) << "a gauge option is not applied by dropping";
}

// ---- The sounding button ----

class SoundingButton : public OptionRow {
protected:
    SoundingButton() {
        engine::GameObject& o = engine::UiObject::Create(rig.tw.world(), "Menu", canvasObject);
        engine::UiObject::Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {80, 80});
        o.AddComponent<engine::Image>();
        button = &o.AddComponent<AudioButton>();
        // Registered before a listener that a test adds, and it counts the clicks whether or not a
        // sound follows.
        button->onClick.AddListener([this] { ++clicks; });
    }
    AudioButton* button = nullptr;
    int clicks = 0;
};

TEST_F(SoundingButton, AClickRunsItsListenersThenPlaysTheClick) {
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rig.voicesOf("Click").size(), 1u);
    // Changed after a click has already sounded: the next click must use the new clip, so the
    // button may not hold on to the first one.
    button->clipId = "Cheers";
    Tap(button->gameObject());
    EXPECT_EQ(rig.voicesOf("Cheers").size(), 1u);
}

TEST_F(SoundingButton, ListenersThatTurnTheButtonOffSilenceItUnlessForced) {
    // The sound comes after the listeners and depends on the button still being interactable by
    // then. The first tap is therefore counted but silent.
    button->onClick.AddListener([this] { button->SetInteractable(false); });
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rig.voices().empty());
    // The button is still off from the first tap, so the second shows forcePlay alone: the count
    // stays at 1 and one "Click" sounds.
    button->forcePlay = true;
    Tap(button->gameObject());
    EXPECT_EQ(clicks, 1) << "not interactable: no listeners";
    EXPECT_EQ(rig.voicesOf("Click").size(), 1u) << "forced: the sound all the same";
}

TEST_F(SoundingButton, InvokeClickRunsTheListenersSilently) {
    // Goes straight to the listeners without a touch, and so without the sound that a tap would
    // add.
    button->InvokeClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(rig.voices().empty());
}

}  // namespace
}  // namespace button_tests
