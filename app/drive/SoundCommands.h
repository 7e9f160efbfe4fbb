#pragma once
// The drive command that reports what the sound player is doing: the music (track, playing,
// volume, muted), the looped effect (name, playing) and the effect volume, so scripts can check
// the sound of a flow without listening to it.
#include <nlohmann/json_fwd.hpp>

class DriveArgs;
class DriveContext;

class SoundCommands {
public:
    static nlohmann::ordered_json Sound(DriveContext& context, const DriveArgs& args);
};
