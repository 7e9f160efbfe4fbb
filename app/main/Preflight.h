#pragma once
// What the command line asks that can be answered or refused before a window opens or the data
// folder is made: the design listing, a wrong design, setting or configuration file, a missing
// display. A mistake costs no start-up and leaves nothing behind.
#include <optional>
#include <string>
#include <vector>

struct AppOptions;

class Preflight {
public:
    // The exit code when the run ends here (after printing the listing or saying what is
    // wrong); none when it goes on, with the --set assignments checked and ready in `overrides`.
    static std::optional<int> Run(const AppOptions& options, std::vector<std::string>& overrides);
};
