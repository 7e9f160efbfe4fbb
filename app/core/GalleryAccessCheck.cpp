#include "app/core/GalleryAccessCheck.h"

#include "app/base/SequinNotifications.h"
#include "app/core/SequinController.h"
#include "app/surface/GalleryPicker.h"
#include "engine/core/Log.h"

bool GalleryAccessCheck::Applies(const std::string& p_event_path) {
    return p_event_path == SequinNotifications::PickfromGalleryFront ||
           p_event_path == SequinNotifications::PickfromGalleryBack;
}

bool GalleryAccessCheck::HoldBack(const GalleryPicker* picker, SequinController* controller,
                                  const std::string& p_event_path, const NotifyData& p_data) {
    // Without a picker the controller says so itself.
    if (!picker || picker->HasAccess()) return false;
    if (_held) {
        // One question at a time: while it waits for its answer a further one is dropped, as
        // the picker drops notifications while it is open.
        if (engine::GameObject* dialog = _held->dialog.get(); dialog && dialog->activeSelf()) return true;
        _held.reset();  // its dialog was closed for another one without an answer
    }
    if (!_open) {
        engine::Log::Warningf("SequinApp: no dialog to ask for gallery access; \"{}\" is dropped", p_event_path);
        return true;
    }
    const OpenedDialog opened = _open("Camera Access Title", "Camera Access Message", "OK", kDialogInches);
    if (!opened.confirmed) return true;
    const std::uint64_t id = ++_lastId;
    _held = Held{p_event_path, p_data, id, opened.dialog};
    opened.confirmed->AddListener([this, controller, id] {
        if (!_held || _held->id != id) return;
        const Held held = std::move(*_held);
        _held.reset();
        if (controller) controller->OnNotification(held.path, nullptr, held.data);
    });
    if (opened.closed)
        opened.closed->AddListener([this, id] {
            if (_held && _held->id == id) _held.reset();
        });
    return true;
}
