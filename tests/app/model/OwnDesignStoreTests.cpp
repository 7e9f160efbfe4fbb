// Own designs on the device: the design being created, identifiers, storage under "Device",
// deletion, the merge with the server's list, unreadable stored text and thumbnail names.
#include "app/model/OwnDesignStore.h"

#include "app/records/JsonForm.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/services/ServiceSet.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Design = OwnDesignStore::Design;

// Drives OwnDesignStore over preferences in a temporary folder, with a fixed clock and server
// callbacks that record their calls. A design goes from the setters through AddCreatedSequin into
// SequinProfile, into the "Device" preference and, when connected, to the submit callback.
// SyncPutties merges the server's list with the local one and queues what the server lacks. Stored
// text has to be in the preferences before the store first loads its list; a new store stands for
// a new run of the app.
std::tm At(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

SequinJsonOwnResponse Own(const std::string& id, const std::string& serverId = "", const std::string& name = "") {
    SequinJsonOwnResponse d;
    d.ID = id;
    d._id = serverId;
    d.Name = name;
    return d;
}

std::vector<std::string> Ids(const OwnDesignStore::DesignList& list) {
    std::vector<std::string> ids;
    for (const Design& d : list) ids.push_back(d->ID);
    return ids;
}

class OwnDesignStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reopen();
        // A frozen time makes the date part of generated identifiers predictable, so tests can
        // spell out a full ID.
        services.clock().Set([] { return At(2023, 12, 20, 15, 24, 5); });
        store = MakeStore();
    }

    engine::PlayerPrefs& prefs() { return services.prefs(); }
    // What was saved, as the next run of the app reads it.
    void Reopen() { services.OpenPrefs(); }

    // Declared before services, which takes its path on construction; destruction runs in reverse,
    // so the folder also outlives the services.
    platform_tests::TempFolder folder;
    engine::ServiceSet services{folder.path()};

    // A store as a new run of the app sees it: same preferences, nothing in memory.
    std::unique_ptr<OwnDesignStore> MakeStore() {
        auto s = std::make_unique<OwnDesignStore>(services);
        // Every store made here reports into the same fixture vectors. connected is read when the
        // callback runs, so a test can flip it between two designs.
        s->SetServer({[this](const SequinJson& pj) { submitted.push_back(pj); },
                      [this](const std::string& id) { deleted.push_back(id); },
                      [this](const OwnDesignStore::DesignList& list) { queued.push_back(Ids(list)); },
                      [this] { return connected; }});
        return s;
    }

    // Writes straight to the preferences, past the store. The store built in SetUp still picks
    // this up, because it does not load its list on construction.
    void Store(const std::vector<SequinJsonOwnResponse>& designs) {
        APIProfileSequin stored;
        stored.data = designs;
        prefs().SetString("Device", JsonForm::Write(stored));
        prefs().Save();
    }

    std::vector<std::string> StoredIds() {
        const auto stored = JsonForm::Read<APIProfileSequin>(prefs().GetString("Device"));
        std::vector<std::string> ids;
        if (stored && stored->data)
            for (const auto& d : *stored->data) ids.push_back(d.ID);
        return ids;
    }

    // Resetting first keeps values of the previous design out of the new one; SetCutOut then
    // starts the design that AddCreatedSequin finishes.
    void Create(const std::string& cutout) {
        store->ResetTempSequin();
        store->SetCutOut(cutout);
        store->AddCreatedSequin();
    }

    std::unique_ptr<OwnDesignStore> store;
    std::vector<SequinJson> submitted;
    std::vector<std::string> deleted;
    std::vector<std::vector<std::string>> queued;
    bool connected = true;
};

// Month, day and hour have no leading zero, minutes and seconds have two digits. Hour 0 prints as
// 12 AM, 12 as 12 PM and 15 as 3 PM.
TEST(OwnDesignStoreDate, GeneralDateAndTimeForm) {
    struct Case {
        std::tm at;
        const char* text;
    } cases[] = {
        {At(2023, 12, 20, 15, 24, 5), "12/20/2023 3:24:05 PM"},
        {At(2024, 1, 2, 0, 0, 0), "1/2/2024 12:00:00 AM"},
        {At(2024, 7, 9, 12, 30, 59), "7/9/2024 12:30:59 PM"},
        {At(2024, 7, 9, 9, 5, 1), "7/9/2024 9:05:01 AM"},
    };
    for (const Case& c : cases) EXPECT_EQ(OwnDesignStore::GeneralDateTime(c.at), c.text);
}

