// Drive mode's interface commands on the widget gallery, a real page of buttons, sliders, input
// fields and scroll views: every action goes through the input and the event system.
#include "app/drive/DriveSession.h"
#include "app/ui/gallery/WidgetGallery.h"
#include "engine/core/World.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/ArabicShaper.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiObject.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

using nlohmann::ordered_json;
using namespace engine;

namespace {

// Records the clicks the event system delivers to its object.
struct ClickProbe : Component, IPointerClickHandler {
    // The finger ids in order of arrival, so one comparison with {0} checks both the finger and
    // that there was a single click.
    std::vector<int> pointers;
    void OnPointerClick(PointerEventData& e) override { pointers.push_back(e.pointerId); }
};

// Switches an object on or off after a number of frames.
struct SwitchLater : Component {
    GameObject* target = nullptr;
    int frames = 0;
    bool active = true;
    // Registers for the update phase, where the countdown runs.
    SwitchLater() : Component(kUpdate) {}
    void Update() override {
        // Counts down before comparing: frames = 20 switches on the 20th update. After that the
        // counter is negative and the object is left alone. Set target before the count runs out.
        if (--frames == 0) target->SetActive(active);
    }
};

class DriveGalleryTest : public ::testing::Test {
protected:
    // The rasterizer is installed once for the whole suite, before the first page is built.
    static void SetUpTestSuite() { ASSERT_TRUE(TtfTextRasterizer::InstallDefault()); }

    testing_support::TestWorld tw;
    GameObject& canvas = WidgetGallery::Build(tw.world());
    // The session advances time only through this hook, so a command and a direct tw.Step() move
    // the same world and frameCount() shows how many frames a command took. It is declared after
    // the world and the page it works on.
    DriveSession session{tw.world(), DriveHooks{.stepFrame = [this] { tw.Step(); }}};

