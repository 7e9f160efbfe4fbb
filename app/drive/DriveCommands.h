#pragma once
// The table of drive commands: each name with the one handler that reads its fields, checks
// them and then acts.
#include <nlohmann/json_fwd.hpp>

#include <string_view>

class DriveArgs;
class DriveContext;

// Answers the command's own fields; "ok" is added by the session.
using DriveHandler = nlohmann::ordered_json (*)(DriveContext& context, const DriveArgs& args);

struct DriveCommand {
    std::string_view name;
    DriveHandler run;
};

class DriveCommands {
public:
    // The command of that name, or nullptr.
    static const DriveCommand* Find(std::string_view name);
};