TEST_F(OwnDesignStoreTest, SettersBeforeAnyDesign) {
    store->SetColorFront(Color::Green());
    store->SetColorBack(Color::Green());
    // The colour setters do not start a design, SetCutOut does. The green given too early is
    // dropped, as the default FrontColor below confirms.
    EXPECT_FALSE(store->_tempCreating);
    store->SetCutOut("StarMask");
    ASSERT_TRUE(store->_tempCreating);
    EXPECT_EQ(store->_tempCreating->CutoutImage, "StarMask");
    EXPECT_EQ(store->_tempCreating->FrontColor, SequinJson{}.FrontColor);

    store->SetColorFront(Color::Green());
    store->SetColorBack(Color::Yellow());
    store->SetBackground("BG3");
    store->SetTempIconPath("/Prev_0.jpg");
    const SequinJson made = store->GetCreateSequin();
    EXPECT_EQ(made.FrontColor, Color::Green());
    EXPECT_EQ(made.BackColor, Color::Yellow());
    EXPECT_EQ(made.Background, "BG3");
    EXPECT_EQ(made.Icon, "/Prev_0.jpg");

    store->ResetTempSequin();
    EXPECT_EQ(store->GetCreateSequin(), SequinJson{});
}

TEST_F(OwnDesignStoreTest, OfflineDesignIsStoredButNotSubmitted) {
    connected = false;
    Create("A");
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(StoredIds(), Ids(store->SequinProfile));
    connected = true;
    Create("B");
    // Still one: A was made offline, and creating B once connected does not send A along.
    ASSERT_EQ(submitted.size(), 1u);
    EXPECT_EQ(submitted[0].CutoutImage, "B");
}

TEST_F(OwnDesignStoreTest, IdentifiersCountUpAcrossDeletions) {
    Create("HeartMask");
    // The ID joins counter, cutout and creation time with hyphens, and the slashes and colons of
    // the date become hyphens too: 12/20/2023 3:24:05 PM turns into 12-20-2023 3-24-05 PM.
    EXPECT_EQ(store->SequinProfile.front()->ID, "0-HeartMask-12-20-2023 3-24-05 PM");
    store->DeleteCreatedReviz("0-HeartMask-12-20-2023 3-24-05 PM");
    Create("HeartMask");
    // Cutout and time equal those of the deleted design, so only the counter keeps the IDs apart.
    // Numbering by list length would give 0 again.
    EXPECT_EQ(store->SequinProfile.front()->ID, "1-HeartMask-12-20-2023 3-24-05 PM");
    EXPECT_EQ(prefs().GetInt("ID"), 2);

    // The counter is taken from the preferences at creation, not from a copy in the store, so the
    // next ID starts with 3.
    prefs().SetInt("ID", 3);
    Create("");
    EXPECT_EQ(store->SequinProfile.front()->ID, "3--12-20-2023 3-24-05 PM");
}

TEST_F(OwnDesignStoreTest, FinishedDesignIsListedFirstStoredAndSubmitted) {
    Create("A");
    Create("B");
    EXPECT_EQ(Ids(store->SequinProfile), (std::vector<std::string>{store->SequinProfile[0]->ID, store->SequinProfile[1]->ID}));
    EXPECT_EQ(store->SequinProfile[0]->CutoutImage, "B");
    EXPECT_EQ(StoredIds(), Ids(store->SequinProfile));
    ASSERT_EQ(submitted.size(), 2u);
    EXPECT_EQ(submitted[1], store->SequinProfile[0]->ConvertTo());
    // Adding a design must also save the preferences, or it would be lost if the app ended here.
    EXPECT_FALSE(prefs().HasUnsavedChanges());

    // The list holds the design being created itself: a name given now shows in the list and is
    // stored with the next write.
    store->SetName("Mine");
    EXPECT_EQ(store->SequinProfile[0]->Name, "Mine");
    store->SaveSequinLocally();
    const auto stored = JsonForm::Read<APIProfileSequin>(prefs().GetString("Device"));
    EXPECT_EQ(stored->data->at(0).Name, "Mine");
    EXPECT_EQ(stored->status, 0);
}

