#pragma once
// The user's own designs: the one being created, the finished ones (newest first) and those the
// server does not have yet; their storage on the device under "Device", "ID", "unSave" and
// "Save-" + i; and the merge with the server's list once per run.
//
// Designs are shared objects: after AddCreatedSequin the design being created is also the first
// element of the list, so a name given afterwards shows in the list (and reaches the device
// with the next write).
//
// A stored list that cannot be read leaves the app with an empty list; the unreadable text is
// kept until the user makes a new design, so no load, merge or deletion silently replaces it.
//
// The preferences, the data directory and the local clock are those of the services it is
// made with (its model's world's).
#include "app/records/APIProfileSequin.h"
#include "app/records/Color.h"
#include "app/records/SequinJsonOwnResponse.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PlayerPrefs;
class Services;
}  // namespace engine

class OwnDesignStore {
public:
    using Design = std::shared_ptr<SequinJsonOwnResponse>;
    using DesignList = std::vector<Design>;

    // The server calls a change leads to (the root's starters), and whether a new design may
    // be submitted now; with no check given, none is.
    struct Server {
        std::function<void(const SequinJson&)> SaveNewSequin;
        std::function<void(const std::string&)> DeleteSequin;
        std::function<void(const DesignList&)> PositiongUnsavedPuttied;
        std::function<bool()> CheckConnectivity;
    };
    // `services` outlives the store.
    explicit OwnDesignStore(const engine::Services& services, std::string devicePath = "Device");

    void SetServer(Server server) { _server = std::move(server); }

    Design _tempCreating;
    DesignList SequinProfile;
    DesignList UnsavedSequinsToServer;

    // The design being created.
    void ResetTempSequin();
    void SetBackground(const std::string& bg);
    void SetCutOut(const std::string& bg);
    void SetColorFront(const Color& s);
    void SetColorBack(const Color& s);
    // The face pictures; a picture from the gallery is named like "/Gallery_2.jpg".
    void SetFrontImage(const std::string& name);
    void SetBackImage(const std::string& name);
    void SetName(const std::string& name);
    void SetTempIconPath(const std::string& path);
    SequinJson GetCreateSequin() const;

    // Finished designs.
    void AddCreatedSequin();
    void SaveSequinLocally();
    DesignList LoadLocalProfile();
    DesignList GetProfileSequin();
    void DeleteCreatedReviz(const std::string& id);
    void SaveCurrentSequinTolocal(const SequinJson& t);
    void SyncPutties(const APIProfileSequin& data);

    // The picture file a design's icon names ("/Prev_3.jpg"), inside the data directory; none
    // for any name that would lead elsewhere (the icon may come from the server).
    std::optional<std::filesystem::path> ThumbnailPath(std::string_view icon) const;
    // The device's general date-and-time form: 12/20/2023 3:24:05 PM.
    static std::string GeneralDateTime(const std::tm& local);

private:
    static std::vector<SequinJsonOwnResponse> NamedDesigns(const APIProfileSequin& data);
    // Replaces SequinProfile with the stored list; false when none is stored or it is
    // unreadable (SequinProfile is then untouched).
    bool LoadStoredProfile();
    // Lists read from the device before the first change of a run, so a change never writes
    // a list that lacks the stored designs.
    void EnsureLoaded();
    Design& EnsureTempSequin();
    void KeepThumbnailNamesFree() const;

    engine::PlayerPrefs& Prefs() const;

    const engine::Services& _services;
    std::string _devicePath;
    Server _server;
    bool _loaded = false;
    // The stored text could not be read and nothing new has been made since.
    bool _keepUnreadable = false;
};
