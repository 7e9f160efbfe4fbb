#pragma once
// Drive commands that speak to the app itself: notify, the sequin surface summary, the stored
// preferences and a screenshot.
#include <nlohmann/json_fwd.hpp>

class DriveArgs;
class DriveContext;

class AppCommands {
public:
    static nlohmann::ordered_json Notify(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Surface(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Prefs(DriveContext& context, const DriveArgs& args);
    static nlohmann::ordered_json Screenshot(DriveContext& context, const DriveArgs& args);
};
