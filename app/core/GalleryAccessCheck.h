#pragma once
// What the root runs before a gallery notification ("Front.FromGallery", "Back.FromGallery")
// reaches the controller. With access to the user's pictures it passes at once. Without, the
// general message dialog says what comes next, and the notification reaches the controller,
// with no target, only when its button is pressed; the dialog closed otherwise drops it. The
// request for access itself is the picker's, when the controller then asks for a picture.
#include "app/base/NotifyData.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class GalleryPicker;
class SequinController;

class GalleryAccessCheck {
public:
    static constexpr glm::vec2 kDialogInches{1.75f, 2};

    // The general message dialog as it was opened: the events of its confirm and close buttons
    // (none when it has no such button) and its object, active while it is open.
    struct OpenedDialog {
        engine::Event<>* confirmed = nullptr;
        engine::Event<>* closed = nullptr;
        engine::WeakRef<engine::GameObject> dialog;
    };
    // Opens it with a title, a message and a button (localisation keys) at a size in inches.
    using OpenDialog = std::function<OpenedDialog(const std::string& title, const std::string& message,
                                                  const std::string& button, glm::vec2 inches)>;

    static bool Applies(const std::string& p_event_path);

    // The screen manager's dialog, handed in by the scene; without one nothing can be asked.
    void SetDialog(OpenDialog open) { _open = std::move(open); }
    // True when the notification was kept back (or dropped for want of a dialog).
    bool HoldBack(const GalleryPicker* picker, SequinController* controller, const std::string& p_event_path,
                  const NotifyData& p_data);
    std::size_t heldCount() const { return _held ? 1 : 0; }

private:
    struct Held {
        std::string path;
        NotifyData data;
        std::uint64_t id = 0;
        engine::WeakRef<engine::GameObject> dialog;
    };
    OpenDialog _open;
    // One notification at most waits for the dialog's answer.
    std::optional<Held> _held;
    std::uint64_t _lastId = 0;
};