TEST_F(OwnDesignStoreTest, NextRunLoadsTheStoredListInOrder) {
    Store({Own("b"), Own("a")});
    Reopen();
    auto next = MakeStore();
    EXPECT_EQ(Ids(next->GetProfileSequin()), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Ids(next->SequinProfile), (std::vector<std::string>{"b", "a"}));

    prefs().DeleteKey("Device");
    auto empty = MakeStore();
    EXPECT_TRUE(empty->LoadLocalProfile().empty());
}

TEST_F(OwnDesignStoreTest, ChangesBeforeTheListWasShownKeepTheStoredDesigns) {
    Store({Own("b"), Own("a")});
    Reopen();
    store = MakeStore();
    // The list has not been loaded at this point. It must be read before the write, otherwise
    // "Device" would hold C alone; the result is C, b, a.
    Create("C");
    EXPECT_EQ(StoredIds().size(), 3u);
    EXPECT_EQ(StoredIds()[1], "b");

    store = MakeStore();
    store->DeleteCreatedReviz("a");
    EXPECT_EQ(StoredIds().size(), 2u);
    EXPECT_EQ(deleted, std::vector<std::string>{"a"});
}

TEST_F(OwnDesignStoreTest, DeletingAnIdentifierHeldTwiceRemovesBoth) {
    Store({Own("x"), Own("y"), Own("x")});
    store->DeleteCreatedReviz("x");
    EXPECT_EQ(Ids(store->SequinProfile), std::vector<std::string>{"y"});
    EXPECT_EQ(StoredIds(), std::vector<std::string>{"y"});
}

TEST_F(OwnDesignStoreTest, SetAsideDesignsTakeNumberedSlots) {
    store->SaveCurrentSequinTolocal(Own("p"));
    store->SaveCurrentSequinTolocal(Own("q"));
    // unSave is the next slot number: p went to Save-0 and q to Save-1.
    EXPECT_EQ(prefs().GetInt("unSave"), 2);
    EXPECT_EQ(JsonForm::Read<SequinJson>(prefs().GetString("Save-1"))->ID, "q");
}

// ---- The merge ----

APIProfileSequin ServerList(const std::vector<SequinJsonOwnResponse>& designs) {
    APIProfileSequin answer;
    answer.status = 200;
    answer.data = designs;
    return answer;
}

TEST_F(OwnDesignStoreTest, MergeMatchesByIdAndAppendsWhatOnlyTheServerHas) {
    Store({Own("local-1", "", "Kept name"), Own("local-2")});
    // local-1 is known to both sides: it takes the server's _id but keeps its local Name.
    // server-only comes first in the answer, yet is appended after the local designs.
    store->SyncPutties(ServerList({Own("server-only", "s9"), Own("local-1", "s1", "Server name")}));
    EXPECT_EQ(Ids(store->SequinProfile), (std::vector<std::string>{"local-1", "local-2", "server-only"}));
    EXPECT_EQ(store->SequinProfile[0]->_id, "s1");
    EXPECT_EQ(store->SequinProfile[0]->Name, "Kept name");
    EXPECT_EQ(store->SequinProfile[2]->_id, "s9");
    EXPECT_EQ(StoredIds(), Ids(store->SequinProfile));
    // The design the server does not list is submitted again.
    EXPECT_EQ(queued, (std::vector<std::vector<std::string>>{{"local-2"}}));
}

TEST_F(OwnDesignStoreTest, MergeQueuesSetAsideSlotsOnce) {
    Store({Own("local-2")});
    prefs().SetString("Save-0", JsonForm::Write(Own("local-2")));  // already queued from the list
    prefs().SetString("Save-1", "");
    prefs().SetString("Save-2", JsonForm::Write(Own("aside")));
    prefs().SetString("Save-3", "not json");
    // A count of 4 covers Save-0 to Save-3. Save-0 repeats a design already queued, so it is
    // cleared and not queued twice; aside is queued while its slot keeps its text; the unreadable
    // slot is skipped and left as it was.
    prefs().SetInt("unSave", 4);
    store->SyncPutties(ServerList({}));
    EXPECT_EQ(Ids(store->UnsavedSequinsToServer), (std::vector<std::string>{"local-2", "aside"}));
    EXPECT_EQ(prefs().GetString("Save-0"), "");
    EXPECT_FALSE(prefs().GetString("Save-2").empty());
    EXPECT_EQ(prefs().GetString("Save-3"), "not json");
    EXPECT_EQ(queued.back(), (std::vector<std::string>{"local-2", "aside"}));
}

