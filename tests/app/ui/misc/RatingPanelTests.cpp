// The rating dialog in the shell's scene, driven by object name, against the sequins-server
// program on loopback: fewer than five stars lead to the comment page with as many
// stars lit, and the comment reaches the server once, as typed; five stars open the store page
// and send nothing; a device the server does not know sends nothing; the comment field holds
// 500 characters of any script.
#include "app/ui/misc/RatingPanel.h"
#include "app/ui/misc/Star.h"
#include "engine/platform/http/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/sdl/text/TtfTextRasterizer.h"
#include "tests/app/ui/shell/ShellRig.h"
#include "tests/app/ui/home/ServerProcess.h"
#include "tests/support/ScriptableServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using shell_test::ShellOptions;
using shell_test::ShellRig;

namespace {

// Each test runs a whole scene against a server, opens the dialog, and clicks through it by object
// name, letting the scene settle between pages. What was sent is judged from outside, by the
// server's own list of ratings or its request count, and not from the panel's state. Start-up has
// to finish before the dialog is opened, because registering the device also uses the network and
// decides whether a rating may be sent. Waiting for a result means stepping frames in real time
// until the list has a row and no request is in flight.
constexpr const char* kGooglePlay = "https://play.google.com/store/apps/details?id=org.sequins.toy";

// One rating as the server's operator command lists it.
struct RatingRow {
    int rating = 0;
    std::string ratingGroup;
    std::string msg;
};

// "created<TAB>rating<TAB>group<TAB>msg" lines under a heading, the texts in JSON.
std::vector<RatingRow> ParseRatings(const std::string& listing) {
    // The first line is the heading and is dropped, so a listing without ratings gives an empty
    // vector. The texts are JSON, in which a tab or line break is escaped, so splitting at raw
    // tabs and lines cannot cut a comment apart. A row that ends in 3, "g" and "ok" becomes rating
    // 3, group g and message ok.
    std::vector<RatingRow> rows;
    std::istringstream lines(listing);
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string created, stars, group, msg;
        std::getline(fields, created, '\t');
        std::getline(fields, stars, '\t');
        std::getline(fields, group, '\t');
        std::getline(fields, msg);
        rows.push_back({std::stoi(stars), nlohmann::json::parse(group).get<std::string>(),
                        nlohmann::json::parse(msg).get<std::string>()});
    }
    return rows;
}

class RatingDialogTest : public ::testing::Test {
protected:
    // Installed once before the first scene of the suite is built.
    static void SetUpTestSuite() { ASSERT_TRUE(engine::TtfTextRasterizer::InstallDefault()); }

    // The scene against `baseUrl`, its start-up (which registers the device there) finished.
    void Start(const std::string& baseUrl) {
        ShellOptions options;
        // The bonus and the design of the day are turned off so that neither of their dialogs
        // comes up in front of the rating dialog.
        options.overrides = {"model.LandingPageSequinName=", "server.baseUrl=" + baseUrl,
                             "economy.hasBonusCoins=false", "economy.hasSequinOfTheDay=false"};
        rig = std::make_unique<ShellRig>(options);
        rig->StartUp();
        // Both conditions count: the app can report itself started while a request is still under
        // way, and such a request would disturb the later checks that nothing is being sent.
        ASSERT_TRUE(StepUntil([&] { return rig->scene.app->startedUp() && Quiet(); }));
    }
    void StartRegistered() {
        ASSERT_TRUE(server.Start()) << server.log();
        Start(server.baseUrl());
        ASSERT_EQ(rig->world().services().prefs().GetInt("Init", 0), 1) << "the start-up registered the device";
    }

    // Frames with a little real time, for at most 10 s: the server answers in real time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The condition is tested before a frame is stepped, so one that already holds costs no
        // time. The limit is on real time and not on frames, and running out of it returns false
        // for the caller to assert on.
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            rig->tw.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Covers requests still under way, not those already answered. Tests that expect nothing to be
    // sent therefore also look at the server's list or its request count.
    bool Quiet() { return rig->world().services().http().inFlight() == 0; }

