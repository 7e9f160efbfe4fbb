#pragma once
// The gallery picker the controller asks for a picture for a face: whether the app may read
// the user's pictures, whether a pick is under way, and one pick that calls back later with the
// chosen file, or with none when the user cancelled or access was refused. On a phone the
// picker is the system's; on the desktop it is a panel of the app (GalleryPanel).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GalleryPicker {
public:
    enum class Permission { Denied, Granted, ShouldAsk };
    using PickCallback = std::function<void(const std::optional<std::string>& path)>;

    virtual ~GalleryPicker() = default;

    // Full access (not only reading what the app itself saved).
    virtual bool HasAccess() const = 0;
    virtual bool IsBusy() const = 0;
    // Returns at once with the access as it stands; `done` is called once, later. `title` is a
    // localisation key; `mimeTypes` are the kinds of picture offered.
    virtual Permission PickImage(PickCallback done, const std::string& title,
                                 const std::vector<std::string>& mimeTypes, int maxSize) = 0;

    static std::string_view Name(Permission permission);
};