TEST_F(OwnDesignStoreTest, MergeWithNothingStoredTakesTheServerList) {
    store->SyncPutties(ServerList({Own("s-a", "1"), Own("s-b", "2")}));
    EXPECT_EQ(Ids(store->SequinProfile), (std::vector<std::string>{"s-a", "s-b"}));
    EXPECT_EQ(StoredIds(), (std::vector<std::string>{"s-a", "s-b"}));
    // One call with an empty list: the queue callback runs after the merge even when there is
    // nothing to send.
    EXPECT_EQ(queued, (std::vector<std::vector<std::string>>{{}}));
}

TEST_F(OwnDesignStoreTest, MergeKeepsThumbnailNamesOfListedDesignsFree) {
    prefs().SetInt("Preview", 3);
    SequinJsonOwnResponse far = Own("s-far", "1");
    far.Icon = "/Prev_7.jpg";
    SequinJsonOwnResponse odd = Own("s-odd", "2");
    odd.Icon = "/Prev_99x.jpg";
    store->SyncPutties(ServerList({far, odd}));
    // The highest number in use is 7, so the counter moves from 3 to 7 + 1 = 8. Prev_99x.jpg does
    // not fit the numbered form and is ignored; counting it would give 100.
    EXPECT_EQ(prefs().GetInt("Preview"), 8);

    far.Icon = "/Prev_1.jpg";
    store->SyncPutties(ServerList({far}));
    // A merge must not lower the counter: going back to 2 would lead to Prev_7 being handed out
    // again.
    EXPECT_EQ(prefs().GetInt("Preview"), 8);
}

// ---- Unreadable stored text ----

TEST_F(OwnDesignStoreTest, UnreadableListShowsEmptyAndIsKeptUntilSomethingNewIsMade) {
    // Truncated JSON, an array in place of an object, and an object without data: each counts as
    // unreadable, not as an empty list.
    for (const char* unreadable : {"{\"status\":0,\"data\":[{\"ID\":", "[1,2]", "{\"status\":0}"}) {
        SCOPED_TRACE(unreadable);
        prefs().SetString("Device", unreadable);
        store = MakeStore();
        EXPECT_TRUE(store->GetProfileSequin().empty());
        store->DeleteCreatedReviz("x");
        store->SyncPutties(ServerList({Own("s-a", "1")}));
        EXPECT_EQ(Ids(store->SequinProfile), std::vector<std::string>{"s-a"});
        // Neither the delete nor the merge may overwrite text the store could not read, although
        // the merge did put s-a in memory.
        EXPECT_EQ(prefs().GetString("Device"), unreadable);

        Create("New");
        // Creating a design does replace the unreadable text: s-a from the merge and the new
        // design make two.
        EXPECT_EQ(StoredIds().size(), 2u);
    }
}

// ---- Thumbnail names ----

TEST_F(OwnDesignStoreTest, ThumbnailPathsStayInTheDataDirectory) {
    const auto dir = folder.path();
    // The leading slash is optional and has to go before joining: on POSIX, dir / "/Prev_3.jpg"
    // would give the absolute path and drop dir.
    EXPECT_EQ(store->ThumbnailPath("/Prev_3.jpg"), dir / "Prev_3.jpg");
    EXPECT_EQ(store->ThumbnailPath("Prev_3.jpg"), dir / "Prev_3.jpg");
    // A name must be one plain file name. Parent steps, subfolders, a second slash, a backslash or
    // a lone dot give no path at all, not a corrected one.
    for (const char* bad : {"", "/", "/..", "/../prefs.sqlite", "/../../etc/passwd", "//etc/passwd", "/a/b.jpg",
                            "/..\\x.jpg", "/."}) {
        EXPECT_FALSE(store->ThumbnailPath(bad)) << bad;
    }
}

}  // namespace