    RatingPanel& panel() { return *rig->ui()._ratingPanel; }
    void Open() {
        rig->ui().InvokeOpenRate();
        rig->Settle();
        ASSERT_TRUE(rig->Active("RatePanel"));
    }
    // The flags come in row order, the first belonging to the leftmost count: a choice of three
    // gives true, true, true, false, false.
    static std::vector<bool> Lit(const std::vector<Star*>& row) {
        std::vector<bool> lit;
        for (const Star* star : row) lit.push_back(star->highlighted());
        return lit;
    }
    // Runs the server's command anew on each call, so a loop that polls it sees a rating as soon
    // as it is stored.
    std::vector<RatingRow> Ratings() { return ParseRatings(server.Output({"ratings"})); }
    // Dumping the text as JSON escapes its quotes and backslashes, which would otherwise break the
    // command around it. The text is typed without being submitted, so the button remains the one
    // thing that sends it.
    void Type(const std::string& text) {
        rig->Run(R"({"cmd":"type","name":"InputField","text":)" + nlohmann::json(text).dump() + R"(,"submit":false})");
    }

    // Declared before the rig and so destroyed after it: the server outlives the scene that talks
    // to it.
    home_test::ServerProcess server;
    std::unique_ptr<ShellRig> rig;
};

TEST_F(RatingDialogTest, ThreeStarsShowTheCommentPageWithThreeLitStarsAndSubmittingSendsOnce) {
    StartRegistered();
    Open();
    EXPECT_FALSE(rig->Query("SubmitStars")["interactable"].get<bool>()) << "no star chosen yet";
    EXPECT_FALSE(rig->Active("PanelUnderRate"));

    rig->Click("Star 3");
    EXPECT_EQ(Lit(panel()._stars), (std::vector<bool>{true, true, true, false, false}));
    rig->Click("SubmitStars");
    rig->Settle();
    EXPECT_TRUE(rig->Active("PanelUnderRate"));
    // The dialog object itself stays active behind the comment page; just its first child is
    // switched off.
    EXPECT_FALSE(rig->world().Find("RatePanel")->GetChild(0)->activeSelf()) << "the first page closed";
    EXPECT_EQ(Lit(panel()._starsRated), (std::vector<bool>{true, true, true, false, false}));

    // Quotes, a backslash and letters of two bytes in two scripts have to survive the request, the
    // server's storage and the listing unchanged.
    const std::string comment = "Tr\xC3\xA8s \"bien\", \\ \xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 !";
    Type(comment);
    rig->Click("SubmitButton");
    // A second tap while the dialog shrinks.
    rig->tw.Step();
    // Pressed directly on the button, one frame after the first click, while the dialog is still
    // closing.
    panel()._submitButton->Press();
    // Waiting for the network to fall quiet as well gives a second request time to arrive, so a
    // single row afterwards means that the second press sent nothing.
    ASSERT_TRUE(StepUntil([&] { return !Ratings().empty() && Quiet(); }));
    rig->Settle();
    EXPECT_FALSE(rig->Active("RatePanel")) << "the dialog closed with the comment page";
    const std::vector<RatingRow> ratings = Ratings();
    ASSERT_EQ(ratings.size(), 1u) << "sent once";
    EXPECT_EQ(ratings[0].rating, 3);
    EXPECT_EQ(ratings[0].msg, comment);
    EXPECT_EQ(ratings[0].ratingGroup, ShellRig::kVersion);
}

TEST_F(RatingDialogTest, WithoutTypingTheStarsAreSentWithAnEmptyComment) {
    StartRegistered();
    Open();
    rig->Click("Star 1");
    rig->Click("SubmitStars");
    rig->Settle();
    rig->Click("SubmitButton");
    ASSERT_TRUE(StepUntil([&] { return !Ratings().empty() && Quiet(); }));
    ASSERT_EQ(Ratings().size(), 1u);
    EXPECT_EQ(Ratings()[0].rating, 1);
    // An untouched field still produces a row, with an empty text in place of a missing one.
    EXPECT_EQ(Ratings()[0].msg, "");
}

TEST_F(RatingDialogTest, FiveStarsOpenTheStorePageAndSendNothing) {
    StartRegistered();
    Open();
    rig->Click("Star 5");
    rig->Click("SubmitStars");
    rig->Settle();
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(rig->openedLinks, std::vector<std::string>{kGooglePlay});
    EXPECT_FALSE(rig->Active("RatePanel"));
    EXPECT_FALSE(rig->Active("PanelUnderRate"));
    EXPECT_TRUE(Quiet()) << "nothing was sent";
    EXPECT_TRUE(Ratings().empty());
}

