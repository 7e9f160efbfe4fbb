#pragma once
// The command line of sequinsctl: where the server and the device's data are, and one command
// with its arguments.
#include <optional>
#include <string>
#include <vector>

struct CtlOptions {
    std::string server;      // base URL; the configuration's when empty
    std::string deviceId;    // the data directory's identifier when empty
    std::string deviceName;  // the host name when empty
    std::string dataDir;     // the app's data directory when empty
    std::string caFile;      // authorities to trust for HTTPS; the system's when empty
    bool debug = false;

    std::string command;
    std::vector<std::string> arguments;
    std::string key;  // --key of encrypt and decrypt

    // None when the program should end at once with `exitCode` (help: 0, a usage error: 2;
    // the message went to standard error).
    static std::optional<CtlOptions> Parse(int argc, char** argv, int& exitCode);
};
