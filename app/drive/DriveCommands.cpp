/*
 * Resolves a command's name to the function that carries it out, through one constant array
 * searched from the front. The session asks for an entry once per line, then calls its function
 * pointer with the context and the parsed arguments, so a command can be reached only once it has
 * a row here.
 */
#include "app/drive/DriveCommands.h"

#include "app/drive/AppCommands.h"
#include "app/drive/FlowCommands.h"
#include "app/drive/InterfaceCommands.h"
#include "app/drive/SoundCommands.h"

#include <array>

namespace {

constexpr std::array kCommands{
    DriveCommand{"frames", &FlowCommands::Frames},
    DriveCommand{"seconds", &FlowCommands::Seconds},
    DriveCommand{"touch", &FlowCommands::Touch},
    DriveCommand{"stroke", &FlowCommands::Stroke},
    DriveCommand{"tilt", &FlowCommands::Tilt},
    DriveCommand{"key", &FlowCommands::Key},
    DriveCommand{"pause", &FlowCommands::Pause},
    DriveCommand{"resume", &FlowCommands::Resume},
    DriveCommand{"quit", &FlowCommands::Quit},
    DriveCommand{"notify", &AppCommands::Notify},
    DriveCommand{"surface", &AppCommands::Surface},
    DriveCommand{"prefs", &AppCommands::Prefs},
    DriveCommand{"screenshot", &AppCommands::Screenshot},
    DriveCommand{"sound", &SoundCommands::Sound},
    DriveCommand{"tree", &InterfaceCommands::Tree},
    DriveCommand{"query", &InterfaceCommands::Query},
    DriveCommand{"click", &InterfaceCommands::Click},
    DriveCommand{"drag", &InterfaceCommands::Drag},
    DriveCommand{"type", &InterfaceCommands::Type},
    DriveCommand{"wait", &InterfaceCommands::Wait},
};

}  // namespace

const DriveCommand* DriveCommands::Find(std::string_view name) {
    // The match is exact, case included, so "Click" falls through to nullptr, which the session
    // answers as an unknown command.
    for (const DriveCommand& c : kCommands)
        if (c.name == name) return &c;
    return nullptr;
}