    // Gives the new page two frames before the first command asks for rectangles or touches a
    // widget.
    void SetUp() override { tw.Step(2); }
    // One JSON line in, one JSON answer out, as a driving program would see it. An answer that is
    // not JSON throws here and fails the test.
    ordered_json Run(const std::string& line) { return ordered_json::parse(session.Execute(line)); }
    // For names the gallery is known to have, since the object is dereferenced even after the
    // check fails. It also returns inactive objects, which the tests use to switch a card back on.
    GameObject& Find(const char* name) {
        GameObject* o = tw.world().Find(name);
        EXPECT_TRUE(o) << name;
        return *o;
    }
    // The answer's error, or "" for an answer that is ok.
    std::string Refusal(const std::string& line) {
        const ordered_json a = Run(line);
        // An unexpected success gives an empty text, which contains none of the expected reasons,
        // so such a case fails as it should.
        return a["ok"] == true ? "" : a["error"].get<std::string>();
    }
};

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST_F(DriveGalleryTest, TreeListsEveryNamedObjectWithIndexedSiblingsAndEachPathLeadsBack) {
    // Switches off the row, not its buttons, so the Cancel button below is inactive through its
    // parent alone.
    Find("Row 2").SetActive(false);
    const ordered_json objects = Run(R"({"cmd":"tree"})")["objects"];
    std::map<std::string, bool> active;
    int colourButtons = 0;
    for (const ordered_json& o : objects) {
        active[o["path"]] = o["active"];
        if (o["name"] == "ColorButton") ++colourButtons;
    }
    EXPECT_EQ(colourButtons, 10);
    // An index appears where siblings share a name and counts from 0, so the ten colour buttons
    // end at [9].
    EXPECT_TRUE(active.count("Canvas/Gallery/Content/Grid/Holder/ColorButton[0]"));
    EXPECT_TRUE(active.count("Canvas/Gallery/Content/Grid/Holder/ColorButton[9]"));
    EXPECT_TRUE(active.count("Canvas/Gallery/Content/Arabic/Arabic[2]"));
    EXPECT_TRUE(active.count("Canvas/Top Header/Language/Text"));  // alone among its siblings: no index
    EXPECT_TRUE(active.at("Canvas/Gallery/Content/Buttons/Row 1/Play"));
    EXPECT_FALSE(active.at("Canvas/Gallery/Content/Buttons/Row 2/Cancel"));  // inactive ones are listed
    // Feeds each listed path back into query and expects the same object, so a path from tree can
    // be used in other commands as it stands.
    for (const ordered_json& o : objects) {
        const ordered_json q = Run(ordered_json{{"cmd", "query"}, {"path", o["path"]}}.dump());
        ASSERT_EQ(q["ok"], true) << o.dump();
        EXPECT_EQ(q["path"], o["path"]);
        EXPECT_EQ(q["name"], o["name"]);
        EXPECT_EQ(q["active"], o["active"]);
    }
}

TEST_F(DriveGalleryTest, QueryReportsStateTextsSpriteColourRectAndChildren) {
    const ordered_json play = Run(R"({"cmd":"query","name":"Play"})");
    EXPECT_EQ(play["path"], "Canvas/Gallery/Content/Buttons/Row 1/Play");
    EXPECT_EQ(play["active"], true);
    EXPECT_EQ(play["interactable"], true);
    EXPECT_EQ(play["sprite"], "RoundedRect");
    EXPECT_EQ(play["children"], ordered_json::parse(R"(["Text"])"));
    // Three answers are possible: true, false for a locked control, and null for Holder, which has
    // no control that could be locked.
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Locked"})")["interactable"], false);
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Holder"})")["interactable"], nullptr);

    // Pixels with the origin at the bottom left: the canvas is the screen, the header its top.
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Canvas"})")["rect"], ordered_json::parse("[0, 0, 540, 960]"));
    const ordered_json header = Run(R"({"cmd":"query","name":"Top Header"})")["rect"];
    // Bottom edge plus height gives 960, the screen's height, so the header touches the top edge.
    EXPECT_EQ(header[1].get<double>() + header[3].get<double>(), 960);
    EXPECT_GT(play["rect"][1].get<double>(), 480);

    const ordered_json swatch = Run(R"({"cmd":"query","path":"Canvas/Gallery/Content/Grid/Holder/ColorButton[0]"})");
    // Each channel is its byte divided by 255: 5A is 90, giving 0.3529412, and 5F is 95, giving
    // 0.37254903.
    EXPECT_EQ(swatch["color"], ordered_json::parse("[1, 0.3529412, 0.37254903, 1]"));  // #FF5A5F

    // Arabic is shown shaped; its source is the logical text.
    const ordered_json title = Run(R"({"cmd":"query","name":"Arabic","path":"Canvas/Gallery/Content/Arabic/Arabic[1]"})");
    EXPECT_EQ(title["source"], "لديك 50 عملة ذهبية");
    EXPECT_EQ(title["text"], ArabicShaper::Shape("لديك 50 عملة ذهبية"));
    // Makes sure that shaping really changes this text, so the comparison above is not met by
    // unshaped text.
    EXPECT_NE(title["text"], title["source"]);
    EXPECT_EQ(Run(R"({"cmd":"query","name":"InputFieldFilled"})")["text"], "My shiny sequins");
}

TEST_F(DriveGalleryTest, QueryFindsInactiveObjectsAndPrefersActiveOnes) {
    Find("Buttons").SetActive(false);
    // Every card has a "Title"; the first one is now inactive.
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Title"})")["path"], "Canvas/Gallery/Content/Slider and progress/Title");
    // The only Play lies in the card that was just switched off. With no active object to prefer,
    // the inactive one is returned and reported as such.
    const ordered_json play = Run(R"({"cmd":"query","name":"Play"})");
    EXPECT_EQ(play["ok"], true);
    EXPECT_EQ(play["active"], false);
    // The loop's opening statement runs once and switches the card back on before the refusals are
    // tried.
    for (Find("Buttons").SetActive(true); const char* line :
         {R"({"cmd":"query","name":"Nothing"})", R"({"cmd":"query","path":"Canvas/Nothing"})"})
        EXPECT_TRUE(Contains(Refusal(line), "no object")) << line;
    // A path that fits several siblings is refused with the range of indices to choose from,
    // rather than taking the first.
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"query","path":"Canvas/Gallery/Content/Grid/Holder/ColorButton"})"),
                         "ColorButton[0] to ColorButton[9]"));
    // A name given beside a path acts as a check: the path leads to an object, but not to one
    // called "Play".
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"query","name":"Play","path":"Canvas/Top Header"})"), "not \"Play\""));
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"query"})"), "missing \"name\""));
}

