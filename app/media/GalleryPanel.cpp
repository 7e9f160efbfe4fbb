/*
 * Drives one pick at a time from PickImage to a single callback. PickImage stores the callback and
 * opens the panel on either the access question or the list; allowing access leads from the first
 * to the second. Choosing a picture, denying, cancelling, going back and being disabled all meet
 * in Finish, where _busy decides whether there is still a pick to answer. Getref has to run before
 * a pick, since it finds the parts and wires the buttons. Cells appear at once as grey
 * placeholders, and a routine fills them in afterwards.
 */
#include "app/media/GalleryPanel.h"

#include "app/i18n/LocalizedText.h"
#include "app/ui/misc/SquareSameSize.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectSearch.h"
#include "engine/core/Services.h"
#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/PictureLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A missing part is logged and comes back null, so users of the stored pointers test them first
// and the panel works with what it has.
template <class T>
T* Part(engine::GameObject& root, std::string_view name) {
    T* part = engine::ObjectSearch::FindComponent<T>(root, name);
    if (!part) engine::Log::Warningf("GalleryPanel: no \"{}\" in {}", name, root.name());
    return part;
}

engine::GameObject* PartObject(engine::GameObject& root, std::string_view name) {
    engine::GameObject* part = engine::ObjectSearch::Find(root, name);
    if (!part) engine::Log::Warningf("GalleryPanel: no \"{}\" in {}", name, root.name());
    return part;
}

// With a LocalizedText on the object the key goes through it; without one the key itself is shown.
void ShowKey(engine::Text* text, const std::string& key) {
    if (!text) return;
    if (auto* localized = text->GetComponent<LocalizedText>()) {
        localized->key = key;
        localized->LocalizeText();
    } else {
        text->SetText(key);
    }
}

void OnClick(engine::GameObject& root, std::string_view name, std::function<void()> action) {
    if (auto* button = Part<engine::Button>(root, name)) {
        // Earlier listeners go first, so running Getref again does not make one click act twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

}  // namespace

void GalleryPanel::Getref() {
    engine::GameObject& self = gameObject();
    _title = Part<engine::Text>(self, "GalleryTitle");
    _question = PartObject(self, "GalleryQuestion");
    _list = PartObject(self, "GalleryList");
    _holder = _list ? PartObject(*_list, "Holder") : nullptr;
    _message = Part<engine::Text>(self, "GalleryMessage");
    OnClick(self, "GalleryAllowButton", [this] {
        // The answer is saved at once rather than left for a later save. A denial is not stored,
        // so the next pick asks again.
        engine::PlayerPrefs& prefs = world().services().prefs();
        prefs.SetInt(kAccessKey, 1);
        prefs.Save();
        ShowList();
    });
    OnClick(self, "GalleryDenyButton", [this] { Finish(std::nullopt); });
    OnClick(self, "GalleryCancelButton", [this] { Finish(std::nullopt); });
}

bool GalleryPanel::HasAccess() const { return world().services().prefs().GetInt(kAccessKey, 0) == 1; }

GalleryPicker::Permission GalleryPanel::PickImage(PickCallback done, const std::string& title,
                                                  const std::vector<std::string>& mimeTypes, int /*maxSize*/) {
    // The refusal calls back before PickImage returns and leaves the stored callback of the open
    // pick untouched.
    if (_busy) {
        // One pick at a time; the caller checks first, so this one is refused outright.
        if (done) done(std::nullopt);
        return Permission::Denied;
    }
    _busy = true;
    // Granted and ShouldAsk both mean that the callback comes later, through Finish; the return
    // value only tells whether the question was shown.
    _done = std::move(done);
    _mimeTypes = mimeTypes;
    ShowKey(_title, title);
    // The card is sized before it is activated, so it does not open at the size of an earlier
    // screen.
    FitToScreen();
    gameObject().SetActive(true);
    if (HasAccess()) {
        ShowList();
        return Permission::Granted;
    }
    ShowQuestion();
    return Permission::ShouldAsk;
}

// A quarter inch free around the card on a screen smaller than it, a landscape window too.
void GalleryPanel::FitToScreen() {
    constexpr float kMargin = 0.5f;
    engine::GameObject* body = Body();
    auto* sizing = body ? body->GetComponent<SquareSameSize>() : nullptr;
    if (!sizing) return;
    const engine::Input& input = world().input();
    // An unknown density is taken as 160. A 480 by 800 screen is then 3 by 5 inches, less the
    // margin 2.5 by 4.5, and a 3 by 4.4 card becomes 2.5 by 4.4. The final max keeps both sides at
    // one inch or more on tiny screens.
    const float dpi = input.dpi() > 0 ? input.dpi() : 160.0f;
    const glm::vec2 screen{static_cast<float>(input.screenWidth()) / dpi, static_cast<float>(input.screenHeight()) / dpi};
    sizing->size = glm::max(glm::min(inches, screen - kMargin), glm::vec2(1.0f));
}

void GalleryPanel::ShowQuestion() {
    // Drops what an earlier pick listed, so no pictures remain behind the question.
    ClearList();
    if (_list) _list->SetActive(false);
    if (_question) _question->SetActive(true);
}

void GalleryPanel::ShowList() {
    if (_question) _question->SetActive(false);
    if (_list) _list->SetActive(true);
    ClearList();
    const auto pictures = ListPictures(folder, _mimeTypes);
    // No value means the folder could not be read, an empty vector that nothing in it matched.
    // Both leave the list empty, but the message below tells them apart.
    _listed = pictures.value_or(std::vector<fs::path>{});
    if (_message) {
        _message->gameObject().SetActive(_listed.empty());
        ShowKey(_message, pictures ? kEmptyKey : kUnreadableKey);
    }
    if (!pictures) engine::Log::Warningf("GalleryPanel: the pictures folder \"{}\" cannot be read", folder.string());
    for (std::size_t i = 0; i < _listed.size(); ++i) AddPicture(i);
    // Started after the loop because the routine expects _cells to line up with _listed, index by
    // index.
    if (_holder && !_listed.empty()) StartRoutine(LoadThumbnails());
}

// Cells are held weakly, so one that is already destroyed is skipped. Emptying _cells also stops a
// thumbnail routine at its next step unless a new list is built first.
void GalleryPanel::ClearList() {
    _listed.clear();
    for (auto& cell : _cells)
        if (engine::GameObject* object = cell.get()) world().Destroy(*object);
    _cells.clear();
}

void GalleryPanel::AddPicture(std::size_t index) {
    if (!_holder) return;
    engine::GameObject& cell = engine::UiObject::Create(world(), "GalleryPicture", _holder);
    _cells.emplace_back(&cell);
    auto& image = cell.AddComponent<engine::Image>();
    image.SetColor({0.85f, 0.85f, 0.88f, 1});
    image.preserveAspect = true;
    auto& button = cell.AddComponent<engine::Button>();
    // The click handler keeps its own copy of the path, so it does not depend on an index into
    // _listed, which may be rebuilt.
    const std::string path = _listed[index].string();
    button.onClick.AddListener([this, path] { Finish(path); });
    // The content grows with the rows so that the list scrolls to its last picture.
    auto* grid = _holder->GetComponent<engine::GridLayoutGroup>();
    auto* content = _holder->parent() ? engine::RectTransform::Of(*_holder->parent()) : nullptr;
    if (!grid || !content) return;
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing. With
    // cells of 100, spacing 10 and width 320, 330 / 110 gives 3 columns; 7 pictures then need (7 +
    // 2) / 3 = 3 rows, 330 high. The full list size is used, so the result is the same for each
    // cell added.
    const float step = grid->cellSize.x + grid->spacing.x;
    const int columns = std::max(1, static_cast<int>(std::floor((content->rect().width + grid->spacing.x) / step)));
    const int rows = static_cast<int>((_listed.size() + columns - 1) / columns);
    content->SetSizeDelta({content->sizeDelta().x, rows * (grid->cellSize.y + grid->spacing.y)});
}

// One thumbnail a frame, so a folder of large photos never stalls the screen.
engine::Routine GalleryPanel::LoadThumbnails() {
    // A copy, because _listed can change while the routine waits; comparing the two after each
    // wait shows whether the list is still the one it started with.
    const std::vector<fs::path> files = _listed;
    for (std::size_t i = 0; i < files.size(); ++i) {
        co_await engine::Wait::NextFrame();
        if (i >= _cells.size() || _listed != files) co_return;
        engine::GameObject* cell = _cells[i].get();
        auto* image = cell ? cell->GetComponent<engine::Image>() : nullptr;
        if (!image) continue;
        auto loaded = engine::PictureLoader::Load(files[i], kThumbnailPixels);
        // A picture that fails to load keeps its grey cell, which can still be clicked.
        if (!loaded.picture) continue;
        image->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(std::move(*loaded.picture)),
                                                     files[i].filename().string()));
        image->SetColor(glm::vec4(1));
    }
}

