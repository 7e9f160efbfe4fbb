#include "app/main/AppOptions.h"

#include <CLI/CLI.hpp>

#include <regex>

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Sequins: a surface of two-sided sequins that turn over under the finger."};
    std::string screen;
    cli.add_flag("--headless", o.headless, "Render off screen, without a window (no display needed)");
    cli.add_option("--frames", o.frames, "Run this many frames, then quit (0: until quit)")->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file");
    cli.add_option("--data-dir", o.dataDir, "Folder for preferences and thumbnails");
    cli.add_option("--config", o.configFile, "A configuration file over the shipped defaults");
    cli.add_option("--screen", screen, "Screen size in points, WxH (default 540x960)");
    cli.add_option("--dpi", o.dpi, "Dots per inch to emulate")->check(CLI::Range(30.0f, 1000.0f));
    cli.add_option("--server", o.server, "Base URL of the app's server");
    cli.add_option("--script", o.script, "Drive mode: JSON commands, one per line, from FILE or - (stdin)");
    cli.add_flag("--realtime", o.realtime, "Pace drive-mode frames to the clock (network scenarios)");
    cli.add_option("--design", o.design, "Open the design with this identifier from the catalogue");
    cli.add_flag("--widget-gallery", o.widgetGallery, "Show every widget in its states");
    cli.add_option("--set", o.overrides, "Override a setting: key=value (repeatable)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (!screen.empty()) {
        static const std::regex kSize(R"((\d{2,5})x(\d{2,5}))");
        std::smatch m;
        if (!std::regex_match(screen, m, kSize)) {
            std::fprintf(stderr, "--screen wants WxH, for example 540x960 (got \"%s\")\n", screen.c_str());
            exitCode = 2;
            return std::nullopt;
        }
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
    }
    if (!o.server.empty()) o.overrides.push_back("server.baseUrl=" + o.server);
    return o;
}
