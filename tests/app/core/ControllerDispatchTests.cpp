// The controller's dispatch: each notification of the vocabulary does what its branch says,
// ignored names change nothing, and missing or wrong-typed data stop a branch without effect.
#include "app/base/SequinNotifications.h"
#include "app/records/SequinJsonOwnResponse.h"
#include "app/surface/ColorizeGrid.h"
#include "app/surface/TempMaskSequin.h"
#include "engine/core/Log.h"
#include "tests/app/surface/SurfaceRig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace surface_test {
namespace {

using N = SequinNotifications;

// Materials hold their colour as a glm::vec4 and designs as a Color; this converts the expected
// value so that the two can be compared exactly.
glm::vec4 V(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// An editing surface with a shape, pictures on both faces and a background: a scene in which
// any stray change would show.
void Dress(SurfaceRig& rig) {
    // The edited design is reset before its surface is built, so what Dress adds afterwards is the
    // whole difference from a fresh design.
    rig.model.ResetTempSequin();
    rig.controller.CreateTempSequin();
    rig.Step(2);
    rig.controller.TempMaskIt("Heart");
    rig.controller.SetFrontImage("Smile");
    rig.controller.SetBackImage("Wink");
    // Comes last because it settles the recorded background: whatever the earlier calls left
    // there, the edited design now says "1Night".
    rig.Notify(N::SetTempBackground, {std::string("1Night")});
}

struct FaceColorCase {
    const char* name;
    bool front;
};
class FaceColorNotification : public testing::TestWithParam<FaceColorCase> {};

// The expected design is a copy taken before the notification with one field replaced. Comparing
// whole designs therefore also catches a branch that writes the other face's colour or any further
// field.
TEST_P(FaceColorNotification, ChangesTheColourAndTheEditedDesignAndKeepsThePicture) {
    const FaceColorCase c = GetParam();
    SurfaceRig rig;
    Dress(rig);
    engine::Material& face = c.front ? rig.front() : rig.back();
    engine::Material& other = c.front ? rig.back() : rig.front();
    const auto picture = face.mainTexture();
    const glm::vec4 otherColor = other.color;
    const SequinJson before = rig.model.GetCreateSequin();
    // Colours travel as text in a std::string. A Color object in the data is not accepted, as the
    // WrongData cases show.
    rig.Notify(c.name, {SurfaceRig::ColorText(Color::Green())});
    EXPECT_EQ(face.color, V(Color::Green()));
    EXPECT_EQ(face.mainTexture(), picture);
    EXPECT_EQ(other.color, otherColor);
    // Besides the face and the design, the controller's own current colour takes the new value,
    // whichever face was named.
    EXPECT_EQ(rig.controller.color, Color::Green());
    SequinJson expected = before;
    (c.front ? expected.FrontColor : expected.BackColor) = Color::Green();
    EXPECT_EQ(rig.model.GetCreateSequin(), expected);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceColorNotification,
                         testing::Values(FaceColorCase{N::SetTempFrontColor, true},
                                         FaceColorCase{N::SetTempBackColor, false}),
                         [](const testing::TestParamInfo<FaceColorCase>& p) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names and wants them unique within the suite.
                             return std::string(p.param.front ? "Front" : "Back");
                         });

class UnreadableColour : public testing::TestWithParam<const char*> {};

// Each name gets a fresh, dressed rig, so a change made by the first notification cannot leak into
// the check of the second.
TEST_P(UnreadableColour, ChangesNothing) {
    for (const char* name : {N::SetTempFrontColor, N::SetTempBackColor}) {
        SurfaceRig rig;
        Dress(rig);
        // None of the texts stands for cyan, so a controller colour overwritten from a half-read
        // text would not match it by chance.
        rig.controller.color = Color::Cyan();
        const SceneState before = rig.State();
        rig.Notify(name, {std::string(GetParam())});
        EXPECT_EQ(rig.State(), before) << name;
    }
}

// Being valid JSON is not enough. The array, the number and the quoted string all parse but are
// not objects; the object that breaks off after its first field does not parse at all.
INSTANTIATE_TEST_SUITE_P(Texts, UnreadableColour,
                         testing::Values("", "red", "[1, 0, 0, 1]", "\"{\\\"r\\\":1}\"", "{\"r\":1,", "12"));

// The two faces differ in one thing: the back picture's name becomes the edited design's
// background, the front picture is not recorded.
struct FaceImageCase {
    const char* name;
    bool front;
    // True where the picture's name must appear as Background in the edited design; otherwise the
    // design must stay exactly as it was.
    bool recordsBackground;
};
class FaceImageNotification : public testing::TestWithParam<FaceImageCase> {};

// Runs in two stages on one rig: an empty name must leave the whole scene as it is, then a real
// name must change the picture of one face.
TEST_P(FaceImageNotification, SetsThePictureKeepsTheColoursAndRecordsOnlyTheBack) {
    const FaceImageCase c = GetParam();
    SurfaceRig rig;
    Dress(rig);
    // Two different colours, so that a face reset to a default or given the other face's colour
    // would be noticed.
    rig.controller.SetFrontColor(Color::Green());
    rig.controller.SetBackColor(Color::Magenta());
    const SceneState before = rig.State();
    // An empty name does not mean "no picture": the pictures put on by Dress stay.
    rig.Notify(c.name, {std::string()});
    EXPECT_EQ(rig.State(), before);

    engine::Material& face = c.front ? rig.front() : rig.back();
    engine::Material& other = c.front ? rig.back() : rig.front();
    const auto otherPicture = other.mainTexture();
    rig.Notify(c.name, {std::string("Wink")});
    // The name is looked up in the registry, where "Wink" is entry 1. Dress already gave the back
    // that picture, so in the back case the visible change is Background going from "1Night" to
    // "Wink".
    EXPECT_EQ(face.mainTexture(), rig.registry.SequinImages[1]);
    EXPECT_EQ(other.mainTexture(), otherPicture);
    EXPECT_EQ(rig.front().color, V(Color::Green()));
    EXPECT_EQ(rig.back().color, V(Color::Magenta()));
    SequinJson expected = before.edited;
    if (c.recordsBackground) expected.Background = "Wink";
    EXPECT_EQ(rig.model.GetCreateSequin(), expected);
}

INSTANTIATE_TEST_SUITE_P(Faces, FaceImageNotification,
                         testing::Values(FaceImageCase{N::SetTempFrontImage, true, false},
                                         FaceImageCase{N::SetTempBackImage, false, true}),
                         [](const testing::TestParamInfo<FaceImageCase>& p) {
                             return std::string(p.param.front ? "Front" : "Back");
                         });

TEST(ControllerDispatch, ResetAfterStrokesFlattensEverySequin) {
    SurfaceRig rig;
    rig.Notify(N::CreateSequin);
    rig.Step(2);  // culled, fingers on, fingers started
    // Two fingers stroke in opposite directions at different heights, so the reset has to undo
    // turns from separate strokes.
    rig.tw.Stroke(0, {60, 480}, {480, 480}, 12);
    rig.tw.Stroke(1, {480, 300}, {60, 300}, 12);
    std::size_t turned = 0;
    for (const auto& s : rig.surface()->children()) turned += s->transform().eulerAngles() != glm::vec3(0) ? 1 : 0;
    // Guards the loop below: if the strokes had turned nothing, checking for zero angles would
    // prove nothing. ASSERT ends the test there.
    ASSERT_GT(turned, 10u);
    rig.Notify(N::ResetSequin);
    for (const auto& s : rig.surface()->children()) EXPECT_EQ(s->transform().eulerAngles(), glm::vec3(0));
}

// One capture spans both notifications, so they carry different names: "Heart" is sent with
// tracing off and "Star" with it on.
TEST(ControllerDispatch, CutoutNameIsTracedOnlyWhileDebugTracingIsOn) {
    SurfaceRig rig;
    testing_support::LogCapture log;
    rig.Notify(N::SetTempCutout, {std::string("Heart")});
    EXPECT_FALSE(log.Contains("Heart"));
    engine::Log::SetDebugEnabled(true);
    rig.Notify(N::SetTempCutout, {std::string("Star")});
    // The switch is static and outlives the test, so it is turned off again before the last check.
    engine::Log::SetDebugEnabled(false);
    EXPECT_TRUE(log.Contains("Star"));
}

TEST(ControllerDispatch, ResetWithoutASurfaceDoesNothing) {
    SurfaceRig rig;
    rig.Notify(N::ResetSequin);
    EXPECT_EQ(rig.surface(), nullptr);
}

// The type of the first value picks the design: no data gives the default, which has no
// ColorizeGrid, while a design or an own-design response brings its colour. The three are sent to
// one rig, so each new surface also replaces the one before it.
TEST(ControllerDispatch, CreateSequinBuildsTheDefaultTheGivenOrTheOwnDesign) {
    SurfaceRig rig;
    rig.Notify(N::CreateSequin);
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_EQ(rig.surface()->GetComponent<ColorizeGrid>(), nullptr);

    rig.Notify(N::CreateSequin, {SurfaceRig::Design(Color::Green(), "", "Star")});
    ASSERT_NE(rig.surface()->GetComponent<ColorizeGrid>(), nullptr);
    EXPECT_EQ(rig.front().color, V(Color::Green()));

    SequinJsonOwnResponse own;
    own.FrontColor = Color::Cyan();
    own._id = "abc";
    rig.Notify(N::CreateSequin, {own});
    EXPECT_EQ(rig.front().color, V(Color::Cyan()));
    // Replaced surfaces leave the world with the next frame, so the objects are counted after a
    // step.
    rig.Step();
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
}

TEST(ControllerDispatch, EditingSurfaceShapesBackgroundAndRemoval) {
    SurfaceRig rig;
    rig.model.ResetTempSequin();
    rig.Notify(N::CreateTempSequin);
    ASSERT_NE(rig.surface(), nullptr);
    EXPECT_EQ(rig.surface()->name(), "TempSequinSurface");
    // childCount includes switched-off sequins, which makes it the fixed total to compare the
    // active ones with. A cutout hides sequins without removing them.
    const std::size_t total = rig.surface()->childCount();

    rig.Notify(N::SetTempCutout, {std::string("Heart")});
    EXPECT_LT(rig.ActiveSequins(), total);
    EXPECT_EQ(rig.model.GetCreateSequin().CutoutImage, "Heart");
    // For the cutout an empty name is a valid order, unlike for the face pictures: it shows all
    // sequins again and clears the recorded shape.
    rig.Notify(N::SetTempCutout, {std::string()});
    EXPECT_EQ(rig.ActiveSequins(), total);
    EXPECT_EQ(rig.model.GetCreateSequin().CutoutImage, "");

    // The plane is hidden first to show that choosing a background also brings it back, without a
    // separate ShowBackGround.
    rig.Notify(N::ShowBackGround, {false});
    EXPECT_FALSE(rig.planeActive());
    rig.Notify(N::SetTempBackground, {std::string("1Night")});
    EXPECT_TRUE(rig.planeActive());
    EXPECT_EQ(rig.plane().mainTexture(), rig.registry.BackgroundTextures[1]);
    EXPECT_EQ(rig.model.GetCreateSequin().Background, "1Night");
    rig.Notify(N::ShowBackGround, {false});
    EXPECT_FALSE(rig.planeActive());
    rig.Notify(N::ShowBackGround, {true});
    EXPECT_TRUE(rig.planeActive());

    rig.Notify(N::DestroyCurrentSequin);
    // The controller lets go of the surface at once, while the object itself is gone only after
    // the next step.
    EXPECT_EQ(rig.surface(), nullptr);
    rig.Step();
    EXPECT_EQ(rig.SurfaceObjects(), 0u);
}

struct Sent {
    const char* name;
    NotifyData data;
};
// GoogleTest finds this through the parameter's namespace and uses it in failure messages. The
// values are type-erased and cannot be printed, so their number has to do.
void PrintTo(const Sent& s, std::ostream* os) { *os << s.name << " with " << s.data.size() << " values"; }

// Shared by two value sets: names that are ignored whatever they carry, and known names with data
// they cannot use.
class LeavesSceneAlone : public testing::TestWithParam<Sent> {};

TEST_P(LeavesSceneAlone, NothingChanges) {
    SurfaceRig rig;
    Dress(rig);
    rig.controller.color = Color::Yellow();
    const SceneState before = rig.State();
    rig.Notify(GetParam().name, GetParam().data);
    EXPECT_EQ(rig.State(), before);
    // A surface built by mistake would still be there after a frame, when removed ones have gone,
    // and would make the count 2.
    rig.Step();
    EXPECT_EQ(rig.SurfaceObjects(), 1u);
}

// A readable colour on purpose: the names that carry it must be ignored for their name, not
// because the text fails to parse.
const std::string kWhiteText = SurfaceRig::ColorText({1, 1, 1, 1});

// The data here is well formed where there is any, so nothing but the name can be the reason. The
// lower-case "front.color" comes with a readable colour and still must match no branch.
INSTANTIATE_TEST_SUITE_P(
    IgnoredNames, LeavesSceneAlone,
    testing::Values(Sent{N::EditModeSequin, {true}}, Sent{N::EditModeSequin, {false}},
                    Sent{N::SetTempColor, {kWhiteText}}, Sent{N::AddToFavorite, {}}, Sent{N::CreateCroissant, {}},
                    Sent{N::ResetOriginalImage, {}}, Sent{N::SetTempShapes, {}},
                    Sent{N::SetTempSprinklesType, {std::string("Dots")}}, Sent{N::SetTempSprinklesMulti, {true}},
                    Sent{N::SetTempSprinklesColor, {kWhiteText}}, Sent{N::SetTempSprinklesID, {}},
                    Sent{N::ClickOnSpecificCategory, {std::string("shapes_Heart"), false}},
                    Sent{"front.color", {kWhiteText}}, Sent{"Unknown.Name", {}},
                    // Branches whose features come later: present, and harmless for now.
                    Sent{N::ChangeLanguage, {std::string("Arabic")}}, Sent{N::PickfromGalleryFront, {}},
                    Sent{N::PickfromGalleryBack, {}}, Sent{N::TakeShot, {}},
                    Sent{N::SetTempColorFrontMulti, {std::string()}}, Sent{N::SetTempColorBackMulti, {}}));

// Types must match exactly. The integer 0 and the text "false" are no bool, and a readable colour
// in a plain character pointer is no std::string. For CreateSequin an unusable value is also not
// the same as no value: it must not fall back to building the default design.
INSTANTIATE_TEST_SUITE_P(
    WrongData, LeavesSceneAlone,
    testing::Values(Sent{N::CreateSequin, {std::string("Heart")}}, Sent{N::CreateSequin, {3}},
                    Sent{N::CreateSequin, {std::any()}}, Sent{N::ShowBackGround, {}},
                    Sent{N::ShowBackGround, {std::string("false")}}, Sent{N::ShowBackGround, {0}},
                    Sent{N::SetTempFrontColor, {}}, Sent{N::SetTempFrontColor, {true}},
                    Sent{N::SetTempFrontColor, {"{\"r\":1,\"g\":0,\"b\":0,\"a\":1}"}},
                    Sent{N::SetTempBackColor, {Color::Red()}}, Sent{N::SetTempFrontImage, {}},
                    Sent{N::SetTempFrontImage, {5}}, Sent{N::SetTempBackImage, {false}},
                    Sent{N::SetTempBackground, {}}, Sent{N::SetTempBackground, {true}},
                    Sent{N::SetTempCutout, {}}, Sent{N::SetTempCutout, {42}}));

}  // namespace
}  // namespace surface_test
