// Drive mode on any bytes: each line of the input is a command for a session over the widget
// gallery. Whatever the line, the answer must be one JSON object (valid UTF-8, which the strict
// parse checks) with a boolean "ok", and a refusal must say why.
#include "app/drive/DriveSession.h"
#include "app/ui/gallery/WidgetGallery.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Frames one input may run; past them the session sees the app quit, so "frames" and "wait"
// end at once.
constexpr int kFrameBudget = 240;

void CheckAnswer(const std::string& answer) {
    const auto a = nlohmann::json::parse(answer, nullptr, false);
    if (a.is_discarded() || !a.is_object() || !a.contains("ok") || !a["ok"].is_boolean()) std::abort();
    if (a["ok"] == false && !(a.contains("error") && a["error"].is_string())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetQuiet(true);
        return true;
    }();
    (void)quiet;
    engine::World world;
    world.input().SetScreen(540, 960, 160);
    engine::Camera::AddDefault(world.CreateObject("Main Camera"));
    WidgetGallery::Build(world);
    int budget = kFrameBudget;
    DriveHooks hooks;
    hooks.stepFrame = [&world, &budget] {
        if (budget-- > 0) world.Tick();
        else world.RequestQuit();
    };
    DriveSession session(world, std::move(hooks));
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        CheckAnswer(session.Execute(input.substr(0, end)));
        if (end == std::string_view::npos) break;
        input.remove_prefix(end + 1);
    }
    return 0;
}
