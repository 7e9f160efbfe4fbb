// The create wizard in the shell's scene, driven by object name as a script would: its steps
// and titles, the way through for full-screen and cut-out shapes, choices kept going back and
// forth, the colour picker overlay, the naming dialog and the design it stores and opens.
#include "app/core/SequinController.h"
#include "app/scenes/CreateScreen.h"
#include "app/ui/create/ColorPickerView.h"
#include "engine/core/ObjectSearch.h"
#include "engine/render/FrameReadback.h"
#include "engine/render/ImageFile.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/Renderer.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorHsv.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/TriangleColorPicker.h"
#include "tests/app/ui/create/CreateRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using create_test::CreateRig;

namespace {

// Frames read back as one plain colour, so that thumbnails are written without a GPU.
class PlainFrames final : public engine::Renderer {
public:
    explicit PlainFrames(glm::ivec2 frame) : frame_(frame) {}
    void Render(engine::World&, const engine::Camera&) override {}
    void DrawQuads(const engine::QuadBatch&) override {}
    std::optional<engine::Texture> ReadPixels(const engine::PixelRect& rect) override {
        // A rectangle outside the frame reads back as nothing, so a capture that asks for the
        // wrong square gets no picture at all.
        if (!rect.InsideFrame(frame_)) return std::nullopt;
        // The picture takes the size of the rectangle asked for, so the thumbnail's size checked
        // further down measures the capture's own rectangle and not something fixed here.
        return engine::Texture(rect.width, rect.height, engine::Color32{90, 90, 240, 255});
    }
    glm::ivec2 frameSize() const override { return frame_; }

private:
    glm::ivec2 frame_;
};

class CreateWizard : public ::testing::Test {
protected:
    // Runs before the first fixture object exists, so the text rasterizer is in place by the time
    // the `rig` member is built.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }
    void SetUp() override { rig.OpenCreate(); }

    // Shape, front colour, back colour (and the background for a cut-out), each step's next.
    void ChooseAll(const std::string& shape, const Color& front, const Color& back, const std::string& background) {
        // Expects the wizard on its shape step and leaves it with the naming dialog open. A
        // cut-out takes four presses of next to get there, the full-screen shape three.
        rig.TapShape(shape);
        rig.Next();
        rig.TapColor(*rig.create()._selectColorFront, front);
        rig.Next();
        rig.TapColor(*rig.create()._selectColorBack, back);
        rig.Next();
        // The full-screen shape has no background step: the third next has already opened the
        // dialog, and `background` goes unused.
        if (shape.empty()) return;
        rig.TapBackground(background);
        rig.Next();
    }
    ColorSelectionPanel& front() { return *rig.create()._selectColorFront; }
    ColorSelectionPanel& back() { return *rig.create()._selectColorBack; }
    engine::TriangleColorPicker& picker() { return *rig.scene.app->GetView<ColorPickerView>()->_triangle; }
    // Both halves are needed, since a button can be interactable while its object is inactive, and
    // the other way round.
    bool NextUsable() { return rig.header()._nextButton->interactable() && rig.Active("NextButton"); }

    // Members are destroyed in reverse order, so this has to stay declared above `rig`. Its width
    // of 540 is the one the thumbnail's size is halved from.
    PlainFrames frames{{540, 960}};  // outlives the scene that reads it
    CreateRig rig;
};

// Gives a colour the type of the materials' colours, so that the two can be compared with ==.
glm::vec4 Vec(const Color& c) { return {c.r, c.g, c.b, c.a}; }


}  // namespace

