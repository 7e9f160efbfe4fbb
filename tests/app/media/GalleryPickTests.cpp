// Pictures for the faces in the app's scene: the access question before the first pick, the
// desktop picker's list of a folder, what a pick puts on the faces and records in the design
// being created, cancelling and refusing, a folder that is not there, and files dropped on the
// window during the create wizard's steps.
#include "app/core/SequinController.h"
#include "app/media/GalleryPanel.h"
#include "app/model/WModel.h"
#include "app/surface/GalleryPictures.h"
#include "engine/core/ObjectSearch.h"
#include "engine/render/JpegEncoder.h"
#include "engine/render/Material.h"
#include "engine/render/PngCodec.h"
#include "tests/app/ui/shell/ShellRig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Drives the picture picker and window drops through the whole app scene, then reads the outcome
// from the face materials, the dialogs on screen and the design being created. GalleryRig writes a
// folder of known pictures, starts the app on it and opens the editing surface; DropRig goes on
// from there into the create wizard. A test acts by notification, click, back key or dropped file
// and lets the shell settle before it looks at panels or faces. The pictures are told apart by
// width: the photo arrives 1024 wide, the PNG keeps its 64.
engine::Texture Plain(int w, int h, engine::Color32 c) { return engine::Texture(w, h, c); }

// The function returns void because ASSERT_TRUE needs that. A failed encoding ends only this
// function, and the calling test runs on without the file. JPEG is lossy, so colours read back
// later need a margin.
void WriteJpeg(const fs::path& file, const engine::Texture& t) {
    const auto bytes = engine::JpegEncoder::Encode(t, 85);
    ASSERT_TRUE(bytes);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                               static_cast<std::streamsize>(bytes->size()));
}

struct GalleryRig {
    // With accessGiven the stored answer is in place before the app starts, as if given in an
    // earlier run. An empty folderOverride means the rig's own folder.
    explicit GalleryRig(bool accessGiven = false, std::string folderOverride = {})
        : shell({.overrides = {"model.LandingPageSequinName=",
                               "gallery.folder=" + (folderOverride.empty() ? pictures.path().string() : folderOverride)},
                 .stored = [accessGiven](engine::PlayerPrefs& prefs) {
                     // Without access the key is left out instead of stored as 0, as on a first
                     // start.
                     if (accessGiven) prefs.SetInt(GalleryPanel::kAccessKey, 1);
                 }}) {
        // "b" sorts after "a": the photo is listed first.
        WriteJpeg(pictures / "a photo.jpg", Plain(4000, 3000, {200, 30, 30, 255}));
        // EXPECT and not ASSERT, since GoogleTest's fatal checks return from the function and
        // cannot be used in a constructor.
        EXPECT_TRUE(engine::PngCodec::Save(Plain(64, 48, {20, 200, 40, 255}), (pictures / "b.png").string()));
        // Has to stay out of the picker's list, and serves the drop tests as a file of the wrong
        // kind.
        std::ofstream(pictures / "notes.txt") << "not offered";
        shell.StartUp();
        // The create wizard's editing surface.
        shell.Run(R"({"cmd":"notify","name":"Create.TrempSequin"})");
        // The design being created starts blank, so a picture name found in it later comes from
        // the test's own action.
        shell.scene.rmodel->ResetTempSequin();
        shell.tw.Step();
    }

    // The name is pasted into the JSON as it is, so it must not contain quotes or backslashes. In
    // the answer, "held" tells whether the notification is waiting for the access question.
    nlohmann::ordered_json Notify(const std::string& name) {
        return shell.Run(R"({"cmd":"notify","name":")" + name + R"("})");
    }
    // Face 0 is the front and 1 the back. The reference is to the live material, so a test that
    // compares before and after must copy the colour or the texture pointer first.
    engine::Material& Face(int i) { return *shell.scene.wmodel->FrontBackMats[i]; }
    // An unchecked cast: it relies on the scene having put a GalleryPanel in this field.
    GalleryPanel& panel() { return *static_cast<GalleryPanel*>(shell.scene.app->gallery); }
    // Entries already marked for destruction can still hang under the holder, so they are left
    // out, as are children of other names.
    int Listed() {
        int n = 0;
        for (const auto& child : engine::ObjectSearch::Find(panel().gameObject(), "Holder")->children())
            if (!child->IsDestroyPending() && child->name() == "GalleryPicture") ++n;
        return n;
    }
    std::string DialogTitle() { return shell.Query("TitleText")["text"]; }
    // The file is only queued at first; the step lets a frame take it up, and settling gives a
    // dialog time to open.
    void DropFile(const fs::path& file) {
        shell.tw.input().QueueDroppedFile(file.string());
        shell.tw.Step();
        shell.Settle();
    }

