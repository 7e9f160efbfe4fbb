#pragma once
// The command line of the `sequins` program.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    int frames = 0;  // 0: run until quit
    std::string screenshot;
    std::string dataDir;
    std::string configFile;
    int width = 540, height = 960;
    float dpi = 0;  // 0: what the display says
    std::string server;
    std::string script;  // a file, or "-" for standard input
    bool realtime = false;
    std::string design;
    bool listDesigns = false;
    bool widgetGallery = false;
    std::vector<std::string> overrides;  // key=value settings

    static constexpr int kUsageError = 2;

    // True when nothing ends the run by itself: a headless run without --frames or --script.
    bool endless() const { return headless && frames == 0 && script.empty(); }

    // None when the program should exit at once with `exitCode` (help, or a usage error whose
    // message was printed).
    static std::optional<AppOptions> Parse(int argc, char** argv, int& exitCode);
};
