#pragma once
// The key-value preference store: integers, floats and texts by key, kept in an SQLite file in
// the data directory. Changes are visible at once and reach the file on Save, all in one
// transaction, so a crash never leaves half a save behind. The app calls Save on pause and on
// quit as well, so values set without a save survive both; destroying a store does not save.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PrefsDatabase;

class PlayerPrefs {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens (or creates) the store in `file`. A file that cannot be opened or read is moved aside
    // with a warning and the store starts empty. An empty path keeps the store in memory only.
    explicit PlayerPrefs(std::filesystem::path file);
    ~PlayerPrefs();
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    // A key missing or holding another type reads as the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending change in one transaction. False (with a warning) when the file could
    // not be written; the changes then stay pending for the next Save.
    bool Save();
    bool HasUnsavedChanges() const;

    // Every stored key with its value, sorted by key (unsaved changes included).
    std::vector<Entry> Entries() const;
    static std::string_view TypeName(const Value& value);
    const std::filesystem::path& File() const { return file_; }

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Put(std::string_view key, Value value);

    std::filesystem::path file_;
    std::unique_ptr<PrefsDatabase> db_;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool cleared_ = false;
};

}  // namespace engine