    // The folder must stay declared before the shell. Members are built in this order, and the
    // shell's settings need the folder's path; they are destroyed in reverse, so the app is gone
    // before its pictures are.
    platform_tests::TempFolder pictures;
    shell_test::ShellRig shell;
};

TEST(GalleryAccess, TheQuestionComesBeforeTheFirstPickAndItsButtonDelivers) {
    GalleryRig rig;
    const auto answer = rig.Notify("Front.FromGallery");
    EXPECT_EQ(answer["handled"], true);
    // Handled and held together: the notification was accepted but is kept back until the question
    // is answered.
    EXPECT_EQ(answer["held"], true);
    rig.shell.Settle();
    EXPECT_TRUE(rig.shell.Active("DynamicPanel"));
    EXPECT_EQ(rig.DialogTitle(), "Photo Access");
    EXPECT_FALSE(rig.shell.Active("GalleryPanel")) << "nothing is delivered before the answer";
    EXPECT_FALSE(rig.panel().IsBusy());

    rig.shell.Click("OKButton");
    rig.shell.Settle();
    // Nothing is held any more, and the open panel below shows that the notification was delivered
    // and not dropped.
    EXPECT_EQ(rig.shell.scene.app->heldNotificationCount(), 0u);
    EXPECT_TRUE(rig.shell.Active("GalleryPanel"));
    EXPECT_TRUE(rig.panel().IsBusy());
    // The picker's own question, before anything of the folder is shown.
    EXPECT_TRUE(rig.shell.Active("GalleryQuestion"));
    EXPECT_FALSE(rig.shell.Active("GalleryList"));

    rig.shell.Click("GalleryAllowButton");
    rig.shell.Settle();
    // The answer is stored as a preference, the same one the rig sets to begin with access.
    EXPECT_EQ(rig.shell.tw.services().prefs().GetInt(GalleryPanel::kAccessKey, 0), 1);
    EXPECT_TRUE(rig.shell.Active("GalleryList"));
    EXPECT_EQ(rig.Listed(), 2) << "the JPEG and the PNG, not the text file";
}

TEST(GalleryAccess, ClosingTheQuestionDeliversNothing) {
    GalleryRig rig;
    rig.Notify("Back.FromGallery");
    rig.shell.Settle();
    rig.shell.Click("CloseButton");
    rig.shell.Settle();
    // Closing the question discards the held notification, so it cannot be delivered by a later
    // answer.
    EXPECT_EQ(rig.shell.scene.app->heldNotificationCount(), 0u);
    EXPECT_FALSE(rig.shell.Active("GalleryPanel"));
    // Still without access: the next one asks again.
    EXPECT_EQ(rig.Notify("Back.FromGallery")["held"], true);
}

TEST(GalleryAccess, WithAccessThePickerOpensAtOnceOnTheList) {
    GalleryRig rig(true);
    EXPECT_EQ(rig.Notify("Front.FromGallery")["held"], false);
    rig.shell.Settle();
    // With access stored, neither the app's question nor the picker's own comes before the list.
    EXPECT_FALSE(rig.shell.Active("DynamicPanel"));
    EXPECT_TRUE(rig.shell.Active("GalleryList"));
    EXPECT_EQ(rig.Listed(), 2);
}