TEST_F(DriveGalleryTest, ClickPressesAndReleasesFingerZeroThroughTheEventSystem) {
    GameObject& playObject = Find("Play");
    // Sits on the same object as the Button, so the raw click event and the button's own onClick
    // can be counted separately.
    ClickProbe& probe = playObject.AddComponent<ClickProbe>();
    int clicks = 0;
    playObject.GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    const std::uint64_t before = tw.world().frameCount();
    const ordered_json a = Run(R"({"cmd":"click","name":"Play"})");
    EXPECT_EQ(a["ok"], true) << a.dump();
    // Frames are counted from just before the command, so this also shows that click returns as
    // soon as the release has been handled.
    EXPECT_EQ(a["frame"], before + 2);  // down in one frame, up in the next
    EXPECT_EQ(probe.pointers, std::vector<int>{0});
    EXPECT_EQ(clicks, 1);

    // A scene object of the same name, first in the scene: query finds it, the pointer finds
    // the button.
    tw.world().CreateObject("Play").SetSiblingIndex(0);
    // The path without "Canvas" shows that this is the new object, not the button.
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Play"})")["path"], "Play");
    EXPECT_EQ(Run(R"({"cmd":"click","name":"Play"})")["ok"], true);
    EXPECT_EQ(clicks, 2);

    // The header's language button switches the page to Arabic.
    EXPECT_EQ(Run(R"({"cmd":"click","name":"Language"})")["ok"], true);
    const ordered_json title = Run(R"({"cmd":"query","path":"Canvas/Top Header/Text"})");
    // Checks the effect of the tap on the page: the header's logical text is now Arabic, and what
    // is shown is its shaped form.
    EXPECT_EQ(title["source"], "معرض الأدوات");
    EXPECT_EQ(title["text"], ArabicShaper::Shape("معرض الأدوات"));
}

TEST_F(DriveGalleryTest, ClickRefusesWhatAFingerCouldNotReachAndTouchesNothing) {
    // One counter for all three buttons: it has to stay 0 through the refusals, whichever button a
    // stray touch might reach.
    int clicks = 0;
    for (const char* name : {"Play", "See all", "Locked"})
        Find(name).GetComponent<Button>()->onClick.AddListener([&clicks] { ++clicks; });
    Find("See all").SetActive(false);
    // Created last under the canvas, so it lies over the gallery and its Image catches the
    // pointer.
    GameObject& sheet = UiObject::Create(tw.world(), "Sheet", &canvas);
    UiObject::Fill(sheet);  // over the whole page, as a pop-up's shade is
    sheet.AddComponent<Image>();
    struct Case {
        const char* line;
        const char* reason;
    };
    // The sheet is up for all of these, so "inactive" and "not interactable" are reported ahead of
    // "covered". The text inside Locked is refused too, because the button above it decides.
    // SequinButton lies outside the screen until the page is scrolled, and the camera has no place
    // on a canvas.
    for (const Case& c : {
             Case{R"({"cmd":"click","name":"Nothing"})", "no object \"Nothing\""},
             Case{R"({"cmd":"click","name":"See all"})", "\"See all\" is inactive"},
             Case{R"({"cmd":"click","name":"Locked"})", "\"Locked\" is not interactable"},
             Case{R"({"cmd":"click","path":"Canvas/Gallery/Content/Buttons/Row 2/Locked/Text"})", "is not interactable"},
             Case{R"({"cmd":"click","name":"Play"})", "\"Play\" is covered by \"Canvas/Sheet\""},
             Case{R"({"cmd":"click","name":"SequinButton"})", "off the screen"},
             Case{R"({"cmd":"click","name":"Main Camera"})", "not on a canvas"},
         }) {
        const std::uint64_t before = tw.world().frameCount();
        const std::string reason = Refusal(c.line);
        EXPECT_TRUE(Contains(reason, c.reason)) << c.line << " -> " << reason;
        // A refused click costs no frame: the checks come before the first touch is sent.
        EXPECT_EQ(tw.world().frameCount(), before) << c.line;
    }
    EXPECT_EQ(clicks, 0);
    // With the sheet gone, the same command on Play succeeds, which shows that the cover was the
    // only thing in its way.
    tw.world().Destroy(sheet);
    tw.Step();
    EXPECT_EQ(Run(R"({"cmd":"click","name":"Play"})")["ok"], true);
    EXPECT_EQ(clicks, 1);
}