TEST_F(CreateWizard, EachShapeLeadsThroughItsStepsWithTheirTitles) {
    struct Case {
        std::string shape;  // "" is the full-screen option
        std::vector<std::pair<std::string, std::string>> steps;  // step shown, header title
    };
    // The dialog brings no title of its own: the header keeps the title of the step it was opened
    // from, which is the back colour for the full-screen shape and the background for a cut-out.
    const std::vector<Case> cases = {
        {"", {{"SelectColorFront", "Select ColorF"}, {"SelectColorBack", "Select ColorB"}, {"FinishPanel", "Select ColorB"}}},
        {"Heart",
         {{"SelectColorFront", "Select ColorF"},
          {"SelectColorBack", "Select ColorB"},
          {"SelectBackground", "Select Background"},
          {"FinishPanel", "Select Background"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        // Each case runs in a scene of its own, so no choice of the first is left over in the
        // second. The fixture's rig stays untouched on its first step.
        CreateRig fresh;
        fresh.OpenCreate();
        ASSERT_EQ(fresh.ActiveSteps(), std::vector<std::string>{"SelectShape"});
        EXPECT_EQ(fresh.TitleKey(), "Select Shape");
        EXPECT_TRUE(fresh.Active("BackButton"));
        fresh.TapShape(c.shape);
        // The tap alone writes the shape into the design; next only moves on.
        EXPECT_EQ(fresh.Temp().CutoutImage, c.shape);
        for (const auto& [step, title] : c.steps) {
            fresh.Next();
            const std::vector<std::string> shown = fresh.ActiveSteps();
            ASSERT_FALSE(shown.empty());
            // Only the last active panel is compared. ActiveSteps lists the dialog last, and it
            // may be up while the step it was opened from is still active beneath it.
            EXPECT_EQ(shown.back(), step);
            EXPECT_EQ(fresh.TitleKey(), title);
            if (step == "SelectBackground") {
                // No background has been tapped at this point, so this is the value the step
                // itself puts into the design and onto the surface.
                EXPECT_EQ(fresh.Temp().Background, "0Black") << "the background step starts on black";
                EXPECT_EQ(fresh.BackgroundPicture(), "0Black");
            }
        }
    }
}

TEST_F(CreateWizard, ADesignMadeThroughEveryStepIsStoredWithItsChoicesAndPlays) {
    // Has to be set before ChooseAll, whose last next takes the thumbnail through this world's
    // readback.
    engine::FrameReadback::Of(rig.world()).Use(&frames);
    // The scene's camera, which carries the capture, is the main one, as in the program.
    rig.tw.camera().gameObject().SetActive(false);
    ChooseAll("Heart", Color::Yellow(), Color::Cyan(), "3Sunset");
    // The editing surface shows every choice.
    EXPECT_EQ(rig.FaceColor(0), Vec(Color::Yellow()));
    // Face 0 is the front and face 1 the back. Two different colours are chosen so that a mix-up
    // of the faces would show.
    EXPECT_EQ(rig.FaceColor(1), Vec(Color::Cyan()));
    EXPECT_EQ(rig.BackgroundPicture(), "3Sunset");
    ASSERT_TRUE(rig.Active("FinishPanel"));
    EXPECT_TRUE(rig.Stored().empty()) << "nothing is stored before the dialog finishes";

    EXPECT_EQ(rig.TypeName("Sunset heart"), "Sunset heart");
    // Ending the edit only fills in the name. This press finishes the design: it is stored and
    // opened in play.
    rig.Click("CloseButton");
    rig.Settle();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"InGamePanel"});
    const std::vector<SequinJsonOwnResponse> stored = rig.Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Name, "Sunset heart");
    EXPECT_EQ(stored[0].CutoutImage, "Heart");
    EXPECT_EQ(stored[0].Background, "3Sunset");
    EXPECT_EQ(stored[0].FrontColor, Color::Yellow());
    EXPECT_EQ(stored[0].BackColor, Color::Cyan());
    EXPECT_FALSE(stored[0].deafult);
    // Its thumbnail: the centred square of half the screen's width, taken at the last step.
    EXPECT_EQ(stored[0].Icon, "/Prev_0.jpg");
    // The picture took number 0 and the counter moved on to 1. The fallback of -1 keeps a counter
    // that was never written apart from one still at 0.
    EXPECT_EQ(rig.tw.services().prefs().GetInt("Preview", -1), 1);
    // The icon's leading slash does not mean the root of the file system: "/Prev_0.jpg" is
    // Prev_0.jpg inside the data directory.
    const auto bytes = engine::ImageFile::Read((rig.tw.dataDir() / "Prev_0.jpg").string());
    ASSERT_TRUE(bytes);
    const std::optional<engine::Texture> thumbnail = engine::JpegDecoder::Decode(*bytes);
    ASSERT_TRUE(thumbnail);
    // 540 / 2 = 270 on both sides, although the screen is 960 high. The colour is not compared,
    // because JPEG does not keep it exactly.
    EXPECT_EQ(thumbnail->width(), 270);
    EXPECT_EQ(thumbnail->height(), 270);
    // The design now in play is the one just stored, not an earlier or default one.
    EXPECT_EQ(rig.ui().currentSequinJson.Name, "Sunset heart");
    EXPECT_EQ(rig.ui().currentSequinJson.CutoutImage, "Heart");
}

