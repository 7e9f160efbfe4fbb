#pragma once
// The SQLite file behind PlayerPrefs: one table of (key, type, value) rows. Only PlayerPrefs
// uses it; it keeps every SQLite call out of the store's header.
#include "engine/platform/PlayerPrefs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace engine {

class PrefsDatabase {
public:
    using Values = std::map<std::string, PlayerPrefs::Value, std::less<>>;
    // A key with the value to store, or nullptr to remove the key.
    using Change = std::pair<const std::string*, const PlayerPrefs::Value*>;

    // Opens `file` and reads every row into `values`. A file that cannot be opened or read is
    // renamed to "<file>.corrupt-<time>" and a fresh one is made in its place. Nothing when no
    // database could be made at all.
    static std::unique_ptr<PrefsDatabase> Open(const std::filesystem::path& file, Values& values);
    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Applies the changes in one transaction, after removing every row when `clearFirst`.
    bool Write(bool clearFirst, const std::vector<Change>& changes);

private:
    explicit PrefsDatabase(sqlite3* db) : db_(db) {}
    static std::unique_ptr<PrefsDatabase> TryOpen(const std::filesystem::path& file, Values& values,
                                                 bool& damaged);
    static void MoveAside(const std::filesystem::path& file);
    bool Exec(const char* sql);
    bool Load(Values& values);
    bool Check();
    bool Apply(bool clearFirst, const std::vector<Change>& changes);

    sqlite3* db_;
    bool failedCheck_ = false;
};

}  // namespace engine
