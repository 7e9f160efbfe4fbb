/*
 * Runs a chain of checks in which an empty optional means go on and a value is the exit code that
 * ends the run. The design request comes first, then the overrides, the configuration file and the
 * display, and the first check to give a code wins. Mistakes in the arguments give kUsageError;
 * unreadable shipped data or a missing display gives 1.
 */
#include "app/main/Preflight.h"

#include "app/main/AppOptions.h"
#include "app/main/DesignList.h"
#include "app/main/OverrideCheck.h"
#include "engine/platform/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

// A variable set to an empty string counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// SDL's own choice of driver is respected; otherwise a window needs an X or Wayland display.
bool DisplayAvailable() { return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER"); }

std::optional<int> CheckDesign(const AppOptions& o) {
    // The catalogue is loaded only when an option needs it, so an ordinary start does not pay for
    // parsing it.
    if (!o.listDesigns && o.design.empty()) return std::nullopt;
    const auto designs = DesignList::Load();
    if (!designs) return 1;
    // The listing takes precedence: with both options given, the design name is not checked.
    if (o.listDesigns) {
        designs->Print(std::cout);
        return 0;
    }
    if (designs->Has(o.design)) return std::nullopt;
    std::fprintf(stderr, "sequins: --design: no design \"%s\" in the catalogue; `sequins --list-designs` prints them\n",
                 o.design.c_str());
    return AppOptions::kUsageError;
}

std::optional<int> CheckOverrides(const AppOptions& o, std::vector<std::string>& overrides) {
    // Cleared first, so results of an earlier call cannot mix in. After a refusal the vector may
    // hold the assignments before the bad one, so use it only when no exit code came back.
    overrides.clear();
    if (o.overrides.empty()) return std::nullopt;
    const auto check = OverrideCheck::FromFile(engine::Paths::AssetsDir() / "config" / "sequins.json");
    if (!check) return 1;
    for (const std::string& assignment : o.overrides) {
        OverrideCheck::Result result = check->Check(assignment);
        if (!result.ok()) {
            std::fprintf(stderr, "sequins: --set: %s\n", result.problem.c_str());
            return AppOptions::kUsageError;
        }
        overrides.push_back(std::move(result.assignment));
    }
    return std::nullopt;
}

}  // namespace

std::optional<int> Preflight::Run(const AppOptions& o, std::vector<std::string>& overrides) {
    if (auto end = CheckDesign(o)) return end;
    if (auto end = CheckOverrides(o, overrides)) return end;
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be examined is reported like a
    // missing file.
    if (!o.configFile.empty() && !std::filesystem::is_regular_file(o.configFile, error)) {
        std::fprintf(stderr, "sequins: --config: no file %s\n", o.configFile.c_str());
        return AppOptions::kUsageError;
    }
    if (!o.headless && !DisplayAvailable()) {
        std::fprintf(stderr,
                     "sequins: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                     "Without a window: sequins --headless --frames 120 --screenshot /tmp/sequins.png\n");
        return 1;
    }
    return std::nullopt;
}