TEST_F(CreateWizard, GoingBackAndForthKeepsEveryChoice) {
    rig.TapShape("Star");
    rig.Next();
    rig.TapColor(front(), Color::Magenta());
    rig.Next();
    rig.TapColor(back(), Color::Green());
    rig.Next();
    rig.TapBackground("5Ocean");
    // Back to the back colour step, then forward again: the chosen background stays.
    rig.Back();
    // The background was tapped but its step never left with next, so the choice has to survive a
    // step back as well.
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectColorBack"});
    EXPECT_EQ(rig.TitleKey(), "Select ColorB");
    rig.Next();
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectBackground"});
    // The step puts black on the first visit; coming back to it must not do so again over a choice
    // already made.
    EXPECT_EQ(rig.Temp().Background, "5Ocean");
    EXPECT_EQ(rig.BackgroundPicture(), "5Ocean");
    // All the way back to the shape and forward to the background.
    for (int i = 0; i < 3; ++i) rig.Back();
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectShape"});
    // The same three steps forward without a single tap, so every value checked below comes from
    // the taps made at the start.
    for (int i = 0; i < 3; ++i) rig.Next();
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectBackground"});
    EXPECT_EQ(rig.Temp().CutoutImage, "Star");
    EXPECT_EQ(rig.Temp().FrontColor, Color::Magenta());
    EXPECT_EQ(rig.Temp().BackColor, Color::Green());
    EXPECT_EQ(rig.Temp().Background, "5Ocean");
    // The design record and the surface's materials hold the colours separately, so each is
    // checked for itself.
    EXPECT_EQ(rig.FaceColor(0), Vec(Color::Magenta()));
    EXPECT_EQ(rig.FaceColor(1), Vec(Color::Green()));
    EXPECT_EQ(rig.BackgroundPicture(), "5Ocean");
}

TEST_F(CreateWizard, ATurnedOnStepHighlightsItsFirstOptionAtTheStartOfItsStrip) {
    UISelectionPanel& shapes = *rig.create()._selectShape;
    rig.TapShape("Drop");
    EXPECT_TRUE(rig.Option(shapes, "Drop")->_highlightImage->gameObject().activeSelf());
    // Moves the strip to its far end first; otherwise the check for position 0 below would pass
    // without any reset.
    shapes._scrollerRect->SetHorizontalNormalizedPosition(1);
    // Going on and coming back turns the shape step off and on again, which is what resets its
    // highlight and scroll position.
    rig.Next();
    rig.Back();
    const std::vector<UIClickButton*> options = shapes.Options();
    ASSERT_EQ(options.size(), rig.registry().CreateImages.size()) << "every shape, no tab empties the strip";
    EXPECT_EQ(options.front()->buttonInfo, "") << "the full-screen shape comes first";
    EXPECT_TRUE(options.front()->_highlightImage->gameObject().activeSelf());
    EXPECT_FALSE(rig.Option(shapes, "Drop")->_highlightImage->gameObject().activeSelf());
    EXPECT_NEAR(shapes._scrollerRect->horizontalNormalizedPosition(), 0, 1e-3);
    // The highlight is therefore no sign of the current choice: after coming back it sits on the
    // full-screen option while the design still holds the drop.
    EXPECT_EQ(rig.Temp().CutoutImage, "Drop") << "the choice itself stays";
}

TEST_F(CreateWizard, LeavingTheWizardStoresNothingAndOpeningItAgainStartsOver) {
    rig.TapShape("Cat");
    rig.Next();
    rig.TapColor(front(), Color::Red());
    rig.Back();
    // The first back leads from the front colour to the shape step, this one out of the wizard to
    // home.
    rig.Back();
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_TRUE(rig.Stored().empty());
    EXPECT_TRUE(rig.scene.rmodel->SequinProfile.empty());

    rig.Click("Create");
    rig.Settle();
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectShape"});
    EXPECT_EQ(rig.Temp().CutoutImage, "");
    // Red was chosen before leaving, so blue, the starting front colour, shows that the old design
    // was dropped.
    EXPECT_EQ(rig.Temp().FrontColor, Color::Blue()) << "a fresh design";
    EXPECT_EQ(rig.FaceColor(0), Vec(Color::Blue())) << "a fresh editing surface";
}

