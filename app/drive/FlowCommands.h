#pragma once
// Drive commands that step the world and feed it raw input: frames, seconds, touch, stroke,
// tilt, the back key, pause, resume and quit.
#include <nlohmann/json_fwd.hpp>

class DriveArgs;
class DriveContext;

class FlowCommands {
public:
    // An hour of frames at 60 per second.
    static constexpr int kMaxFrames = 216'000;
    static constexpr double kMaxSeconds = 3600;
    static constexpr int kMaxStrokeFrames = 10'000;
    static constexpr int kMaxFinger = 31;
    // Touch positions, pixels from the bottom left; a little off screen is allowed.
    static constexpr float kMaxCoordinate = 65'536;
    // Acceleration per axis, in g: far beyond what a phone reports.
    static constexpr double kMaxTilt = 16;

    static nlohmann::ordered_json Frames(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Seconds(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Touch(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Stroke(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Tilt(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Key(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Pause(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Resume(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Quit(DriveContext& context, const DriveArgs& args);
};
