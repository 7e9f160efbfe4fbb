#pragma once
// Runs one of the built programs as a child process, as a user would from a shell: arguments,
// an environment with some variables changed, standard input from a file, and standard output
// and error captured into files of a scratch folder.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ChildProcess {
public:
    struct Result {
        int code = -1;  // the exit status; -1 when killed by a signal or by the time limit
        std::string out;
        std::string err;
    };

    struct Options {
        // NAME=value entries set for the child, and names removed from its environment.
        std::vector<std::pair<std::string, std::string>> set;
        std::vector<std::string> unset;
        std::optional<std::filesystem::path> input;  // standard input; /dev/null when none
        std::filesystem::path workingDir;            // the parent's when empty
        std::chrono::seconds limit{60};
        // Sent `signal` once standard error holds `text` (a program that runs until stopped).
        std::string stopWhenErrorSays;
        int signal = SIGTERM;
    };

    // `scratch` receives the captured streams.
    static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch, const Options& options);
    static Result Run(const std::string& program, const std::vector<std::string>& arguments,
                      const std::filesystem::path& scratch) {
        return Run(program, arguments, scratch, Options{});
    }
};

}  // namespace testing_support