TEST_F(DriveGalleryTest, DragMovesTheSliderAndBothScrollViews) {
    Slider& slider = *Find("Music Slider").GetComponent<Slider>();
    ASSERT_FLOAT_EQ(slider.value(), 0.6f);
    // Drags 200 pixels to the left over 8 frames; from 0.6 the slider must drop below 0.4.
    EXPECT_EQ(Run(R"({"cmd":"drag","name":"Music Slider","by":[-200,0],"frames":8})")["ok"], true);
    EXPECT_LT(slider.value(), 0.4f);
    // The label follows the slider in whole percent, rounded to the nearest: a value of 0.35 would
    // read "Music volume 35 %".
    EXPECT_EQ(Run(R"({"cmd":"query","name":"Value"})")["text"],
              "Music volume " + std::to_string(static_cast<int>(std::lround(slider.value() * 100))) + " %");

    // The page scrolls up until the horizontal strip is on screen, then the strip scrolls left.
    const auto rectOf = [this](const char* path) {
        return Run(ordered_json{{"cmd", "query"}, {"path", path}}.dump())["rect"];
    };
    // The strip's first button serves as a marker. Its rectangle moves with the page and with the
    // strip, so entry 1 shows the vertical scroll and entry 0 the horizontal one.
    const char* first = "Canvas/Gallery/Content/Horizontal scroll/Scroll View/Content/SequinButton[0]";
    const double yBefore = rectOf(first)[1];
    EXPECT_EQ(Run(R"({"cmd":"drag","name":"Gallery","by":[0,800],"frames":10})")["ok"], true);
    Run(R"({"cmd":"seconds","s":2})");  // inertia and the elastic end settle
    const double yAfter = rectOf(first)[1];
    // The drag asks for 800 pixels, but the page may meet its end and spring back, so half of that
    // is enough.
    EXPECT_GT(yAfter, yBefore + 400);
    // The strip has to be on the screen before it can be dragged; otherwise the next command would
    // be refused and the comparisons after it would mean nothing.
    ASSERT_GT(yAfter, 0);
    // Taken after the page has come to rest, so the difference below comes from the strip's own
    // drag.
    const double xBefore = rectOf(first)[0];
    const ordered_json strip = Run(R"({"cmd":"drag","name":"Scroll View","by":[-300,0],"frames":10})");
    EXPECT_EQ(strip["ok"], true) << strip.dump();
    EXPECT_LT(rectOf(first)[0].get<double>(), xBefore - 200);

    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"drag","name":"Locked","by":[10,0],"frames":2})"), "not interactable"));
}

TEST_F(DriveGalleryTest, TypeSendsOneChangePerCharacterAndSubmitEndsTheEdit) {
    InputField& field = *Find("InputFieldName").GetComponent<InputField>();
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener([&changes](const std::string& t) { changes.push_back(t); });
    field.onEndEdit.AddListener([&ends](const std::string& t) { ends.push_back(t); });

    // Leaving out the submit keeps the field focused and onEndEdit silent, so a later command can
    // go on in the same text.
    const ordered_json open = Run(R"({"cmd":"type","name":"InputFieldName","text":"Hé!","submit":false})");
    EXPECT_EQ(open["ok"], true) << open.dump();
    // The accented letter takes two bytes in UTF-8 but arrives whole: three characters, three
    // changes, and no state with half a letter.
    EXPECT_EQ(changes, (std::vector<std::string>{"H", "Hé", "Hé!"}));
    EXPECT_TRUE(ends.empty());
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(open["focused"], true);

    // Continues after "Hé!" rather than replacing it. The submit then reports the full text once
    // and takes the focus away.
    const ordered_json done = Run(R"({"cmd":"type","name":"InputFieldName","text":" ok","submit":true})");
    EXPECT_EQ(done["text"], "Hé! ok");
    EXPECT_EQ(ends, std::vector<std::string>{"Hé! ok"});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(Run(R"({"cmd":"query","name":"InputFieldName"})")["text"], "Hé! ok");

    Find("InputFieldFilled").GetComponent<InputField>()->SetInteractable(false);
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"type","name":"InputFieldFilled","text":"x","submit":true})"), "not interactable"));
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"type","name":"Play","text":"x","submit":true})"), "not an input field"));
    // submit has no default: a command that omits it is refused instead of guessing whether the
    // edit should end.
    EXPECT_TRUE(Contains(Refusal(R"({"cmd":"type","name":"InputFieldName","text":"x"})"), "missing \"submit\""));
}

