/*
 * Runs the server binary as a child process and follows it from outside, through its log file and
 * its exit status. The constructor starts the child with both output streams redirected,
 * WaitForListening polls the log for the port, and Stop sends a signal and leaves the reaping to
 * WaitForExit. They share pid_, which is above 0 only while a child has yet to be reaped; the
 * destructor kills and reaps one that is left.
 */
#include "ServerProgram.h"

#include <fcntl.h>
#include <fstream>
#include <regex>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

using namespace std::chrono_literals;

ServerProgram::ServerProgram(std::vector<std::string> args, std::filesystem::path log, Options options)
    : log_(std::move(log)) {
    args.insert(args.begin(), SEQUINS_SERVER_BINARY);
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so the binary's path had to be inserted before
    // this loop.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> variables;
    for (char** e = environ; *e != nullptr; ++e) variables.emplace_back(*e);
    for (const auto& [name, value] : options.environment) variables.push_back(name + "=" + value);
    std::vector<char*> envp;
    // Taken only once `variables` is complete, since a growing vector moves its strings.
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    const std::string out = options.out.empty() ? std::string("/dev/null") : options.out.string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    spawned_ = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!spawned_) pid_ = 0;
    else if (options.waitForListening) WaitForListening();
}

ServerProgram::~ServerProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string ServerProgram::log() const {
    std::ifstream in(log_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int ServerProgram::WaitForListening(const std::string& address) {
    const std::regex listening("listening on " + std::regex_replace(address, std::regex("\\."), "\\.") + ":([0-9]+)");
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
        std::smatch match;
        const std::string text = log();
        if (std::regex_search(text, match, listening)) return port_ = std::stoi(match[1]);
        std::this_thread::sleep_for(10ms);
    }
    return 0;
}

int ServerProgram::WaitForExit(std::chrono::milliseconds within) {
    if (pid_ <= 0) return -1;
    for (auto waited = 0ms; waited < within; waited += 10ms) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // Once reaped, the number may go to another process, which the destructor must not
            // kill.
            pid_ = 0;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

int ServerProgram::Stop(int signal) {
    if (pid_ <= 0) return -1;
    kill(pid_, signal);
    return WaitForExit();
}
