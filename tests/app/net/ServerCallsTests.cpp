// The root's starters and handlers over the loopback: the merge of own designs with what the
// server lists, submission and deletion, statistics delivery, saving statistics on pause and
// quit, and the "Trending" category of the featured answer.
#include "app/core/SequinApp.h"

#include "app/model/RModel.h"
#include "app/net/RequestDriver.h"
#include "app/net/ResponseHandlers.h"
#include "app/records/APICategorizedSequin.h"
#include "app/records/APIFeaturedPutties.h"
#include "app/records/CategoryHolder.h"
#include "app/records/JsonForm.h"
#include "app/records/JsonText.h"
#include "tests/app/net/LoopbackRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace {

using net_tests::Sealed;
using net_tests::UnsealBody;
using Reply = testing_support::ScriptableServer::Reply;

constexpr const char* kOwn = "/api/v1/sequins/own";
constexpr const char* kSubmit = "/api/v1/sequins/submit_own";
constexpr const char* kDelete = "/api/v1/sequins/delete_own";
constexpr const char* kStatsFeatured = "/api/v1/stats/featured";
const std::string kOk = R"({"status":200})";

// Fills category, deafult and featured with values that the submission form must drop; left at
// their defaults, they could not show whether ConvertTo resets them.
SequinJsonOwnResponse Own(const std::string& id, const std::string& serverId = "") {
    SequinJsonOwnResponse d;
    d.ID = id;
    d._id = serverId;
    d.category = "mine";
    d.deafult = true;
    d.featured = true;
    return d;
}

// One form serves two uses: with status 200 it is the server's list, and with status 0 it is what
// StoreDevice writes to the "Device" preference.
std::string OwnList(const std::vector<SequinJsonOwnResponse>& designs, int status) {
    APIProfileSequin answer;
    answer.status = status;
    answer.data = designs;
    return JsonForm::Write(answer);
}

class ServerCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = run.world().CreateObject("SequinApp");
        app = &root.AddComponent<SequinApp>();
        rmodel = &run.world().CreateObject("Model", &root).AddComponent<RModel>(run.tw.services());
        app->UseModel(*rmodel);
        // Without this the gate would skip every call, and the tests would find no requests at
        // all.
        run.prefs().SetInt("Init", 1);
        run.server.SetDefault({200, Sealed(kOk)});
    }

    // The plain bodies the server received on a path, in order.
    std::vector<std::string> BodiesFor(const std::string& path) const {
        std::vector<std::string> bodies;
        // A body that cannot be unsealed leaves a marker in the list and is not left out, so the
        // count and order of requests stay right and the comparison fails visibly.
        for (const auto& r : run.server.requests())
            if (r.path == path) bodies.push_back(UnsealBody(r.body).value_or("<undecryptable>"));
        return bodies;
    }

    void StoreDevice(const std::vector<SequinJsonOwnResponse>& designs) {
        run.prefs().SetString("Device", OwnList(designs, 0));
        run.prefs().Save();
    }

    net_tests::LoopbackRun run;
    SequinApp* app = nullptr;
    RModel* rmodel = nullptr;
};

TEST_F(ServerCallsTest, OwnDesignsAreMergedOnceAndTheUnsentOnesSubmittedInOrder) {
    StoreDevice({Own("local-1"), Own("local-2")});
    // This design lies outside the "Device" list, under its own key. It has to be submitted after
    // the unsent ones from the list, but it does not join the profile.
    run.prefs().SetString("Save-0", JsonForm::Write(Own("aside").ConvertTo()));
    run.prefs().SetInt("unSave", 1);
    run.server.Script(kOwn, {200, Sealed(OwnList({Own("server-only", "s9"), Own("local-1", "s1")}, 200))});

    // The second call comes while the first is still under way and must not ask again, or the
    // merge and the submissions would be done twice.
    app->CheckProfile();
    app->CheckProfile();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(run.server.CountFor(kOwn), 1u);

    std::vector<std::string> ids;
    for (const auto& d : rmodel->SequinProfile) ids.push_back(d->ID);
    // The stored designs keep their places and the ones known only to the server follow, although
    // the server listed its own first. "local-1" is on both sides, so it stays a single entry and
    // takes over the server's id.
    EXPECT_EQ(ids, (std::vector<std::string>{"local-1", "local-2", "server-only"}));
    EXPECT_EQ(rmodel->SequinProfile[0]->_id, "s1");
    // Reads the preferences from file again, so this passes only if the merged list was saved and
    // not merely set in memory.
    run.Reopen();
    EXPECT_EQ(JsonForm::Read<APIProfileSequin>(run.prefs().GetString("Device"))->data->size(), 3u);

    // Sent again in the submission form: no server id, category, deafult or featured.
    const std::vector<std::string> submitted = BodiesFor(kSubmit);
    // "local-1" is listed by the server and "server-only" came from it, so neither is sent. That
    // leaves "local-2" and the design set aside.
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[0], JsonForm::Write(Own("local-2").ConvertTo()));
    EXPECT_EQ(submitted[1], JsonForm::Write(Own("aside").ConvertTo()));
    const auto sent = nlohmann::ordered_json::parse(submitted[0]);
    EXPECT_FALSE(sent.contains("_id"));
    // The fallbacks differ from the expected values on purpose: a key that is missing would give
    // "?" or true and fail. The fields must be present with empty or false values, unlike _id,
    // which must be absent.
    EXPECT_EQ(sent.value("category", "?"), "");
    EXPECT_EQ(sent.value("deafult", true), false);
    EXPECT_EQ(sent.value("featured", true), false);
}