TEST_F(DriveGalleryTest, WaitStepsUntilTheObjectChangesOrTheTimeoutPasses) {
    GameObject& cancel = Find("Cancel");
    cancel.SetActive(false);
    SwitchLater& later = tw.world().CreateObject("later").AddComponent<SwitchLater>();
    later.target = &cancel;
    // Twenty frames are a third of a second at the test world's 60 per second, well inside the 2
    // seconds allowed.
    later.frames = 20;
    const std::uint64_t start = tw.world().frameCount();
    const ordered_json shown = Run(R"({"cmd":"wait","name":"Cancel","active":true,"timeout":2})");
    EXPECT_EQ(shown["ok"], true) << shown.dump();
    // The wait looks after every frame and answers in the one where the object appears, not at the
    // end of its timeout.
    EXPECT_EQ(shown["frame"], start + 20);

    // Already as asked: no frame passes.
    EXPECT_EQ(Run(R"({"cmd":"wait","name":"Cancel","active":true,"timeout":2})")["frame"], start + 20);
    // Half a second of game time, then the refusal.
    const ordered_json stays = Run(R"({"cmd":"wait","path":"Canvas/Top Header","active":false,"timeout":0.5})");
    EXPECT_EQ(stays["ok"], false);
    // The refusal names the state found and the time waited, so a script's log shows which wait
    // failed.
    EXPECT_TRUE(Contains(stays["error"], "still active after 0.5 s"));
    // The two waits before took 20 frames and none; this one adds 30, which is 0.5 s at 60 frames
    // per second.
    EXPECT_EQ(tw.world().frameCount(), start + 20 + 30);
    // A missing object is not active.
    EXPECT_EQ(Run(R"({"cmd":"wait","name":"Nothing","active":false,"timeout":1})")["ok"], true);
    // The object never appears, so this wait has to run out its time.
    EXPECT_EQ(Run(R"({"cmd":"wait","name":"Nothing","active":true,"timeout":0.1})")["ok"], false);
}

TEST_F(DriveGalleryTest, NumbersOutOfRangeOrNotFiniteAreRefusedBeforeAnythingHappens) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Taken once before all the cases: no refused command may step a frame, not even one that is
    // wrong only in its last value.
    const std::uint64_t frame = tw.world().frameCount();
    for (const Case& c : {
             // Some limits concern size and some the number itself: 1e308 still fits a double and
             // fails the range check, while -1e400 fits none and is turned down when the line is
             // parsed. The caps on frames and seconds agree, as 216000 frames at 60 per second are
             // 3600 seconds. The values just outside, such as 216001, -16.5 and 10001, pin down
             // where the limits lie.
             Case{R"({"cmd":"tilt","x":1e308,"y":0,"z":-1})", "\"x\" must be from -16 to 16"},
             Case{R"({"cmd":"tilt","x":0,"y":0,"z":-1e400})", "number overflow"},
             Case{R"({"cmd":"tilt","x":0,"y":-16.5,"z":-1})", "\"y\" must be from -16 to 16"},
             Case{R"({"cmd":"frames","n":216001})", "from 0 to 216000"},
             Case{R"({"cmd":"frames","n":1e300})", "from 0 to 216000"},
             Case{R"({"cmd":"seconds","s":1e308})", "from 0 to 3600"},
             Case{R"({"cmd":"touch","finger":0,"phase":"began","x":1e9,"y":0})", "\"x\" must be from"},
             Case{R"({"cmd":"touch","finger":32,"phase":"began","x":1,"y":0})", "\"finger\""},
             Case{R"({"cmd":"stroke","finger":0,"from":[0,0],"to":[1e40,0],"frames":3})", "\"to\" must lie"},
             Case{R"({"cmd":"drag","name":"Play","by":[10,0],"frames":0})", "\"frames\" must be a whole number from 1"},
             Case{R"({"cmd":"drag","name":"Play","by":[10,0],"frames":10001})", "\"frames\""},
             Case{R"({"cmd":"drag","name":"Play","by":[1e300,0],"frames":3})", "\"by\" must lie"},
             Case{R"({"cmd":"wait","name":"Play","active":false,"timeout":-1})", "\"timeout\" must be from 0 to 3600"},
             Case{R"({"cmd":"wait","name":"Play","active":false,"timeout":1e9})", "\"timeout\""},
         }) {
        const std::string reason = Refusal(c.line);
        EXPECT_TRUE(Contains(reason, c.reason)) << c.line << " -> " << reason;
    }
    EXPECT_EQ(tw.world().frameCount(), frame);
    // The tilts with one bad axis must not be applied in part, so the acceleration is still the
    // one from the start.
    EXPECT_EQ(tw.world().input().acceleration(), glm::vec3(0, 0, -1));  // the glitter stays
    // Both ends of the range belong to it: 16 and -16 are accepted.
    EXPECT_EQ(Run(R"({"cmd":"tilt","x":16,"y":-16,"z":0})")["ok"], true);
}
