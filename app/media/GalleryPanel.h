#pragma once
// The desktop's gallery picker: a dialog of the app listing the pictures of one folder (the
// user's pictures folder unless configured) as thumbnails. The first time, before anything is
// listed, it asks whether the app may look at that folder; the answer "Allow" is kept under
// "GalleryAccess". From the pick until it calls back (a picture chosen, cancelled, refused, or
// the back key) it is busy. A folder that is missing or cannot be read lists nothing and says so.
#include "app/surface/GalleryPicker.h"
#include "app/ui/shell/PopUpPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GalleryPanel : public PopUpPanel, public GalleryPicker {
public:
    static constexpr const char* kAccessKey = "GalleryAccess";
    static constexpr int kThumbnailPixels = 160;
    static constexpr std::size_t kMaxListed = 60;
    // Localisation keys of what it says.
    static constexpr const char* kQuestionKey = "Gallery Access Question";
    static constexpr const char* kEmptyKey = "No pictures found";
    static constexpr const char* kUnreadableKey = "Pictures folder unavailable";

    std::filesystem::path folder;
    // The card's size, narrowed to the screen when it opens.
    glm::vec2 inches{3.0f, 4.4f};

    // Its parts by name ("GalleryTitle", "GalleryQuestion", "GalleryAllowButton",
    // "GalleryDenyButton", "GalleryList", "Holder", "GalleryMessage", "GalleryCancelButton"),
    // with their buttons wired.
    void Getref();

    bool HasAccess() const override;
    bool IsBusy() const override { return _busy; }
    Permission PickImage(PickCallback done, const std::string& title, const std::vector<std::string>& mimeTypes,
                         int maxSize) override;

    // The files of `dir` whose endings are of the offered types, by name, at most kMaxListed;
    // nothing when the folder is missing or cannot be read.
    static std::optional<std::vector<std::filesystem::path>> ListPictures(const std::filesystem::path& dir,
                                                                          const std::vector<std::string>& mimeTypes);
    // $XDG_PICTURES_DIR, else ~/Pictures.
    static std::filesystem::path DefaultFolder();
    const std::vector<std::filesystem::path>& listed() const { return _listed; }

    void InvokeBackEvent() override;

protected:
    void OnDisable() override;

private:
    void FitToScreen();
    void ShowQuestion();
    void ShowList();
    void ClearList();
    void AddPicture(std::size_t index);
    engine::Routine LoadThumbnails();
    void Finish(const std::optional<std::string>& path);

    engine::Text* _title = nullptr;
    engine::GameObject* _question = nullptr;
    engine::GameObject* _list = nullptr;
    engine::GameObject* _holder = nullptr;
    engine::Text* _message = nullptr;
    PickCallback _done;
    bool _busy = false;
    std::vector<std::string> _mimeTypes;
    std::vector<std::filesystem::path> _listed;
    std::vector<engine::WeakRef<engine::GameObject>> _cells;
};
