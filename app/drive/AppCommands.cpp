/*
 * Answers drive commands by reaching the running app through the hooks of the context, and returns
 * each result as a JSON object. An unset hook is tolerated: Notify and Screenshot refuse with a
 * DriveError, while Surface and Prefs report absence or an empty object. Notify converts its whole
 * data list before it sends, so a bad value stops the command without a notification.
 */
#include "app/drive/AppCommands.h"

#include "app/core/SequinApp.h"
#include "app/core/SequinController.h"
#include "app/drive/DriveArgs.h"
#include "app/drive/DriveContext.h"
#include "app/drive/DriveError.h"
#include "app/records/JsonText.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// An absent "data" gives an empty list, and one unreadable entry rejects the whole list. Order is
// kept: ["a", true] becomes a text followed by a boolean.
NotifyData ReadData(const DriveContext& context, const std::string& name, const DriveArgs& args) {
    NotifyData data;
    const ordered_json* list = args.Optional("data");
    if (!list) return data;
    if (!list->is_array()) throw DriveError("\"data\" must be a list");
    for (const ordered_json& v : *list) {
        if (v.is_string()) {
            data.emplace_back(v.get<std::string>());
        } else if (v.is_boolean()) {
            data.emplace_back(v.get<bool>());
        } else if (v.is_object()) {
            // The record is chosen by notification name as well as content, so both go to the
            // hook; an unset hook and an empty result end in the same refusal.
            const auto& record = context.hooks().record;
            auto rec = record ? record(name, v) : std::nullopt;
            if (!rec) throw DriveError("no record of this notification reads that object");
            data.push_back(std::move(*rec));
        } else {
            throw DriveError("data values are texts, booleans or records");
        }
    }
    return data;
}

}  // namespace

ordered_json AppCommands::Notify(DriveContext& context, const DriveArgs& args) {
    const std::string name = args.Text("name");
    const NotifyData data = ReadData(context, name, args);
    SequinApp* root = context.hooks().root ? context.hooks().root() : nullptr;
    if (!root) throw DriveError("no app root in this scene");
    // Must be read before Notify: held is judged by growth of this count, so 2 before and 3 after
    // means true.
    const std::size_t heldBefore = root->heldNotificationCount();
    root->Notify(name, nullptr, data);
    const bool held = root->heldNotificationCount() > heldBefore;
    // Judged from the name alone, so it stays true when the branch drops the data as missing or
    // wrongly typed.
    const bool handled = root->controller && SequinController::Handles(name);
    return {{"handled", handled}, {"held", held}};
}

ordered_json AppCommands::Surface(DriveContext& context, const DriveArgs&) {
    const DriveHooks& hooks = context.hooks();
    engine::GameObject* surface = hooks.currentSurface ? hooks.currentSurface() : nullptr;
    engine::GameObject* bg = hooks.background ? hooks.background() : nullptr;
    ordered_json out{{"exists", surface != nullptr}};
    if (surface) {
        int count = 0, active = 0, turned = 0;
        for (const auto& child : surface->children()) {
            // Children already marked for destruction are still listed, and would inflate the
            // counts.
            if (child->IsDestroyPending()) continue;
            ++count;
            if (child->activeSelf()) ++active;
            // Exact comparison: a rotation about any axis, however small, counts as turned.
            if (child->transform().eulerAngles() != glm::vec3(0)) ++turned;
        }
        const glm::vec3 s = surface->transform().localScale();
        out["sequins"] = count;
        out["active"] = active;
        out["turned"] = turned;
        out["scale"] = {JsonText::FloatToNumber(s.x), JsonText::FloatToNumber(s.y), JsonText::FloatToNumber(s.z)};
    }
    out["background"] = bg != nullptr && bg->activeInHierarchy();
    return out;
}

ordered_json AppCommands::Prefs(DriveContext& context, const DriveArgs&) {
    const auto& preferences = context.hooks().preferences;
    return {{"prefs", preferences ? preferences() : ordered_json::object()}};
}

ordered_json AppCommands::Screenshot(DriveContext& context, const DriveArgs& args) {
    const std::string file = args.Text("file");
    if (file.empty()) throw DriveError("\"file\" must be a path");
    const auto& screenshot = context.hooks().screenshot;
    if (!screenshot) throw DriveError("no renderer in this run");
    // A result that tests true carries the error text; otherwise the path is echoed back.
    if (auto err = screenshot(file)) throw DriveError(*err);
    return {{"file", file}};
}
