/*
 * Starts a program with posix_spawn and polls it until it ends or its time runs out. The child
 * writes straight into files in the scratch folder, so it cannot block on a full pipe while the
 * parent waits. The same files let the parent watch standard error during the run and read both
 * streams at the end.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace testing_support {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The part before the first '='; an entry without one is returned whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The parent's environment with the options' changes.
std::vector<std::string> Environment(const ChildProcess::Options& options) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string name = NameOf(*e);
        const auto changed = [&](const std::string& other) { return other == name; };
        if (std::any_of(options.unset.begin(), options.unset.end(), changed)) continue;
        // Inherited entries that are about to be set are dropped first, so the child does not get
        // the same name twice.
        if (std::any_of(options.set.begin(), options.set.end(), [&](const auto& s) { return s.first == name; }))
            continue;
        env.emplace_back(*e);
    }
    for (const auto& [name, value] : options.set) env.push_back(name + "=" + value);
    return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn.
// The null at the end is how the child finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildProcess::Result ChildProcess::Run(const std::string& program, const std::vector<std::string>& arguments,
                                       const std::filesystem::path& scratch, const Options& options) {
    std::vector<std::string> args{program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> env = Environment(options);
    std::vector<char*> argv = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    const std::string out = (scratch / "stdout").string(), err = (scratch / "stderr").string();
    const std::string in = options.input ? options.input->string() : "/dev/null";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // File actions run in the order they were added, so relative scratch and input paths are
    // opened before the directory changes.
    if (!options.workingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingDir.c_str());
    pid_t pid = 0;
    Result result;
    // posix_spawn returns the error number itself, which is why strerror gets the result and not
    // errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = std::string("cannot start ") + program + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + options.limit;
    bool stopped = false;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (!stopped && !options.stopWhenErrorSays.empty() &&
            ReadAll(err).find(options.stopWhenErrorSays) != std::string::npos) {
            // Sent once; the loop then goes on waiting, and the time limit still holds for a
            // program that ignores the signal.
            kill(pid, options.signal);
            stopped = true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child so that no zombie remains; the code keeps its initial -1.
            waitpid(pid, &status, 0);
            result.err = ReadAll(err);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = ReadAll(out);
    result.err = ReadAll(err);
    return result;
}

}  // namespace testing_support
