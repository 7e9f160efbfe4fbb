/*
 * Moves the world forward and feeds it raw input. Handlers that take fields check them before they
 * touch the world, so a refused field changes nothing. Touches and the back key are queued and one
 * frame is stepped at once, while tilt, pause and resume step none and leave their effect to later
 * commands.
 */
#include "app/drive/FlowCommands.h"

#include "app/drive/DriveArgs.h"
#include "app/drive/DriveContext.h"
#include "app/drive/DriveError.h"
#include "app/drive/PointerDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using nlohmann::ordered_json;

namespace {

engine::TouchPhase Phase(const std::string& name) {
    if (name == "began") return engine::TouchPhase::Began;
    if (name == "moved") return engine::TouchPhase::Moved;
    if (name == "stationary") return engine::TouchPhase::Stationary;
    if (name == "ended") return engine::TouchPhase::Ended;
    if (name == "cancelled" || name == "canceled") return engine::TouchPhase::Canceled;
    throw DriveError("unknown phase \"" + name + "\"");
}

// The count is read at the moment of the call, so this has to come after the stepping to tell the
// frame reached.
ordered_json FrameAnswer(DriveContext& context) { return {{"frame", context.world().frameCount()}}; }

}  // namespace

ordered_json FlowCommands::Frames(DriveContext& context, const DriveArgs& args) {
    // Zero is allowed: no frame is stepped and the answer tells the current one.
    const int n = args.Count("n", 0, kMaxFrames);
    context.StepFrames(n);
    return FrameAnswer(context);
}

ordered_json FlowCommands::Seconds(DriveContext& context, const DriveArgs& args) {
    const double s = args.Number("s", 0, kMaxSeconds);
    context.StepFrames(engine::FixedStepsIn(s));
    // The time is the world's own rather than the seconds asked for, because those are turned into
    // a whole number of steps and a quit can cut them short.
    return {{"frame", context.world().frameCount()}, {"time", context.world().time().time}};
}

ordered_json FlowCommands::Touch(DriveContext& context, const DriveArgs& args) {
    const int finger = args.Count("finger", 0, kMaxFinger);
    const engine::TouchPhase phase = Phase(args.Text("phase"));
    const auto x = static_cast<float>(args.Number("x", -kMaxCoordinate, kMaxCoordinate));
    const auto y = static_cast<float>(args.Number("y", -kMaxCoordinate, kMaxCoordinate));
    // Queued before the step, so that the frame run here can already see the touch.
    context.world().input().QueueTouch(finger, phase, {x, y});
    context.StepFrames(1);
    return FrameAnswer(context);
}

ordered_json FlowCommands::Stroke(DriveContext& context, const DriveArgs& args) {
    const int finger = args.Count("finger", 0, kMaxFinger);
    const glm::vec2 from = args.Point("from", kMaxCoordinate), to = args.Point("to", kMaxCoordinate);
    const int frames = args.Count("frames", 1, kMaxStrokeFrames);
    PointerDriver(context).Stroke(finger, from, to, frames);
    return FrameAnswer(context);
}

ordered_json FlowCommands::Tilt(DriveContext& context, const DriveArgs& args) {
    const glm::vec3 g(args.Number("x", -kMaxTilt, kMaxTilt), args.Number("y", -kMaxTilt, kMaxTilt),
                      args.Number("z", -kMaxTilt, kMaxTilt));
    // With no frame stepped here, the new acceleration can act only once a later command steps the
    // world.
    context.world().input().SetAcceleration(g);
    return ordered_json::object();
}

ordered_json FlowCommands::Key(DriveContext& context, const DriveArgs& args) {
    if (args.Text("key") != "back") throw DriveError("the only key is \"back\"");
    context.world().input().QueueBackKey();
    context.StepFrames(1);
    return FrameAnswer(context);
}

ordered_json FlowCommands::Pause(DriveContext& context, const DriveArgs&) {
    context.world().ApplicationPause(true);
    return ordered_json::object();
}

ordered_json FlowCommands::Resume(DriveContext& context, const DriveArgs&) {
    context.world().ApplicationPause(false);
    return ordered_json::object();
}

ordered_json FlowCommands::Quit(DriveContext& context, const DriveArgs&) {
    // Goes through the context rather than straight to the world, so that its quit flag is set and
    // later commands step no frames.
    context.Quit();
    return ordered_json::object();
}