// A 4000 × 3000 photo comes in at 1024 on its longer side, untinted on every sequin's front,
// and is kept for the design being created, which shows it again when it is played.
TEST(GalleryPick, APhotoGoesOnTheFrontAtMost1024AndIsRecordedInTheDesign) {
    GalleryRig rig(true);
    const auto backBefore = rig.Face(1).mainTexture();
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    // Both entries of the list have this name; the click is meant for the first, which is the
    // photo.
    rig.shell.Click("GalleryPicture");
    rig.shell.Settle();
    EXPECT_FALSE(rig.panel().IsBusy());
    EXPECT_FALSE(rig.shell.Active("GalleryPanel"));
    const auto front = rig.Face(0).mainTexture();
    ASSERT_TRUE(front);
    // The longer side sets the scale: 1024 / 4000 = 0.256, and 3000 × 0.256 = 768, so the
    // proportions are kept.
    EXPECT_EQ(front->width(), 1024);
    EXPECT_EQ(front->height(), 768);
    // White multiplies the picture by one, so a colour chosen earlier does not tint it.
    EXPECT_EQ(rig.Face(0).color, glm::vec4(1));
    EXPECT_EQ(rig.Face(1).mainTexture(), backBefore);

    const SequinJson design = rig.shell.scene.rmodel->GetCreateSequin();
    EXPECT_EQ(design.FrontImage, "/Gallery_0.jpg");
    // The recorded name starts with a slash, which is left out here: joining a path that starts at
    // the root would replace the data folder instead of extending it.
    EXPECT_TRUE(fs::exists(rig.shell.tw.dataDir() / "Gallery_0.jpg"));
    // Plays the design as recorded, which carries the picture only by its name.
    rig.shell.scene.controller->CreateSequin(&design);
    const auto replayed = rig.Face(0).mainTexture();
    ASSERT_TRUE(replayed);
    EXPECT_EQ(replayed->width(), 1024);
    EXPECT_EQ(replayed->height(), 768);
    // The middle pixel of 1024 × 768. The photo was painted with red 200, and the bound of 150
    // leaves room for what JPEG compression changes.
    EXPECT_GT(replayed->GetPixel(512, 384).r, 150);
}

// A sequin image chosen afterwards takes the picture's place on that face, and in the design.
TEST(GalleryPick, ASequinImageOnTheFaceReplacesTheRecordedPicture) {
    GalleryRig rig(true);
    rig.Notify("Back.FromGallery");
    rig.shell.Settle();
    rig.shell.Click("GalleryPicture");
    rig.shell.Settle();
    ASSERT_EQ(rig.shell.scene.rmodel->GetCreateSequin().BackImage, "/Gallery_0.jpg");
    rig.shell.Run(R"({"cmd":"notify","name":"Back.Image","data":["Cherry"]})");
    // A face has one source in the design: choosing the image clears the picture's name, and the
    // image's own name goes into Background.
    EXPECT_TRUE(rig.shell.scene.rmodel->GetCreateSequin().BackImage.empty());
    EXPECT_EQ(rig.shell.scene.rmodel->GetCreateSequin().Background, "Cherry");
}

TEST(GalleryPick, CancellingLeavesTheFacesAsTheyWere) {
    GalleryRig rig(true);
    const glm::vec4 colour = rig.Face(0).color;
    // Textures are compared by pointer, so even an identical picture loaded anew would count as a
    // change.
    const auto picture = rig.Face(0).mainTexture();
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    rig.shell.Click("GalleryCancelButton");
    rig.shell.Settle();
    EXPECT_FALSE(rig.panel().IsBusy());
    EXPECT_EQ(rig.Face(0).color, colour);
    EXPECT_EQ(rig.Face(0).mainTexture(), picture);
    EXPECT_TRUE(rig.shell.scene.rmodel->GetCreateSequin().FrontImage.empty());
}

TEST(GalleryPick, TheBackKeyCancelsLikeTheButton) {
    GalleryRig rig(true);
    const auto picture = rig.Face(1).mainTexture();
    rig.Notify("Back.FromGallery");
    rig.shell.Settle();
    rig.shell.BackKey();
    rig.shell.Settle();
    EXPECT_FALSE(rig.panel().IsBusy());
    EXPECT_FALSE(rig.shell.Active("GalleryPanel"));
    EXPECT_EQ(rig.Face(1).mainTexture(), picture);
}

