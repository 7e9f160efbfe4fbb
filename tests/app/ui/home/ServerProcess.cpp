/*
 * Runs the server binary as a child process, either for one operator command that is waited for or
 * as a server that stays up while a test talks to it. Each run uses the same database in a scratch
 * folder and appends its error output to one log there. `Start` reads that log to learn which port
 * the server got, so `baseUrl` is of use only after it returned true. The destructor ends the
 * server first and then removes the folder.
 */
#include "tests/app/ui/home/ServerProcess.h"

#include "engine/platform/Paths.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace home_test {

namespace {

// Returns the child's process id, or 0 when it could not be started. The caller has to wait for
// the child.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& log,
            const std::filesystem::path& out = "/dev/null") {
    args.insert(args.begin(), SEQUINS_SERVER_BINARY);
    std::vector<char*> argv;
    // These pointers lead into the strings of `args`, which must not change until the spawn call
    // has returned.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Appended, unlike standard output, so that later runs keep what earlier ones logged.
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

ServerProcess::ServerProcess() {
    folder_ = std::filesystem::temp_directory_path() /
              ("sequins-home-server-" + std::to_string(getpid()) + "-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder_);
}

ServerProcess::~ServerProcess() {
    // The check matters: `kill` with process id 0 would signal the test's own process group.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    // With an error code `remove_all` reports a failed removal there instead of throwing out of
    // the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::vector<std::string> ServerProcess::Common() const {
    return {"--db", (folder_ / "server.sqlite").string(), "--catalogue",
            (engine::Paths::AssetsDir() / "SequinApi_ALL_Sample.json").string()};
}

int ServerProcess::Command(const std::vector<std::string>& args) {
    std::vector<std::string> all = Common();
    all.insert(all.end(), args.begin(), args.end());
    const pid_t pid = Spawn(all, folder_ / "server.log");
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid) return -1;
    // A command ended by a signal has no exit status and gives -1, as does one that never started.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ServerProcess::Output(const std::vector<std::string>& args) {
    std::vector<std::string> all = Common();
    all.insert(all.end(), args.begin(), args.end());
    const std::filesystem::path out = folder_ / "command.out";
    const pid_t pid = Spawn(all, folder_ / "server.log", out);
    int status = 0;
    if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    std::ifstream in(out);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ServerProcess::log() const {
    std::ifstream in(folder_ / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServerProcess::Start() {
    // Port 0 lets the system choose a free port.
    std::vector<std::string> args = {"--listen", "127.0.0.1:0"};
    const std::vector<std::string> common = Common();
    args.insert(args.end(), common.begin(), common.end());
    pid_ = Spawn(args, folder_ / "server.log");
    if (pid_ <= 0) return false;
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    // Up to 1000 tries, 10 ms apart, so about ten seconds before giving up.
    for (int i = 0; i < 1000 && port_ == 0; ++i) {
        std::smatch match;
        const std::string text = log();
        if (std::regex_search(text, match, listening)) port_ = std::stoi(match[1]);
        else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return port_ != 0;
}

}  // namespace home_test
