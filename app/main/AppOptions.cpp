/*
 * Reads the command line into an AppOptions with CLI11. Most options are bound straight to their
 * fields, the frame count and dpi pass a validator first, and --screen and --server are worked
 * over once parsing has succeeded. Any failure prints its message, sets the exit code and returns
 * nothing.
 */
#include "app/main/AppOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <regex>

namespace {

// A whole number of frames, 0 or more; CLI11's own range check would print the largest double.
std::string FrameCount(std::string& text) {
    // from_chars is used for its strictness: it skips no leading blanks and takes no plus sign.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end must be the end of the text: "12x" stops at the x and "3.5" at the point, and both
    // are refused. An empty text or a number too large for an int comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || value < 0)
        return "wants a whole number of frames, 0 or more (got \"" + text + "\")";
    // CLI11 takes an empty string from a validator as success and anything else as the message to
    // print.
    return {};
}

// Runs only when --dpi is given, so the default of 0 (what the display says) stays possible
// although 0 itself is refused here.
std::string DotsPerInch(std::string& text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The range is written as a negated "inside" test so that "nan", which from_chars accepts, is
    // refused too: every comparison with it is false.
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 30 && value <= 1000))
        return "wants a number from 30 to 1000 (got \"" + text + "\")";
    return {};
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, int& exitCode) {
    AppOptions o;
    CLI::App cli{"Sequins: a surface of two-sided sequins that turn over under the finger."};
    cli.footer("A headless run without --frames or --script runs at 60 frames a second until interrupted.\n"
               "Exit status: 0 done, 1 the program could not start or write its screenshot, 2 usage error.");
    // Held as text, because it can be split into width and height only after parsing.
    std::string screen;
    cli.add_flag("--headless", o.headless, "Render off screen, without a window (no display needed)");
    cli.add_option("--frames", o.frames, "Run this many frames, then quit (0: until quit)")
        ->type_name("N")
        ->check(CLI::Validator(FrameCount, ""));
    cli.add_option("--screenshot", o.screenshot, "Write the last frame to this PNG file")->type_name("FILE");
    cli.add_option("--data-dir", o.dataDir, "Folder for preferences and thumbnails (default $XDG_DATA_HOME/sequins)")
        ->type_name("DIR");
    cli.add_option("--config", o.configFile, "A configuration file over the shipped defaults")->type_name("FILE");
    cli.add_option("--screen", screen, "Screen size in points (default 540x960)")->type_name("WxH");
    cli.add_option("--dpi", o.dpi, "Dots per inch to emulate, 30 to 1000")
        ->type_name("N")
        ->check(CLI::Validator(DotsPerInch, ""));
    cli.add_option("--server", o.server, "Base URL of the app's server (the setting server.baseUrl)")->type_name("URL");
    cli.add_option("--script", o.script, "Drive mode: JSON commands, one per line, from FILE or - (stdin)")
        ->type_name("FILE|-");
    cli.add_flag("--realtime", o.realtime, "Pace drive-mode frames to the clock (network scenarios)");
    cli.add_option("--design", o.design, "Open the catalogue design with this identifier (see --list-designs)")
        ->type_name("ID");
    cli.add_flag("--list-designs", o.listDesigns, "Print the catalogue's designs (identifier, category, name) and quit");
    cli.add_flag("--widget-gallery", o.widgetGallery, "Show every widget in its states");
    cli.add_option("--set", o.overrides, "Override a setting (repeatable; the keys are listed in the README)")
        ->type_name("KEY=VALUE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; every other parse failure is a usage error with one exit code.
        exitCode = cli.exit(e) == 0 ? 0 : kUsageError;
        return std::nullopt;
    }
    if (!screen.empty()) {
        // Two to five digits a side keep the numbers within what std::stoi can return. For
        // "540x960" the groups are "540" and "960"; "540x960px" fails because regex_match wants
        // the whole text.
        static const std::regex kSize(R"((\d{2,5})x(\d{2,5}))");
        std::smatch m;
        if (!std::regex_match(screen, m, kSize)) {
            std::fprintf(stderr, "--screen wants WxH, for example 540x960 (got \"%s\")\n", screen.c_str());
            exitCode = kUsageError;
            return std::nullopt;
        }
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
    }
    // --server becomes an ordinary setting override, added after those given with --set.
    if (!o.server.empty()) o.overrides.push_back("server.baseUrl=" + o.server);
    return o;
}