// While the picker is open a second gallery notification is dropped: the pick still goes to
// the face that was asked for first.
TEST(GalleryPick, ANotificationWhileThePickerIsOpenIsDropped) {
    GalleryRig rig(true);
    rig.Notify("Back.FromGallery");
    rig.shell.Settle();
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    // Taken after the second notification has settled, so the comparison below covers the pick
    // alone.
    const auto front = rig.Face(0).mainTexture();
    rig.shell.Click("GalleryPicture");
    rig.shell.Settle();
    EXPECT_EQ(rig.Face(0).mainTexture(), front);
    ASSERT_TRUE(rig.Face(1).mainTexture());
    // The width identifies the photo, which shows that the pick reached the back, the face asked
    // for first.
    EXPECT_EQ(rig.Face(1).mainTexture()->width(), 1024);
    EXPECT_EQ(rig.shell.scene.rmodel->GetCreateSequin().BackImage, "/Gallery_0.jpg");
}

TEST(GalleryPick, RefusingAccessPicksNothingAndAsksAgainNextTime) {
    GalleryRig rig;
    const auto picture = rig.Face(0).mainTexture();
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    // Two questions follow each other: this button answers the app's, and the deny button below
    // refuses the picker's own. Only the second answer decides about access, so the next
    // notification is held again.
    rig.shell.Click("OKButton");
    rig.shell.Settle();
    rig.shell.Click("GalleryDenyButton");
    rig.shell.Settle();
    EXPECT_FALSE(rig.panel().IsBusy());
    EXPECT_EQ(rig.Face(0).mainTexture(), picture);
    EXPECT_FALSE(rig.panel().HasAccess());
    EXPECT_EQ(rig.Notify("Front.FromGallery")["held"], true);
}

TEST(GalleryPick, AFolderThatIsNotThereListsNothingAndSaysSo) {
    GalleryRig rig(true, "/nonexistent/sequins-pictures");
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    EXPECT_EQ(rig.Listed(), 0);
    EXPECT_TRUE(rig.shell.Active("GalleryMessage"));
    EXPECT_EQ(rig.shell.Query("GalleryMessage")["text"], "The pictures folder cannot be opened.");
    // The message does not end the pick; the picker stays busy until it is cancelled.
    rig.shell.Click("GalleryCancelButton");
    rig.shell.Settle();
    EXPECT_FALSE(rig.panel().IsBusy());
}

TEST(GalleryPick, AnEmptyFolderSaysThereIsNothingToPick) {
    // Declared before the rig, so the folder outlives the app that lists it. The rig still writes
    // its sample pictures, but into its own folder.
    platform_tests::TempFolder empty;
    GalleryRig rig(true, empty.path().string());
    rig.Notify("Front.FromGallery");
    rig.shell.Settle();
    EXPECT_EQ(rig.Listed(), 0);
    EXPECT_EQ(rig.shell.Query("GalleryMessage")["text"], "There are no pictures in this folder.");
}

// The create wizard opened from the bottom bar and walked with the header's next button; the
// shape is a cut-out, so the background step comes after the back colour.
struct DropRig : GalleryRig {
    // The base rig has already started the app and reset the design when this body runs.
    DropRig() {
        shell.Click("Create");
        shell.Settle();
        shell.Run(R"({"cmd":"notify","name":"Sequin.Cutout","data":["Circle"]})");
    }
    // Forward from the current step to `shown`.
    void Step(const char* shown) {
        // Presses nothing if the step is already showing, so consecutive cases may name the same
        // step. Four presses are the limit, which ends the loop when the step lies behind or does
        // not exist.
        for (int i = 0; i < 4 && !shell.Active(shown); ++i) {
            shell.Click("NextButton");
            shell.Settle();
        }
        ASSERT_TRUE(shell.Active(shown)) << shown;
    }
};