TEST_F(ServerCallsTest, BadOwnDesignsAnswerChangesNothingStored) {
    StoreDevice({Own("local-1")});
    const std::string before = run.prefs().GetString("Device");
    // Three ways to be useless: a body that is not sealed, sealed JSON cut off in the middle, and
    // an accepted answer without a list. The last must not be taken for an empty list.
    for (const Reply& bad : {Reply{200, "garbage"}, Reply{200, Sealed("{\"status\":200,\"data\":[{")},
                             Reply{200, Sealed(R"({"status":200})")}}) {
        run.server.Script(kOwn, bad);
        // CheckProfile asks once per run and remembers it in this flag, so each round has to clear
        // it for the next answer to be fetched at all.
        app->_checkedProfile = false;
        app->CheckProfile();
        ASSERT_TRUE(run.RunCalls());
        EXPECT_EQ(run.prefs().GetString("Device"), before);
        // "local-1" is unsent, yet nothing is submitted: without a usable list there is no telling
        // which designs the server lacks.
        EXPECT_EQ(run.server.CountFor(kSubmit), 0u);
    }
}

TEST_F(ServerCallsTest, NewDesignIsSubmittedAndDeletionAskedOfTheServer) {
    rmodel->ResetTempSequin();
    rmodel->SetCutOut("HeartMask");
    rmodel->SetColorFront(Color::Green());
    rmodel->AddCreatedSequin();
    ASSERT_TRUE(run.RunCalls());
    const std::string id = rmodel->_tempCreating->ID;
    // Only the start of the id is fixed by the chosen cut-out, so the rest is not checked; the
    // later comparisons use the id as it was made.
    EXPECT_EQ(id.rfind("0-HeartMask-", 0), 0u);
    EXPECT_EQ(BodiesFor(kSubmit), std::vector<std::string>{JsonForm::Write(rmodel->_tempCreating->ConvertTo())});

    rmodel->DeleteCreatedReviz(id);
    ASSERT_TRUE(run.RunCalls());
    // Deletion sends nothing but the id, while the submission above sends the whole design in its
    // converted form.
    EXPECT_EQ(BodiesFor(kDelete), std::vector<std::string>{R"({"ID":")" + id + R"("})"});
    EXPECT_TRUE(rmodel->SequinProfile.empty());
}

TEST_F(ServerCallsTest, FeaturedStatisticsAreEmptiedOnlyWhenDelivered) {
    rmodel->AddTimeStats("trend-A", 5, true);
    // The refusal is in the sealed body under HTTP 200, so it is retried up to three attempts. A
    // status of 500 on the HTTP level would have ended after one. All other paths accept.
    run.server.SetHandler([](const auto& r) {
        return Reply{200, Sealed(r.path == kStatsFeatured ? R"({"status":500})" : kOk)};
    });
    app->PostFeaturedApp();
    ASSERT_TRUE(run.RunCalls());
    EXPECT_EQ(run.server.CountFor(kStatsFeatured), 3u);
    // After the last refusal the entry is still there, ready to go out with the next delivery.
    EXPECT_EQ(rmodel->GetFeaturedStats().holder.size(), 1u);

    // With the handler removed, the accepting default from SetUp answers again.
    run.server.SetHandler(nullptr);
    rmodel->AddTimeStats("trend-A", 2, true);
    app->PostFeaturedApp();
    ASSERT_TRUE(run.RunCalls());
    // The second time is added to the entry that was kept: 5 + 2 gives 7 in a single row, while
    // used_count stays at 1. The last body is the one to look at, since the three refused ones
    // come before it.
    EXPECT_EQ(BodiesFor(kStatsFeatured).back(),
              R"([{"identifier":"trend-A","used_count":1,"time_spent":7,"app_version":"1.4.2"}])");
    EXPECT_TRUE(rmodel->GetFeaturedStats().holder.empty());
}

TEST_F(ServerCallsTest, SavedStatisticsAreClearedOnceDelivered) {
    StatsHolder saved{{{"fruits-Apple", 1, 12, ""}}};
    const std::string stored = JsonForm::Write(saved);
    run.prefs().SetString("Stats", stored);
    // An unreadable answer ends the call without running the handler, so the stored text must
    // survive it. The script covers one request; the second delivery gets the accepting default.
    run.server.Script("/api/v1/stats", {200, "not an answer"});
    app->requests().Start(app->apis().PostState(saved), app->Handler(&SequinApp::PostedStats), &ResponseOf<APIResponse>,
                          {stored});
    ASSERT_TRUE(run.RunCalls());
    EXPECT_FALSE(run.prefs().GetString("Stats").empty());

    app->requests().Start(app->apis().PostState(saved), app->Handler(&SequinApp::PostedStats), &ResponseOf<APIResponse>,
                          {stored});
    ASSERT_TRUE(run.RunCalls());
    run.Reopen();
    // The fallback "missing" tells a cleared value from a removed key: the key has to be there, on
    // file, with an empty text.
    EXPECT_EQ(run.prefs().GetString("Stats", "missing"), "");
}

