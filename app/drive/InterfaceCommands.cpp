/*
 * Inspects the interface and works it through simulated pointer and keyboard input. Targets are
 * resolved by DriveTarget; click, drag and type then get a screen point from PointerDriver::Reach
 * and act there, and typed text goes on to the event system in the pieces cut by Characters.
 * Reaching and stepping run frames in which objects may vanish, so later steps use the point, a
 * weak reference or a fresh lookup.
 */
#include "app/drive/InterfaceCommands.h"

#include "app/drive/DriveArgs.h"
#include "app/drive/DriveContext.h"
#include "app/drive/DriveError.h"
#include "app/drive/DriveTarget.h"
#include "app/drive/ObjectPaths.h"
#include "app/drive/ObjectReport.h"
#include "app/drive/PointerDriver.h"
#include "app/records/JsonText.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

using nlohmann::ordered_json;

namespace {

// For a drag this is the point where it began, not where it ended.
ordered_json Pressed(DriveContext& context, glm::vec2 at) {
    return {{"frame", context.world().frameCount()}, {"at", {JsonText::FloatToNumber(at.x), JsonText::FloatToNumber(at.y)}}};
}

// Each character of a UTF-8 text on its own, as a keyboard delivers them.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    // The index runs one past the last byte so that the end closes the final character. For the
    // bytes 61 C3 A9, C3 at 1 closes the first piece, A9 at 2 only continues, and 3 closes the
    // two-byte piece. An empty text gives no pieces.
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The pieces are views into the caller's text, which must outlive them.
            out.push_back(text.substr(start, i - start));
            start = i;
        }
    return out;
}

}  // namespace

ordered_json InterfaceCommands::Tree(DriveContext& context, const DriveArgs&) {
    ordered_json objects = ordered_json::array();
    ObjectPaths::Walk(context.world(), [&objects](engine::GameObject& object, const std::string& path) {
        // Only the entry is left out: the walk still goes on to the children of an unnamed object.
        if (object.name().empty()) return;
        objects.push_back({{"path", path}, {"name", object.name()}, {"active", object.activeInHierarchy()}});
    });
    return {{"objects", std::move(objects)}};
}

ordered_json InterfaceCommands::Query(DriveContext& context, const DriveArgs& args) {
    engine::GameObject& object = DriveTarget(args).Require(context.world());
    return ObjectReport::Describe(object, ObjectPaths::PathOf(object));
}

ordered_json InterfaceCommands::Click(DriveContext& context, const DriveArgs& args) {
    const DriveTarget target(args);
    PointerDriver pointer(context);
    const glm::vec2 at = pointer.Reach(target.RequireForPointer(context.world()), target.label());
    pointer.Click(at);
    return Pressed(context, at);
}

ordered_json InterfaceCommands::Drag(DriveContext& context, const DriveArgs& args) {
    const DriveTarget target(args);
    // Both fields are checked before Reach, so a bad one is refused before any frame has run.
    const glm::vec2 by = args.Point("by", kMaxDragOffset);
    const int frames = args.Count("frames", 1, kMaxDragFrames);
    PointerDriver pointer(context);
    const glm::vec2 at = pointer.Reach(target.RequireForPointer(context.world()), target.label());
    // The offset counts from the point reached: (100, 50) with by (0, 200) ends at (100, 250).
    pointer.Stroke(0, at, at + by, frames);
    return Pressed(context, at);
}

ordered_json InterfaceCommands::Type(DriveContext& context, const DriveArgs& args) {
    const DriveTarget target(args);
    const std::string text = args.Text("text");
    const bool submit = args.Flag("submit");
    engine::GameObject& object = target.RequireForPointer(context.world());
    // Held weakly because the frames run below can destroy the field; it is tested again after
    // them before each use.
    engine::WeakRef<engine::InputField> field = object.GetComponent<engine::InputField>();
    if (!field) throw DriveError(fmt::format("\"{}\" is not an input field", target.label()));
    PointerDriver pointer(context);
    const glm::vec2 at = pointer.Reach(object, target.label());
    // Checked again: reaching the field runs frames, in which it may go.
    if (engine::InputField* live = field.get(); live && !live->isFocused()) pointer.Click(at);
    engine::EventSystem* events = engine::EventSystem::Of(context.world());
    // Testing the field first keeps isFocused from being called on one that is gone.
    if (!field || !field->isFocused() || !events) throw DriveError(fmt::format("\"{}\" did not take focus", target.label()));
    for (std::string_view c : Characters(text)) events->QueueText(c);
    context.StepFrames(1);
    if (submit) {
        // The frame may have taken the event system away.
        if ((events = engine::EventSystem::Of(context.world()))) events->QueueKey(engine::TextKey::Enter);
        context.StepFrames(1);
    }
    if (!field) throw DriveError(fmt::format("\"{}\" went away while typing", target.label()));
    return {{"frame", context.world().frameCount()}, {"text", field->text()}, {"focused", field->isFocused()}};
}

ordered_json InterfaceCommands::Wait(DriveContext& context, const DriveArgs& args) {
    const DriveTarget target(args);
    const bool active = args.Flag("active");
    const double timeout = args.Number("timeout", 0, kMaxWaitSeconds);
    engine::World& world = context.world();
    // The target is looked up afresh each time. A missing object counts as not active, so waiting
    // for active to be false also ends when the object is gone.
    const auto reached = [&] {
        const engine::GameObject* object = target.Find(world);
        return (object && object->activeInHierarchy()) == active;
    };
    // The unscaled clock: fixed steps headless, the wall clock with --realtime; a time scale
    // of 0 cannot make the wait endless.
    const double start = world.time().realtimeSinceStartup;
    while (!reached()) {
        const double waited = world.time().realtimeSinceStartup - start;
        // The tolerance keeps rounding in the clock from costing one more frame. A timeout of 0
        // tests the condition once and steps nothing. A quit must end the loop too, since
        // StepFrames would then do nothing.
        if (waited + 1e-9 >= timeout || context.quitRequested())
            throw DriveError(fmt::format("\"{}\" is still {} after {} s", target.label(), active ? "not active" : "active", timeout));
        context.StepFrames(1);
    }
    return {{"frame", world.frameCount()}, {"waited", world.time().realtimeSinceStartup - start}};
}