void GalleryPanel::Finish(const std::optional<std::string>& path) {
    if (!_busy) return;
    // The order matters: Close can lead to OnDisable and back into Finish, which must find _busy
    // already false or the callback would be answered twice. The callback is moved out first and
    // called last, so it may start a new pick without its own state being overwritten.
    _busy = false;
    PickCallback done = std::move(_done);
    _done = nullptr;
    Close();
    if (done) done(path);
}

void GalleryPanel::InvokeBackEvent() { Finish(std::nullopt); }

void GalleryPanel::OnDisable() {
    PopUpPanel::OnDisable();
    // Closed from outside while a pick was open: that pick is cancelled.
    Finish(std::nullopt);
}

std::optional<std::vector<fs::path>> GalleryPanel::ListPictures(const fs::path& dir,
                                                                const std::vector<std::string>& mimeTypes) {
    std::error_code ec;
    fs::directory_iterator it(dir, ec);
    if (ec) return std::nullopt;
    std::vector<fs::path> found;
    for (const fs::directory_entry& entry : it) {
        // An entry whose type cannot be read is skipped and does not fail the whole listing.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError)) continue;
        const bool offered = std::any_of(mimeTypes.begin(), mimeTypes.end(), [&](const std::string& type) {
            return engine::PictureLoader::IsOfType(entry.path(), type);
        });
        if (offered) found.push_back(entry.path());
    }
    // Directory order is unspecified, so sorting comes before the cut: the files kept are the
    // first kMaxListed by name, not an arbitrary set.
    std::sort(found.begin(), found.end());
    if (found.size() > kMaxListed) found.resize(kMaxListed);
    return found;
}

fs::path GalleryPanel::DefaultFolder() {
    // A variable that is set but empty counts as unset; without a home folder the path is relative
    // to the working directory.
    if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures) return pictures;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / "Pictures";
}
