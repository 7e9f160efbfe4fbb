/*
 * Describes the command line to CLI11 and turns the parsed result into a CtlOptions. Options are
 * bound straight to its fields, while positional arguments land in two local strings that are
 * moved into the arguments list once the command is known. CtlCommands reads that list by
 * position, so the order of filling matters.
 */
#include "tools/sequinsctl/CtlOptions.h"

#include "tools/sequinsctl/CtlExit.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

CLI::App* Command(CLI::App& cli, const char* name, const char* help) {
    CLI::App* sub = cli.add_subcommand(name, help);
    // Lets a command pass options it does not know up to the main parser, so that "own --debug"
    // works as well as "--debug own".
    sub->fallthrough();
    return sub;
}

}  // namespace

std::optional<CtlOptions> CtlOptions::Parse(int argc, char** argv, int& exitCode) {
    CtlOptions o;
    CLI::App cli{"sequinsctl: a command-line client of the sequins server protocol.\n"
                 "Writes JSON on standard output and messages on standard error."};
    cli.footer("Exit status: 0 done, 2 usage error, 3 device not registered, 4 no usable answer (no\n"
               "connection, time-out, server error, unreadable answer or text), 5 refused by the server\n"
               "(HTTP 4xx, or a status other than 200 on every attempt).");
    cli.add_option("--server", o.server, "Base URL of the server (default: the configuration's)")->type_name("URL");
    cli.add_option("--device-id", o.deviceId, "Device identifier (default: the data directory's)")->type_name("ID");
    cli.add_option("--device-name", o.deviceName, "Device name (default: the host name)")->type_name("NAME");
    cli.add_option("--data-dir", o.dataDir, "The device's data directory (default: the app's)")->type_name("DIR");
    cli.add_option("--ca-file", o.caFile, "PEM authorities to trust for an HTTPS server (default: the system's)")
        ->type_name("FILE");
    cli.add_flag("--debug", o.debug, "Write debug traces to standard error");
    // The command is checked after parsing, so an unknown option is reported as such and not as
    // a missing command.
    cli.require_subcommand(0, 1);

    // CLI11 keeps references to these, so they must live until parsing is over. The commands can
    // share them because at most one command is accepted per run.
    std::string text;
    std::string second;
    Command(cli, "register", "Register the device with the server");
    Command(cli, "featured", "Print the \"Trending\" category built from the featured designs");
    Command(cli, "own", "Download the own designs, merge them into the data directory, print the list");
    Command(cli, "submit", "Submit a design")->add_option("FILE", text, "A design in JSON")->required();
    Command(cli, "delete", "Delete an own design")->add_option("ID", text, "The design's \"ID\"")->required();
    Command(cli, "stats", "Post statistics")
        ->add_option("FILE", text, "Statistics in JSON: {\"holder\":[{\"identifier\":…}]}")
        ->required();
    Command(cli, "stats-featured", "Post statistics of featured designs")
        ->add_option("FILE", text, "Statistics in JSON, as for stats")
        ->required();
    CLI::App* rate = Command(cli, "rate", "Send a rating once, as the app does (no second attempt)");
    rate->add_option("STARS", text, "Stars, a whole number")->required();
    rate->add_option("COMMENT", second, "The comment's text")->required();
    for (const char* name : {"encrypt", "decrypt"}) {
        const bool encrypt = name[0] == 'e';
        CLI::App* sub = Command(cli, name, encrypt ? "Encrypt TEXT with the key given by --key"
                                                   : "Decrypt TEXT with the key given by --key");
        // Declared on the command itself, so that --key is required for encrypt and decrypt and
        // unknown to the others.
        sub->add_option("--key", o.key, "The key (16, 24 or 32 bytes)")->type_name("KEY")->required();
        sub->add_option("TEXT", text, encrypt ? "Plain text" : "Base64 text")->required();
    }
    Command(cli, "device-key", "Print the body key of a device identifier")
        ->add_option("ID", text, "A device identifier (4 to 256 printable ASCII characters)")
        ->required();

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as an exception, with exit code 0. Both output streams
        // are standard error, which keeps standard output for JSON, and the library's various
        // error codes become kUsage.
        const bool help = e.get_exit_code() == 0;
        cli.exit(e, std::cerr, std::cerr);
        exitCode = help ? CtlExit::kOk : CtlExit::kUsage;
        return std::nullopt;
    }
    if (cli.get_subcommands().empty()) {
        std::string names;
        // Without a filter the call returns the commands that were given, here none; a filter that
        // accepts everything returns all that are declared.
        for (const CLI::App* sub : cli.get_subcommands([](CLI::App*) { return true; }))
            names += (names.empty() ? "" : ", ") + sub->get_name();
        std::cerr << "sequinsctl: give a command, one of: " << names << "\nRun with --help for more information.\n";
        exitCode = CtlExit::kUsage;
        return std::nullopt;
    }
    o.command = cli.get_subcommands().front()->get_name();
    // A new command without a positional argument must be listed here, or it would get an empty
    // one.
    const bool takesText = o.command != "register" && o.command != "featured" && o.command != "own";
    if (takesText) o.arguments.push_back(text);
    // Must follow the line above: "rate 5 good" has to give "5" and then "good".
    if (o.command == "rate") o.arguments.push_back(second);
    return o;
}
