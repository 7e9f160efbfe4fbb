/*
 * Holds the user's designs in memory and mirrors them to the preferences as JSON. The setters edit
 * the design being created, AddCreatedSequin gives it an identifier and puts it first in the list,
 * and each change to the list ends in SaveSequinLocally. The stored list has to be loaded before
 * the first change, because loading replaces the list in memory. SyncPutties merges the server's
 * list in and collects what the server lacks.
 */
#include "app/model/OwnDesignStore.h"

#include "app/records/JsonForm.h"
#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

namespace {

// The number the next new design's identifier starts with.
constexpr std::string_view kIdKey = "ID";
// How many "Save-" slots have been handed out. Emptied slots still count, so their numbers are not
// used again here.
constexpr std::string_view kUnsavedCountKey = "unSave";
// The next free thumbnail number; this class only ever raises it.
constexpr std::string_view kPreviewKey = "Preview";

std::string SaveKey(int i) { return "Save-" + std::to_string(i); }

void ReplaceAll(std::string& text, char from, char to) { std::replace(text.begin(), text.end(), from, to); }

// The number n of an icon named "/Prev_" + n + ".jpg"; none for any other name.
std::optional<long long> PreviewNumber(std::string_view icon) {
    constexpr std::string_view prefix = "/Prev_", suffix = ".jpg";
    // The size test asks for at least one character between prefix and suffix. "/Prev_3.jpg" has
    // 11 characters, 10 of them fixed, which leaves "3".
    if (icon.size() <= prefix.size() + suffix.size() || !icon.starts_with(prefix) || !icon.ends_with(suffix))
        return std::nullopt;
    const std::string_view digits = icon.substr(prefix.size(), icon.size() - prefix.size() - suffix.size());
    long long n = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The digits must be used up entirely: "3a" stops early, "-1" is negative and a number too
    // large for the type reports an error, so all three give none.
    if (error != std::errc() || end != digits.data() + digits.size() || n < 0) return std::nullopt;
    return n;
}

bool HasId(const OwnDesignStore::DesignList& list, const std::string& id) {
    return std::any_of(list.begin(), list.end(), [&id](const auto& d) { return d->ID == id; });
}

}  // namespace

OwnDesignStore::OwnDesignStore(const engine::Services& services, std::string devicePath)
    : _services(services), _devicePath(std::move(devicePath)) {}

engine::PlayerPrefs& OwnDesignStore::Prefs() const { return _services.prefs(); }

// ---- The design being created ----

void OwnDesignStore::ResetTempSequin() { _tempCreating = std::make_shared<SequinJsonOwnResponse>(); }

// Returns the member itself, so the setters that call it can start a design in any order of steps.
OwnDesignStore::Design& OwnDesignStore::EnsureTempSequin() {
    if (!_tempCreating) ResetTempSequin();
    return _tempCreating;
}

void OwnDesignStore::SetBackground(const std::string& bg) { EnsureTempSequin()->Background = bg; }
void OwnDesignStore::SetCutOut(const std::string& bg) { EnsureTempSequin()->CutoutImage = bg; }

// The colour setters do not start a design: with none being created the colour is dropped.
void OwnDesignStore::SetColorFront(const Color& s) {
    if (_tempCreating) _tempCreating->FrontColor = s;
}

void OwnDesignStore::SetColorBack(const Color& s) {
    if (_tempCreating) _tempCreating->BackColor = s;
}

void OwnDesignStore::SetFrontImage(const std::string& name) { EnsureTempSequin()->FrontImage = name; }
void OwnDesignStore::SetBackImage(const std::string& name) { EnsureTempSequin()->BackImage = name; }

void OwnDesignStore::SetName(const std::string& name) {
    if (!_tempCreating) {
        engine::Log::Warning("OwnDesignStore: a name was given with no design being created");
        return;
    }
    _tempCreating->Name = name;
}

void OwnDesignStore::SetTempIconPath(const std::string& path) { EnsureTempSequin()->Icon = path; }

// A copy, so later setter calls do not show in it.
SequinJson OwnDesignStore::GetCreateSequin() const { return _tempCreating ? *_tempCreating : SequinJson{}; }

// ---- Finished designs ----