TEST_F(RatingDialogTest, TheLastStarClickedCountsAndEveryShowingStartsUnlit) {
    StartRegistered();
    Open();
    rig->Click("Star 4");
    rig->Click("Star 2");
    // A later click replaces the choice, even with a lower one: stars 3 and 4 go dark again. The
    // row on the comment page follows at the click, before that page has been shown.
    EXPECT_EQ(panel()._starsSelected, 2);
    EXPECT_EQ(Lit(panel()._stars), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(Lit(panel()._starsRated), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_TRUE(rig->Query("SubmitStars")["interactable"].get<bool>());

    // Closed from the first page and shown again: nothing lit, the confirm button waits again.
    rig->Click("CloseButton");
    rig->Settle();
    ASSERT_FALSE(rig->Active("RatePanel"));
    Open();
    EXPECT_EQ(Lit(panel()._stars), std::vector<bool>(5, false));
    EXPECT_FALSE(rig->Query("SubmitStars")["interactable"].get<bool>());
    EXPECT_TRUE(Ratings().empty()) << "closing sends nothing";
}

TEST_F(RatingDialogTest, TheBackKeyOnTheCommentPageClosesTheWholeDialogAndSendsNothing) {
    StartRegistered();
    Open();
    rig->Click("Star 2");
    rig->Click("SubmitStars");
    rig->Settle();
    Type("never sent");
    rig->BackKey();
    rig->Settle();
    EXPECT_FALSE(rig->Active("RatePanel"));
    EXPECT_FALSE(rig->Active("PanelUnderRate"));
    // The home screen is still the one showing, so the dialog used up the key and it did not reach
    // the screen beneath.
    EXPECT_EQ(rig->ActiveScreens(), std::vector<std::string>{"HomePanel"}) << "the key went to the dialog";
    // Shown again, it starts on the first page.
    Open();
    // Confirming the stars had switched this first page off, so opening the dialog has to switch
    // it on again.
    EXPECT_TRUE(rig->world().Find("RatePanel")->GetChild(0)->activeSelf());
    EXPECT_FALSE(rig->Active("PanelUnderRate"));
    EXPECT_TRUE(Quiet());
    EXPECT_TRUE(Ratings().empty());
}

TEST_F(RatingDialogTest, AnUnregisteredDeviceSendsNothing) {
    // The registration is refused, so the device never becomes registered.
    testing_support::ScriptableServer refusing;
    // Any request without an answer of its own gets a 503, the registration included.
    refusing.SetDefault({503, ""});
    Start(refusing.baseUrl());
    ASSERT_EQ(rig->world().services().prefs().GetInt("Init", 0), 0);
    // Counted after start-up, so the refused registration is left out and any increase would come
    // from the dialog.
    const std::size_t before = refusing.requests().size();
    Open();
    rig->Click("Star 3");
    rig->Click("SubmitStars");
    rig->Settle();
    rig->Click("SubmitButton");
    rig->Settle();
    EXPECT_TRUE(Quiet());
    EXPECT_EQ(refusing.requests().size(), before);
    EXPECT_EQ(refusing.CountFor("/api/v1/feed/submit"), 0u);
    // The dialog closes just as it does after a rating that was sent.
    EXPECT_FALSE(rig->Active("RatePanel"));
}

TEST_F(RatingDialogTest, TheCommentFieldHoldsFiveHundredCharactersOfAnyScript) {
    StartRegistered();
    Open();
    rig->Click("Star 2");
    rig->Click("SubmitStars");
    rig->Settle();
    std::string arabic;
    // 520 letters make 1040 bytes. The limit counts characters: 500 of them are 1000 bytes here,
    // while a limit in bytes would have stopped at 250 letters.
    for (int i = 0; i < 520; ++i) arabic += "\xD8\xB3";  // one two-byte letter, 520 times
    Type(arabic);
    EXPECT_EQ(panel()._comment.size(), 2u * RatingPanel::kCommentLimit);
    rig->Click("SubmitButton");
    ASSERT_TRUE(StepUntil([&] { return !Ratings().empty() && Quiet(); }));
    ASSERT_EQ(Ratings().size(), 1u);
    // The cut falls after a whole letter, since twice the limit is an even number of bytes, and
    // the text beyond it is dropped from the end.
    EXPECT_EQ(Ratings()[0].msg, arabic.substr(0, 2 * RatingPanel::kCommentLimit));
}

}  // namespace
