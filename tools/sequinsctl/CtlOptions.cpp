#include "tools/sequinsctl/CtlOptions.h"

#include "tools/sequinsctl/CtlExit.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

CLI::App* Command(CLI::App& cli, const char* name, const char* help) {
    CLI::App* sub = cli.add_subcommand(name, help);
    sub->fallthrough();
    return sub;
}

}  // namespace

std::optional<CtlOptions> CtlOptions::Parse(int argc, char** argv, int& exitCode) {
    CtlOptions o;
    CLI::App cli{"sequinsctl: a command-line client of the sequins server protocol.\n"
                 "Writes JSON on standard output and messages on standard error."};
    cli.add_option("--server", o.server, "Base URL of the server (default: the configuration's)");
    cli.add_option("--device-id", o.deviceId, "Device identifier (default: the data directory's)");
    cli.add_option("--device-name", o.deviceName, "Device name (default: the host name)");
    cli.add_option("--data-dir", o.dataDir, "The device's data directory (preferences, identity)");
    cli.add_flag("--debug", o.debug, "Write debug traces to standard error");
    cli.require_subcommand(1, 1);

    std::string text;
    std::string second;
    Command(cli, "register", "Register the device with the server");
    Command(cli, "featured", "Print the \"Trending\" category built from the featured designs");
    Command(cli, "own", "Download the own designs, merge them into the data directory, print the list");
    Command(cli, "submit", "Submit a design (a JSON file)")->add_option("FILE", text)->required();
    Command(cli, "delete", "Delete an own design by its ID")->add_option("ID", text)->required();
    Command(cli, "stats", "Post statistics (a JSON file)")->add_option("FILE", text)->required();
    Command(cli, "stats-featured", "Post featured statistics (a JSON file)")->add_option("FILE", text)->required();
    CLI::App* rate = Command(cli, "rate", "Send a rating");
    rate->add_option("STARS", text)->required();
    rate->add_option("COMMENT", second)->required();
    for (const char* name : {"encrypt", "decrypt"}) {
        CLI::App* sub = Command(cli, name, name[0] == 'e' ? "Encrypt TEXT with key K" : "Decrypt TEXT with key K");
        sub->add_option("--key", o.key, "The key (16, 24 or 32 bytes)")->required();
        sub->add_option("TEXT", text)->required();
    }
    Command(cli, "device-key", "Print the body key of a device identifier")->add_option("ID", text)->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        const bool help = e.get_exit_code() == 0;
        cli.exit(e, std::cerr, std::cerr);
        exitCode = help ? CtlExit::kOk : CtlExit::kUsage;
        return std::nullopt;
    }
    o.command = cli.get_subcommands().front()->get_name();
    const bool takesText = o.command != "register" && o.command != "featured" && o.command != "own";
    if (takesText) o.arguments.push_back(text);
    if (o.command == "rate") o.arguments.push_back(second);
    return o;
}