std::string OwnDesignStore::GeneralDateTime(const std::tm& local) {
    // Hours 0 and 12 both read 12, and 13 reads 1; AM or PM tells them apart.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    // The month counts from 0 and the year from 1900, so 11 and 123 print as 12 and 2023.
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec, local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

void OwnDesignStore::AddCreatedSequin() {
    Design& design = EnsureTempSequin();
    // Has to come before the list is extended: a later first load would replace the list and lose
    // the new design.
    EnsureLoaded();
    auto& prefs = Prefs();
    const int n = prefs.GetInt(kIdKey, 0);
    // With counter 4, cut-out "Star" and 12/20/2023 3:24:05 PM the identifier becomes
    // "4-Star-12-20-2023 3-24-05 PM". The counter keeps two designs of the same second apart.
    std::string id = std::to_string(n) + "-" + design->CutoutImage + "-" + GeneralDateTime(_services.clock().Now());
    ReplaceAll(id, '/', '-');
    ReplaceAll(id, ':', '-');
    design->ID = std::move(id);
    prefs.SetInt(kIdKey, n + 1);
    // The newest first. Made as a new list: GCC's optimiser reads the growth path of an insert
    // at the front as a possible null dereference.
    DesignList withNew;
    withNew.reserve(SequinProfile.size() + 1);
    withNew.push_back(design);
    withNew.insert(withNew.end(), SequinProfile.begin(), SequinProfile.end());
    SequinProfile = std::move(withNew);
    // Something new was made: from here on the list written is the one the user sees.
    _keepUnreadable = false;
    // Each function is tested first because calling an empty std::function throws. The design is
    // stored on the device whether or not it is submitted.
    if (_server.CheckConnectivity && _server.CheckConnectivity() && _server.SaveNewSequin) _server.SaveNewSequin(design->ConvertTo());
    SaveSequinLocally();
}

void OwnDesignStore::SaveSequinLocally() {
    // AddCreatedSequin clears this flag before saving; otherwise its new design would not be
    // written either.
    if (_keepUnreadable) {
        engine::Log::Warningf("OwnDesignStore: \"{}\" could not be read; it is kept until a new design is made",
                              _devicePath);
        return;
    }
    APIProfileSequin stored;
    stored.status = 0;
    // Makes the list present even with no designs, as LoadStoredProfile takes a missing list for
    // an unreadable one.
    stored.data.emplace();
    for (const Design& design : SequinProfile) stored.data->push_back(*design);
    auto& prefs = Prefs();
    prefs.SetString(_devicePath, JsonForm::Write(stored));
    prefs.Save();
}

bool OwnDesignStore::LoadStoredProfile() {
    // Set before the outcome is known, so EnsureLoaded does not try again after an empty or
    // unreadable text.
    _loaded = true;
    const std::string text = Prefs().GetString(_devicePath);
    if (text.empty()) {
        engine::Log::Debug("Got Null or empty saved data");
        return false;
    }
    const auto stored = JsonForm::Read<APIProfileSequin>(text);
    if (!stored || !stored->data) {
        engine::Log::Warningf("OwnDesignStore: \"{}\" does not hold a list of designs; showing none", _devicePath);
        _keepUnreadable = true;
        return false;
    }
    // Filled apart and moved in at the end. The designs are new objects, so pointers taken from
    // the earlier list no longer belong to this one.
    DesignList fresh;
    fresh.reserve(stored->data->size());
    for (const SequinJsonOwnResponse& design : *stored->data)
        fresh.push_back(std::make_shared<SequinJsonOwnResponse>(design));
    SequinProfile = std::move(fresh);
    engine::Log::Debugf("Got info = {}", SequinProfile.size());
    return true;
}

OwnDesignStore::DesignList OwnDesignStore::LoadLocalProfile() {
    return LoadStoredProfile() ? SequinProfile : DesignList{};
}

void OwnDesignStore::EnsureLoaded() {
    if (!_loaded) LoadStoredProfile();
}

// An empty list is read from the device again on each call. The returned vector is a copy, but its
// designs are shared with the store.
OwnDesignStore::DesignList OwnDesignStore::GetProfileSequin() {
    return SequinProfile.empty() ? LoadLocalProfile() : SequinProfile;
}

void OwnDesignStore::DeleteCreatedReviz(const std::string& id) {
    EnsureLoaded();
    // Runs from the back so that erasing does not shift entries still to be checked; an empty list
    // ends the loop at once.
    for (auto i = SequinProfile.size(); i-- > 0;) {
        if (SequinProfile[i]->ID == id) SequinProfile.erase(SequinProfile.begin() + static_cast<std::ptrdiff_t>(i));
    }
    SaveSequinLocally();
    // The server is told even when no local design had this identifier.
    if (_server.DeleteSequin) _server.DeleteSequin(id);
}

// With the count at 2 this writes "Save-2" and raises the count to 3, so the slots in use are
// always below the count.
void OwnDesignStore::SaveCurrentSequinTolocal(const SequinJson& t) {
    auto& prefs = Prefs();
    const int i = prefs.GetInt(kUnsavedCountKey, 0);
    prefs.SetString(SaveKey(i), JsonForm::Write(t));
    prefs.SetInt(kUnsavedCountKey, i + 1);
}

// The server's designs that have an identifier. One whose "ID" is missing or not a text (the
// reader leaves it empty) names no design: it could be neither matched, shown for what it is,
// opened nor deleted, so it is left out.
std::vector<SequinJsonOwnResponse> OwnDesignStore::NamedDesigns(const APIProfileSequin& data) {
    std::vector<SequinJsonOwnResponse> named;
    if (!data.data) return named;
    named.reserve(data.data->size());
    for (const SequinJsonOwnResponse& design : *data.data)
        if (!design.ID.empty()) named.push_back(design);
    if (const std::size_t left = data.data->size() - named.size(); left > 0)
        engine::Log::Warningf("OwnDesignStore: {} of the server's designs have no identifier; they are left out", left);
    return named;
}

void OwnDesignStore::SyncPutties(const APIProfileSequin& data) {
    // While a list is stored, `local` is SequinProfile itself, so designs the server adds are
    // part of it when the unsent ones are picked.
    DesignList none;
    DesignList& local = LoadStoredProfile() ? SequinProfile : none;
    const std::vector<SequinJsonOwnResponse> server = NamedDesigns(data);

    // Searched anew for each server design, since adding to SequinProfile may move the elements of
    // `local`.
    for (const SequinJsonOwnResponse& s : server) {
        auto found = std::find_if(local.begin(), local.end(), [&s](const Design& l) { return l->ID == s.ID; });
        // A known design takes over only the server's _id; its other fields stay as they are on
        // the device.
        if (found != local.end())
            (*found)->_id = s._id;
        else
            SequinProfile.push_back(std::make_shared<SequinJsonOwnResponse>(s));
    }
    // With A and B stored and B and C from the server, the list is now A, B, C and only A is
    // picked. Picks are added to what is already waiting, which counts on one merge per run.
    for (const Design& l : local) {
        const bool listed = std::any_of(server.begin(), server.end(), [&l](const auto& s) { return s.ID == l->ID; });
        if (!listed) UnsavedSequinsToServer.push_back(l);
    }

    auto& prefs = Prefs();
    const int slots = prefs.GetInt(kUnsavedCountKey, 0);
    for (int i = 0; i < slots; ++i) {
        const std::string text = prefs.GetString(SaveKey(i));
        if (text.empty()) continue;
        const auto set = JsonForm::Read<SequinJsonOwnResponse>(text);
        if (!set) {
            engine::Log::Warningf("OwnDesignStore: \"{}\" is not a design; left as it is", SaveKey(i));
            continue;
        }
        // A slot whose design is already waiting is emptied; any other joins the waiting ones and
        // keeps its text.
        if (HasId(UnsavedSequinsToServer, set->ID))
            prefs.SetString(SaveKey(i), std::string());
        else
            UnsavedSequinsToServer.push_back(std::make_shared<SequinJsonOwnResponse>(*set));
    }

    // Comes after the server's designs are in the list, since their icons count too.
    KeepThumbnailNamesFree();
    SaveSequinLocally();
    if (_server.PositiongUnsavedPuttied) _server.PositiongUnsavedPuttied(UnsavedSequinsToServer);
}

// A design from the server may name a thumbnail number the counter has not reached yet (a
// reinstalled app starts counting again); the next thumbnail must not take a name in use.
void OwnDesignStore::KeepThumbnailNamesFree() const {
    auto& prefs = Prefs();
    long long next = prefs.GetInt(kPreviewKey, 0);
    for (const Design& design : SequinProfile) {
        // With the counter at 2 and icons numbered 5 and 1, next becomes 6.
        if (const auto n = PreviewNumber(design->Icon); n && *n >= next) next = *n + 1;
    }
    // Written only when raised and when it fits the stored int.
    if (next > prefs.GetInt(kPreviewKey, 0) && next <= std::numeric_limits<int>::max())
        prefs.SetInt(kPreviewKey, static_cast<int>(next));
}

std::optional<std::filesystem::path> OwnDesignStore::ThumbnailPath(std::string_view icon) const {
    // The slash in "/Prev_3.jpg" is part of the icon's form, not the root of the file system, so
    // it goes before the name is resolved. Only one is removed.
    if (icon.starts_with('/')) icon.remove_prefix(1);
    return _services.paths().DataFile(icon);
}