TEST_F(CreateWizard, AColourFromThePickerColoursTheEditingSurface) {
    // No shape is tapped, so the wizard goes on with the full-screen one it starts with.
    rig.Next();
    rig.Tap(rig.OptionAt(front(), 0));  // the picker option
    EXPECT_TRUE(front().PickerOpen());
    EXPECT_TRUE(rig.Active("ColorPicker"));
    EXPECT_FALSE(front()._scrollerRect->gameObject().activeSelf()) << "the strip hides under the overlay";
    EXPECT_FALSE(NextUsable());
    // A press inside the triangle picks its colour there; confirming sends it.
    rig.Click("ColorPicker");
    const glm::vec4 picked = picker().color();
    // Blue is the front colour a fresh design starts with. Were the two equal, the checks below
    // could not tell a colour that was sent from one never changed.
    ASSERT_NE(picked, Vec(Color::Blue()));
    rig.Click("ColorSelect");
    rig.tw.Step();
    EXPECT_EQ(rig.FaceColor(0), picked);
    EXPECT_NEAR(rig.Temp().FrontColor.r, picked.x, 1e-6);
    EXPECT_NEAR(rig.Temp().FrontColor.g, picked.y, 1e-6);
    EXPECT_NEAR(rig.Temp().FrontColor.b, picked.z, 1e-6);
    EXPECT_FALSE(front().PickerOpen());
    EXPECT_FALSE(rig.Active("ColorPicker"));
    EXPECT_TRUE(front()._scrollerRect->gameObject().activeSelf());
    EXPECT_TRUE(NextUsable());
    // Red is the back colour a fresh design starts with; nothing here has touched it.
    EXPECT_EQ(rig.FaceColor(1), Vec(Color::Red())) << "the other face keeps its colour";
}

TEST_F(CreateWizard, CancellingThePickerChangesNothing) {
    rig.Next();
    rig.TapColor(front(), Color::Green());
    rig.Tap(rig.OptionAt(front(), 0));
    // Moves the picker away from its opening colour, so that cancelling has something to discard.
    rig.Click("ColorPicker");
    rig.Click("ColorClose");
    rig.tw.Step();
    EXPECT_EQ(rig.FaceColor(0), Vec(Color::Green()));
    EXPECT_EQ(rig.Temp().FrontColor, Color::Green());
    EXPECT_FALSE(front().PickerOpen());
    EXPECT_TRUE(NextUsable());
}

TEST_F(CreateWizard, TheBackStepsPickerOptionOpensItsOwnOverlayAndRandomIsBright) {
    rig.Next();
    rig.Next();
    ASSERT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectColorBack"});
    // The first option asks for the picker, the ones after it send a colour of their own; both
    // names belong to the back face.
    EXPECT_EQ(rig.OptionAt(back(), 0)->_notification, "Temp.Set.Color.Back.Multi");
    EXPECT_EQ(rig.OptionAt(back(), 1)->_notification, "Back.Color");
    const glm::vec4 frontBefore = rig.FaceColor(0);
    // The colour is drawn at random, so one draw proves little. Each round opens the picker anew,
    // because the random button also closes it.
    for (int i = 0; i < 12; ++i) {
        rig.Tap(rig.OptionAt(back(), 0));
        ASSERT_TRUE(back().PickerOpen());
        EXPECT_FALSE(front().PickerOpen());
        rig.Click("RandomButton");
        rig.tw.Step();
        ASSERT_FALSE(back().PickerOpen());
        const glm::vec3 hsv = engine::ColorHsv::FromRgb(glm::vec3(rig.FaceColor(1)));
        EXPECT_NEAR(hsv.y, 1, 1e-4) << "fully saturated";
        // The brightness is at least half, less a little for rounding: (0.5, 0, 0) has saturation
        // 1 and value 0.5 and passes, (0.4, 0, 0) does not. The hue is left free.
        EXPECT_GE(hsv.z, 0.5f - 1e-4f);
        EXPECT_EQ(rig.FaceColor(1).w, 1);
    }
    EXPECT_EQ(rig.FaceColor(0), frontBefore);
}

TEST_F(CreateWizard, TheBackKeyClosesAnOpenPickerBeforeItLeavesTheStep) {
    rig.Next();
    rig.TapColor(front(), Color::Cyan());
    rig.Tap(rig.OptionAt(front(), 0));
    rig.Click("ColorPicker");
    // The first press is used up by the overlay and leaves the step where it is; only the second
    // one goes back a step.
    rig.BackKey();
    rig.Settle();
    EXPECT_FALSE(front().PickerOpen());
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectColorFront"});
    EXPECT_EQ(rig.FaceColor(0), Vec(Color::Cyan())) << "closing sends no colour";
    rig.BackKey();
    rig.Settle();
    EXPECT_EQ(rig.ActiveSteps(), std::vector<std::string>{"SelectShape"});
}

