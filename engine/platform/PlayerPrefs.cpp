/*
 * Answers reads from a map in memory and touches the database only at construction and in Save.
 * Setting or deleting a key changes the map and notes the key in dirty_; Save looks each noted key
 * up again, so a key set many times is written once with its latest value, and one gone from the
 * map becomes a deletion. DeleteAll drops the notes and raises cleared_ instead, which empties the
 * table before later changes go in.
 */
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/platform/PrefsDatabase.h"

namespace engine {
PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file_(std::move(file)) {
    // db_ stays null for an empty path or when no database could be made; Save then fails while
    // changes are pending.
    if (!file_.empty()) db_ = PrefsDatabase::Open(file_, values_);
}

PlayerPrefs::~PlayerPrefs() = default;

template <class T>
T PlayerPrefs::Get(std::string_view key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // The stored type must match exactly: a value put by SetInt reads as the default through
    // GetFloat.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : defaultValue;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const { return Get(key, defaultValue); }
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const { return Get(key, defaultValue); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string(defaultValue));
}

void PlayerPrefs::Put(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    dirty_.emplace(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Put(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Put(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string value) { Put(key, std::move(value)); }

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_.emplace(key);
}

void PlayerPrefs::DeleteAll() {
    values_.clear();
    dirty_.clear();
    cleared_ = true;
}

bool PlayerPrefs::Save() {
    if (!HasUnsavedChanges()) return true;
    if (!db_) {
        Log::Warning("PlayerPrefs: no database file; preferences are not saved");
        return false;
    }
    std::vector<PrefsDatabase::Change> changes;
    changes.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        const auto it = values_.find(key);
        // These pointers reach into dirty_ and values_, so neither may change until Write returns.
        changes.emplace_back(&key, it == values_.end() ? nullptr : &it->second);
    }
    if (!db_->Write(cleared_, changes)) {
        Log::Warningf("PlayerPrefs: saving {} failed; the changes stay pending", file_.string());
        return false;
    }
    dirty_.clear();
    cleared_ = false;
    return true;
}

bool PlayerPrefs::HasUnsavedChanges() const { return cleared_ || !dirty_.empty(); }

std::vector<PlayerPrefs::Entry> PlayerPrefs::Entries() const {
    std::vector<Entry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

std::string_view PlayerPrefs::TypeName(const Value& value) {
    static constexpr std::string_view kNames[] = {"int", "float", "string"};
    // The names follow the order of the types in Value. They are also written to the file, where
    // ReadValue expects the same words.
    return kNames[value.index()];
}

}  // namespace engine