TEST(PictureDropTests, ADroppedPictureGoesToTheFaceOfTheColourStep) {
    DropRig rig;
    rig.Step("SelectColorFront");
    rig.DropFile(rig.pictures / "a photo.jpg");
    ASSERT_TRUE(rig.Face(0).mainTexture());
    EXPECT_EQ(rig.Face(0).mainTexture()->width(), 1024);
    // This rig has no stored access, yet no question appears: a dropped file does not go through
    // the picker.
    EXPECT_FALSE(rig.shell.Active("DynamicPanel"));
    rig.Step("SelectColorBack");
    rig.DropFile(rig.pictures / "b.png");
    ASSERT_TRUE(rig.Face(1).mainTexture());
    // The limit of 1024 only shrinks; a picture 64 wide is not enlarged.
    EXPECT_EQ(rig.Face(1).mainTexture()->width(), 64);
    EXPECT_EQ(rig.Face(0).mainTexture()->width(), 1024);
    const SequinJson design = rig.shell.scene.rmodel->GetCreateSequin();
    EXPECT_EQ(design.FrontImage, "/Gallery_0.jpg");
    // The number goes up with each kept picture, and the PNG too is kept under a .jpg name.
    EXPECT_EQ(design.BackImage, "/Gallery_1.jpg");
}

TEST(PictureDropTests, WhatCannotGoOnAFaceIsToldAndChangesNothing) {
    DropRig rig;
    // The ending is right but the content is not, so the file has to be judged by its bytes. The
    // gone.png case below is the reverse: an acceptable name with no file behind it.
    std::ofstream(rig.pictures / "fake.jpg") << "words, not a picture";
    // In the wizard's order, as the rig only walks forward.
    const struct {
        const char* step;
        fs::path file;
        const char* message;
    } cases[] = {
        {"SelectShape", rig.pictures / "b.png", "Drop a picture while you choose the front or back color."},
        {"SelectColorFront", rig.pictures / "notes.txt", "This file is not a JPEG or PNG picture."},
        {"SelectColorFront", rig.pictures / "fake.jpg", "This file is not a JPEG or PNG picture."},
        {"SelectColorBack", rig.pictures / "gone.png", "This picture cannot be read."},
        {"SelectBackground", rig.pictures / "b.png", "Drop a picture while you choose the front or back color."},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so a change is pinned to the file that caused it.
        const auto front = rig.Face(0).mainTexture(), back = rig.Face(1).mainTexture();
        rig.Step(c.step);
        rig.DropFile(c.file);
        EXPECT_TRUE(rig.shell.Active("DynamicPanel")) << c.file;
        EXPECT_EQ(rig.shell.Query("InfoText")["text"], c.message) << c.file;
        EXPECT_EQ(rig.Face(0).mainTexture(), front) << c.file;
        EXPECT_EQ(rig.Face(1).mainTexture(), back) << c.file;
        // The dialog must be closed before the next case, which would otherwise find it still open
        // and pass its first check for the wrong reason.
        rig.shell.Click("OKButton");
        rig.shell.Settle();
    }
}

TEST(PictureDropTests, OutsideTheCreateScreenADropIsIgnored) {
    GalleryRig rig;
    // The editing surface is already there in this rig, so it is the closed create screen that
    // makes the drop count for nothing.
    ASSERT_FALSE(rig.shell.Active("CreatePanel"));
    const auto front = rig.Face(0).mainTexture();
    rig.DropFile(rig.pictures / "b.png");
    EXPECT_EQ(rig.Face(0).mainTexture(), front);
    EXPECT_FALSE(rig.shell.Active("DynamicPanel"));
}

TEST(GalleryPictureNames, OnlyKeptNamesAreReadFromTheDataFolder) {
    // An accepted name is a slash, "Gallery_", at least one digit and ".jpg". The refused ones
    // each break one part of that: no slash, no digits, another ending or another prefix, or steps
    // to a parent folder that would lead the path elsewhere.
    for (const char* name : {"/Gallery_0.jpg", "/Gallery_123.jpg"}) EXPECT_TRUE(GalleryPictures::IsKeptName(name)) << name;
    for (const char* name : {"Gallery_0.jpg", "/Gallery_.jpg", "/Gallery_1.png", "/Gallery_../x.jpg",
                             "/Gallery_1/../../x.jpg", "/Prev_0.jpg", "Heart"})
        EXPECT_FALSE(GalleryPictures::IsKeptName(name)) << name;
}

}  // namespace