TEST_F(CreateWizard, APickerAskedForOffItsStepOpensNothing) {
    // On the shape step, and on home after leaving the wizard.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A new capture each round, so the message logged on the shape step cannot satisfy the
        // check made on home.
        testing_support::LogCapture log;
        // Sent directly, since the options that ask for a picker belong to the colour steps and
        // cannot be tapped here.
        rig.Run(R"({"cmd":"notify","name":"Temp.Set.Color.Front.Multi","data":[""]})");
        rig.Run(R"({"cmd":"notify","name":"Temp.Set.Color.Back.Multi","data":[""]})");
        rig.tw.Step();
        EXPECT_FALSE(front().PickerOpen());
        EXPECT_FALSE(back().PickerOpen());
        EXPECT_FALSE(rig.Active("ColorPicker"));
        EXPECT_TRUE(log.Contains("is not shown; no picker"));
        if (i == 0) {
            // An open picker takes the next button out of use, so a refused one has to leave the
            // header as it was. Going back from here leads to home for the second round.
            EXPECT_TRUE(rig.header()._backButton->interactable());
            rig.Back();
        }
    }
    EXPECT_EQ(rig.ActiveScreens(), std::vector<std::string>{"HomePanel"});
    EXPECT_TRUE(rig.header()._settingsButton->interactable());
}

TEST_F(CreateWizard, TheOverlaysTitleIsFixedAndItsRandomLabelLocalised) {
    rig.Next();
    rig.Tap(rig.OptionAt(front(), 0));
    auto query = [&](const char* name) {
        // Searched from the front step downwards, so that a part of the same name elsewhere in the
        // scene is not taken instead.
        engine::GameObject* part = engine::ObjectSearch::Find(front().gameObject(), name);
        EXPECT_TRUE(part) << name;
        // A missing part yields an empty JSON value, whose "text" equals neither label, so the
        // test fails without dereferencing null.
        return part ? rig.Run(R"({"cmd":"query","path":")" + ObjectPaths::PathOf(*part) + R"("})") : nlohmann::ordered_json{};
    };
    EXPECT_EQ(query("Title")["text"], "Select a color for your putty");
    EXPECT_EQ(query("Random")["text"], "Random");
}

// Names are kept as typed, up to the dialog's limit, and name no file.
TEST_F(CreateWizard, ANameIsStoredAsTypedUpToTheLimitAndNeverUsedAsAPath) {
    struct Case {
        std::string typed, stored;
    };
    // Twenty characters over the limit, each of one byte, so that cutting the string by bytes
    // gives exactly the part expected to be kept.
    const std::string longName(CreateScreen::kNameLimit + 20, 'n');
    const std::vector<Case> cases = {
        {"../../Prev_0.jpg", "../../Prev_0.jpg"},
        {"/tmp/x\\y:*?", "/tmp/x\\y:*?"},
        {"تصميمي الأول", "تصميمي الأول"},
        {longName, longName.substr(0, CreateScreen::kNameLimit)},
    };
    const std::filesystem::path data = rig.tw.dataDir();
    // All cases share one rig and one device store, so the list must grow by one design each
    // round.
    std::size_t made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        if (made > 0) {
            // Leaving play lands on the profile, whose bar opens the wizard again.
            rig.Click("BackButton 2");
            rig.Settle();
            rig.Click("Create");
            rig.Settle();
        }
        ChooseAll("", Color::Red(), Color::Blue(), "");
        ASSERT_TRUE(rig.Active("FinishPanel"));
        EXPECT_EQ(rig.TypeName(c.typed), c.stored);
        rig.Click("CloseButton");
        rig.Settle();
        ++made;
        const std::vector<SequinJsonOwnResponse> stored = rig.Stored();
        ASSERT_EQ(stored.size(), made);
        // The newest design comes first in the stored list.
        EXPECT_EQ(stored.front().Name, c.stored);
    }
    // Where the first name would lead if it were joined to the data directory; the line after
    // looks one level up as well.
    EXPECT_FALSE(std::filesystem::exists(data / ".." / ".." / "Prev_0.jpg"));
    EXPECT_FALSE(std::filesystem::exists(data.parent_path() / "Prev_0.jpg"));
    // The second name contains "tmp", so a file named after it would be found. Only file names are
    // looked at, as the data directory's own path may contain the word.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
        EXPECT_EQ(entry.path().filename().string().find("tmp"), std::string::npos) << entry.path();
}
