#pragma once
// Drive commands for the interface, addressing objects by name (the first active object of
// that name, else an inactive one) or by path (ObjectPaths): tree, query, click, drag, type and
// wait. click, drag and type act through the real input path (PointerDriver, then the event
// system's typed text), never by calling a widget's listeners.
#include <nlohmann/json_fwd.hpp>

class DriveArgs;
class DriveContext;

class InterfaceCommands {
public:
    static constexpr int kMaxDragFrames = 10'000;
    static constexpr float kMaxDragOffset = 65'536;
    static constexpr double kMaxWaitSeconds = 3600;

    static nlohmann::ordered_json Tree(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Query(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Click(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Drag(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Type(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Wait(DriveContext& context, const DriveArgs& args);
};
