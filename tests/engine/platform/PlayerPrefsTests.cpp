// The preference store on a real SQLite file: persistence, pending changes, type rules, damaged
// files and atomic saves.
#include "engine/platform/PlayerPrefs.h"

#include "tests/engine/platform/LogCapture.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <memory>

namespace {

using engine::PlayerPrefs;
using platform_tests::LogCapture;
using platform_tests::TempFolder;

// Checks a PlayerPrefs store against a SQLite file in a folder that is new for each test.
// Persistence is tested by letting one store go out of scope and opening another on the same path,
// so the second can only know what reached the file. Separate raw connections count rows, damage
// the table or plant a trigger without going through the store. Where a warning matters, a
// LogCapture is created before the call that should log it.
class PlayerPrefsTest : public ::testing::Test {
protected:
    std::unique_ptr<PlayerPrefs> Open() { return std::make_unique<PlayerPrefs>(file); }

    TempFolder folder;
    // Members initialise in declaration order, so folder has to stay above file, whose initialiser
    // uses it.
    std::filesystem::path file = folder / "prefs.sqlite";
};

// Runs one statement on a second connection to the same file, as another reader would.
int CountRows(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    // Opening read-only does not create a missing file, so a store that never wrote one shows up
    // as a failure here, not as an empty database.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // Stays -1 when the open, the prepare or the step fails, so a missing table cannot pass for an
    // empty one, which gives 0.
    int count = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        count = sqlite3_column_int(statement, 0);
    }
    // The statement must be finalized first, as sqlite3_close refuses to close a connection that
    // still has one. Finalizing the null left by a failed prepare does nothing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Runs every statement in sql, separated by semicolons, and stops at the first that fails. False
// therefore does not mean that nothing was changed: earlier statements may have taken effect.
bool ExecOn(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    const bool ok = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST_F(PlayerPrefsTest, ValuesSurviveAReopen) {
    // The length is given because the constructor would otherwise stop at the NUL and keep only
    // "a".
    const std::string withNul("a\0b", 3);
    {
        auto prefs = Open();
        prefs->SetInt("Init", 1);
        prefs->SetInt("min", std::numeric_limits<int>::min());
        prefs->SetInt("max", std::numeric_limits<int>::max());
        prefs->SetFloat("Music Volume", 0.1f);
        // The smallest positive float reads back as 0 if it is stored with too few digits or
        // flushed on the way.
        prefs->SetFloat("tiny", std::numeric_limits<float>::denorm_min());
        prefs->SetString("Language", "العربية");
        prefs->SetString("binary", withNul);
        prefs->SetString("empty", "");
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    EXPECT_EQ(prefs->GetInt("Init"), 1);
    EXPECT_EQ(prefs->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(prefs->GetFloat("Music Volume"), 0.1f);
    EXPECT_EQ(prefs->GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(prefs->GetString("Language"), "العربية");
    EXPECT_EQ(prefs->GetString("binary"), withNul);
    EXPECT_TRUE(prefs->HasKey("empty"));
    // The default differs from the stored value, so an empty string that was kept can be told from
    // a key that was lost.
    EXPECT_EQ(prefs->GetString("empty", "x"), "");
}

TEST_F(PlayerPrefsTest, UnsavedValueIsVisibleAtOnceAndOnlyKeptAfterSave) {
    {
        auto prefs = Open();
        prefs->SetInt("Rate", 3);
        EXPECT_EQ(prefs->GetInt("Rate"), 3);
        EXPECT_TRUE(prefs->HasUnsavedChanges());
    }  // ends like a crash: no Save
    {
        auto prefs = Open();
        // Destroying the first store must not write its pending changes, or Rate would be found
        // here.
        EXPECT_FALSE(prefs->HasKey("Rate"));
        prefs->SetInt("Rate", 4);
        ASSERT_TRUE(prefs->Save());  // what the app does on pause
        EXPECT_FALSE(prefs->HasUnsavedChanges());
    }
    EXPECT_EQ(Open()->GetInt("Rate"), 4);
}

TEST_F(PlayerPrefsTest, DeletionsReachTheFileOnSave) {
    {
        auto prefs = Open();
        prefs->SetInt("a", 1);
        prefs->SetInt("b", 2);
        prefs->SetInt("c", 3);
        ASSERT_TRUE(prefs->Save());
        prefs->DeleteKey("b");
        EXPECT_FALSE(prefs->HasKey("b"));
        // A pending deletion already hides the value in memory, although the row stays in the file
        // until the next Save.
        EXPECT_EQ(prefs->GetInt("b", -1), -1);
        ASSERT_TRUE(prefs->Save());
    }
    EXPECT_FALSE(Open()->HasKey("b"));
    {
        auto prefs = Open();
        prefs->DeleteAll();
        EXPECT_FALSE(prefs->HasKey("a"));
        prefs->SetInt("c", 30);  // set after the wipe, so it is kept
        ASSERT_TRUE(prefs->Save());
    }
    auto prefs = Open();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_EQ(prefs->GetInt("c"), 30);
    // Counted in the file itself: the wipe removed "a", and "c" has one row, not an old one beside
    // the new.
    EXPECT_EQ(CountRows(file), 1);
}

TEST_F(PlayerPrefsTest, DeleteAllWithoutSaveLeavesTheFileAlone) {
    {
        auto prefs = Open();
        prefs->SetString("Stats", "{}");
        ASSERT_TRUE(prefs->Save());
        // The wipe is pending like any other change and is dropped with the store at the end of
        // this block.
        prefs->DeleteAll();
    }
    EXPECT_EQ(Open()->GetString("Stats"), "{}");
}

TEST_F(PlayerPrefsTest, ATypeMismatchReadsAsTheDefault) {
    auto prefs = Open();
    prefs->SetString("text", "5");
    prefs->SetInt("int", 5);
    prefs->SetFloat("float", 5.0f);
    ASSERT_TRUE(prefs->Save());
    // The new store is opened before the assignment destroys the old one, so both are briefly open
    // on the file. It sees the values because Save came first.
    prefs = Open();  // the stored types, not only the in-memory ones
    // The text "5" would parse as a number, yet it gives the default: nothing is converted between
    // types. The same holds for int 5 read as a float and 5.0 read as an int below.
    EXPECT_EQ(prefs->GetInt("text", -1), -1);
    EXPECT_EQ(prefs->GetFloat("text", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("int", "d"), "d");
    EXPECT_EQ(prefs->GetInt("float", -1), -1);
    EXPECT_EQ(prefs->GetString("float", "d"), "d");
    // Setting another type replaces the value and its type.
    prefs->SetInt("text", 7);
    EXPECT_EQ(prefs->GetInt("text"), 7);
    EXPECT_EQ(prefs->GetString("text", "d"), "d");
}

TEST_F(PlayerPrefsTest, EntriesListEveryKeyInOrderWithItsType) {
    auto prefs = Open();
    prefs->SetString("b", "x");
    prefs->SetInt("a", 1);
    prefs->SetFloat("c", 0.5f);
    // The keys were set as b, a, c, so the order a, b, c comes from sorting and not from
    // insertion.
    const auto entries = prefs->Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(PlayerPrefs::TypeName(entries[0].value), "int");
    EXPECT_EQ(entries[1].key, "b");
    EXPECT_EQ(PlayerPrefs::TypeName(entries[1].value), "string");
    EXPECT_EQ(std::get<std::string>(entries[1].value), "x");
    EXPECT_EQ(PlayerPrefs::TypeName(entries[2].value), "float");
}

// One way to spoil a saved file. The name becomes the last part of the test's name, so it must be
// unique and made of letters, digits or underscores. As apply is a plain function pointer, the
// lambdas given for it cannot capture anything.
struct Damage {
    const char* name;
    void (*apply)(const std::filesystem::path& file);
};

// Adds a Damage parameter to the fixture, so the test body runs once for each entry of the list
// below, each time in a new folder.
class DamagedPrefsTest : public PlayerPrefsTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefsTest, IsMovedAsideKeptAndReplacedByAnEmptyStore) {
    {
        auto prefs = Open();
        // These values alone take 300 × 200 = 60,000 bytes, so a file cut in half keeps its
        // beginning but loses stored data.
        for (int i = 0; i < 300; ++i) prefs->SetString("key" + std::to_string(i), std::string(200, 'v'));
        ASSERT_TRUE(prefs->Save());
    }
    GetParam().apply(file);
    // Read before the store is opened again, because opening moves this file away and puts a new
    // one at its path.
    const std::string damagedBytes = TempFolder::Read(file);

    // The capture must exist before Open, since the warning is logged while the store is being
    // constructed.
    LogCapture log;
    auto prefs = Open();
    EXPECT_TRUE(log.Warned("moved aside"));
    EXPECT_TRUE(prefs->Entries().empty());

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    // The file set aside has to match byte for byte: the user's data is moved, not repaired or
    // rewritten.
    EXPECT_EQ(TempFolder::Read(aside[0]), damagedBytes);

    prefs->SetInt("Init", 1);
    ASSERT_TRUE(prefs->Save());
    // Closes the replacement store, so the check below reads what it left in the file.
    prefs.reset();
    EXPECT_EQ(Open()->GetInt("Init"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedPrefsTest,
    ::testing::Values(
        Damage{"Garbage", [](const std::filesystem::path& file) {
                   // The temporary stream is destroyed at the end of this statement, which flushes
                   // and closes the file before the test reads it.
                   std::ofstream(file, std::ios::binary | std::ios::trunc) << "\x13\x37 not a database at all \xff\xfe";
               }},
        Damage{"Truncated",
               [](const std::filesystem::path& file) {
                   std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
               }},
        Damage{"ForeignTable",
               [](const std::filesystem::path& file) {
                   // The file remains a valid database with a table of the right name, so only a
                   // look at its columns can show that it is unusable.
                   ExecOn(file, "DROP TABLE prefs; CREATE TABLE prefs (x INTEGER)");
               }}),
    [](const ::testing::TestParamInfo<Damage>& damage) { return std::string(damage.param.name); });

TEST_F(PlayerPrefsTest, SaveIsOneTransaction) {
    auto prefs = Open();
    prefs->SetInt("old", 1);
    ASSERT_TRUE(prefs->Save());
    // A second connection makes the write of one key fail half-way through the save.
    ASSERT_TRUE(ExecOn(file,
                       "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'k250' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (int i = 0; i < 500; ++i) prefs->SetInt("k" + std::to_string(i), i);
    prefs->DeleteKey("old");

    LogCapture log;
    EXPECT_FALSE(prefs->Save());
    EXPECT_TRUE(log.Warned("refused"));
    // One row means that the accepted inserts and the deletion of "old" were rolled back along
    // with the refused key.
    EXPECT_EQ(CountRows(file), 1);  // nothing of the failed save, "old" still there
    EXPECT_TRUE(prefs->HasUnsavedChanges());

    // Dropping the trigger needs the write lock, so this would also fail if the failed Save had
    // left its transaction open.
    ASSERT_TRUE(ExecOn(file, "DROP TRIGGER refuse"));
    // Nothing is set again before this retry: the failed Save kept all its changes pending, and
    // this one writes k0 to k499 and deletes "old", which leaves 500 rows.
    ASSERT_TRUE(prefs->Save());
    EXPECT_EQ(CountRows(file), 500);
    auto reopened = Open();
    EXPECT_EQ(reopened->GetInt("k499"), 499);
    EXPECT_FALSE(reopened->HasKey("old"));
}

TEST_F(PlayerPrefsTest, AFolderThatCannotHoldTheFileKeepsValuesInMemory) {
    LogCapture log;
    // SQLite does not create folders, so the database cannot be opened at this path.
    PlayerPrefs prefs(folder / "missing" / "prefs.sqlite");
    EXPECT_TRUE(log.Warned("in memory only"));
    prefs.SetInt("Init", 1);
    EXPECT_EQ(prefs.GetInt("Init"), 1);
    // Save reports failure although the value can be read, so callers can tell that nothing was
    // stored.
    EXPECT_FALSE(prefs.Save());
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

}  // namespace