TEST_F(ServerCallsTest, StatisticsAreStoredOnPauseAndQuitButNotOnResume) {
    run.world().ApplicationPause(true);
    run.world().ApplicationPause(false);
    // With no statistics collected, a pause leaves the preference alone and does not write an
    // empty record.
    EXPECT_FALSE(run.prefs().HasKey("Stats"));

    rmodel->AddTimeStats("fruits-Apple", 10, false);
    run.world().ApplicationPause(true);
    run.Reopen();
    EXPECT_EQ(JsonForm::Read<StatsHolder>(run.prefs().GetString("Stats"))->holder.at(0).time_spent, 10);

    // Emptied by hand so that a write on resume would show; the resume after it must leave the
    // value empty.
    run.prefs().SetString("Stats", "");
    run.world().ApplicationPause(false);
    EXPECT_EQ(run.prefs().GetString("Stats"), "");
    rmodel->AddTimeStats("fruits-Apple", 3, false);
    run.world().ApplicationQuit();
    run.Reopen();
    // 10 + 3 gives 13: storing on pause does not reset the times kept in memory, so the quit
    // writes the running total over the stored value.
    EXPECT_EQ(JsonForm::Read<StatsHolder>(run.prefs().GetString("Stats"))->holder.at(0).time_spent, 13);
}

TEST_F(ServerCallsTest, TrendingCategoryHoldsTheLocalEntriesInServerOrder) {
    SequinInfo known;
    known.identifier = "trend_a";
    known.name = "Known";
    known.json = SequinJson{};
    SequinCategories row;
    row.identifier = "trending";
    row.slimes = {known};
    CategoryHolder catalogue;
    catalogue.data = {row};
    // Has to be in the assets folder before the answer is handled, because the handler looks up
    // each listed identifier in this local catalogue.
    run.assets.Write("SequinApi_ALL_Sample.json", JsonForm::Write(catalogue));
    run.server.Script("/api/v1/sequins/featured",
                      {200, Sealed(R"({"status":200,"data":[{"identifier":"missing","name":"from server"},)"
                                   R"({"identifier":"trend_a","name":"from server"}]})")});

    // Stays empty unless the handler runs, so the check after RunCalls also proves that the answer
    // was accepted.
    std::optional<SequinCategories> trending;
    app->requests().Start(app->apis().GetFeaturedItems(), [&](const ResponseData& data, const ExtraData&) {
        trending = ResponseHandlers::FeaturedCategory(*rmodel, data);
    }, &ResponseOf<APIFeaturedPutties>);
    ASSERT_TRUE(run.RunCalls());
    ASSERT_TRUE(trending);
    EXPECT_EQ(trending->identifier, "Trending");
    EXPECT_EQ(trending->name, "");
    ASSERT_EQ(trending->slimes.size(), 2u);
    // An identifier unknown to the local catalogue keeps its place as an empty entry, so the
    // positions still match the server's list. The second entry equals the local record, name
    // "Known" included; the names the server sent are not used.
    EXPECT_EQ(trending->slimes[0], SequinInfo{});
    EXPECT_EQ(trending->slimes[1], known);
}

TEST_F(ServerCallsTest, DownloadedCatalogueIsStoredAndWrittenToTheDevelopmentFile) {
    const std::string answer = R"({"status":200,"data":[{"_id":"c1","name":"Fruits","identifier":"fruits"}]})";
    run.server.Script("/api/v1/sequins/all", {200, Sealed(answer)});
    // Set together with the path so that the handler writes the development file as well as the
    // preference. The path points into the run's own data folder, so the file goes away from real
    // locations.
    app->_updateInitCategory = true;
    app->path = (run.data() / "catalogue.json").string();
    app->requests().Start(app->apis().GetCategoriezedSlime(), app->Handler(&SequinApp::GotCategorizedPutties),
                          &ResponseOf<APICategorizedSequin>);
    ASSERT_TRUE(run.RunCalls());
    const std::string stored = run.prefs().GetString("Categorized");
    const auto catalogue = JsonForm::Read<APICategorizedSequin>(stored);
    ASSERT_TRUE(catalogue && catalogue->data);
    EXPECT_EQ(catalogue->data->at(0).identifier, "fruits");
    // The file is compared with the stored text and not with the raw answer: both copies must have
    // the same form, with one line break added at the end of the file.
    EXPECT_EQ(platform_tests::TempFolder::Read(run.data() / "catalogue.json"), stored + "\n");
}

}  // namespace
