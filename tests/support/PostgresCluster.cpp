#include "tests/support/PostgresCluster.h"

#include <libpq-fe.h>

#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <vector>

namespace testing_support {

namespace {

constexpr const char* kUser = "sequins";

std::string Program(const char* name) { return std::string(SEQUINS_PG_BINDIR) + "/" + name; }

// The account the server runs under when the tests run as root; none when they do not.
std::optional<passwd> ServerAccount() {
    if (geteuid() != 0) return std::nullopt;
    const char* name = std::getenv("SEQUINS_PG_USER");
    const passwd* account = getpwnam(name != nullptr && *name != '\0' ? name : "postgres");
    if (account == nullptr) return std::nullopt;
    return *account;
}

// Becomes the server's account in a child that is about to run a program.
void DropPrivileges(const std::optional<passwd>& account) {
    if (!account) return;
    if (setgroups(0, nullptr) != 0 || setgid(account->pw_gid) != 0 || setuid(account->pw_uid) != 0) _exit(127);
}

// Runs a program of the server to its end, its output into `log`; true on exit status 0.
bool Run(const std::vector<std::string>& arguments, const std::filesystem::path& log) {
    std::vector<char*> argv;
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const auto account = ServerAccount();
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        const int none = open("/dev/null", O_RDONLY);
        if (none >= 0) dup2(none, 0);
        // The server outlives this child: it must hold none of the test's descriptors (a
        // watchdog's pipe, the test runner's output).
        close_range(3, ~0U, 0);
        DropPrivileges(account);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int FreeLoopbackPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

std::unique_ptr<PostgresCluster> PostgresCluster::Start(const Options& options, std::string& error) {
    static std::atomic<int> counter{0};
    std::random_device seed;
    const auto folder = std::filesystem::temp_directory_path() /
                        ("sequins-pg-" + std::to_string(seed()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(folder);
    if (const auto account = ServerAccount()) {
        if (chown(folder.c_str(), account->pw_uid, account->pw_gid) != 0) {
            error = "cannot hand the cluster's folder to " + std::string(account->pw_name);
            std::filesystem::remove_all(folder);
            return nullptr;
        }
    } else if (geteuid() == 0) {
        error = "running as root needs an unprivileged account for PostgreSQL (SEQUINS_PG_USER or postgres)";
        std::filesystem::remove_all(folder);
        return nullptr;
    }
    std::unique_ptr<PostgresCluster> cluster(new PostgresCluster(folder, options));
    if (!cluster->Initialise(error)) return nullptr;
    // A port found free may be taken before the server binds it; another is tried then.
    for (int attempt = 0; attempt < 5; ++attempt) {
        cluster->port_ = FreeLoopbackPort();
        if (cluster->Launch(error)) {
            cluster->StartWatchdog();
            return cluster;
        }
    }
    return nullptr;
}

bool PostgresCluster::Initialise(std::string& error) {
    const auto log = folder_ / "initdb.log";
    if (!Run({Program("initdb"), "-D", (folder_ / "data").string(), "-U", kUser, "-A", "trust", "-E", "UTF8",
              "--locale=C.UTF-8", "--no-sync", "--no-instructions"},
             log)) {
        error = "initdb failed: " + ReadFile(log);
        return false;
    }
    return true;
}

bool PostgresCluster::Launch(std::string& error) {
    std::string settings = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + folder_.string() +
                           " -c max_connections=" + std::to_string(options_.maxConnections);
    settings += options_.crashSafe ? " -c synchronous_commit=off"
                                   : " -c fsync=off -c synchronous_commit=off -c full_page_writes=off";
    const auto log = folder_ / "server.log";
    if (!Run({Program("pg_ctl"), "-D", (folder_ / "data").string(), "-l", log.string(), "-o", settings, "-w", "-t",
              "60", "start"},
             folder_ / "pg_ctl.log")) {
        error = "the server did not start: " + ReadFile(log);
        return false;
    }
    running_ = true;
    return true;
}

// A child that waits for this process to go, however it goes, and then stops the server and
// removes the folder, so that a crashed test leaves no server behind.
void PostgresCluster::StartWatchdog() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    const std::string script = "'" + Program("pg_ctl") + "' -D '" + (folder_ / "data").string() +
                               "' -m immediate stop >/dev/null 2>&1; rm -rf '" + folder_.string() + "'";
    const auto account = ServerAccount();
    const pid_t pid = fork();
    if (pid == 0) {
        // Only what is safe between fork and exec in a process with threads. The read end
        // becomes standard input and every other descriptor goes, the write ends above all:
        // the pipe reads its end only once this process has closed its own.
        dup2(pipeFds[0], 0);
        close_range(1, ~0U, 0);
        char byte;
        while (read(0, &byte, 1) != 0) {
        }
        DropPrivileges(account);
        const char* argv[] = {"/bin/sh", "-c", script.c_str(), nullptr};
        execv(argv[0], const_cast<char**>(argv));
        _exit(127);
    }
    close(pipeFds[0]);
    watchdogPipe_ = pid > 0 ? pipeFds[1] : -1;
    watchdog_ = pid;
    if (pid <= 0) close(pipeFds[1]);
}

PostgresCluster::~PostgresCluster() {
    Stop();
    if (watchdogPipe_ >= 0) {
        // The watchdog finds the server stopped and removes the folder; waiting for it keeps
        // the folder from outliving the test.
        close(watchdogPipe_);
        int status = 0;
        waitpid(watchdog_, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

bool PostgresCluster::Stop() {
    if (!running_) return true;
    running_ = !Run({Program("pg_ctl"), "-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"},
                    folder_ / "pg_ctl.log");
    return !running_;
}

bool PostgresCluster::Resume() {
    if (running_) return true;
    std::string error;
    return Launch(error);
}

std::string PostgresCluster::Uri(const std::string& database) const {
    return "postgresql://" + std::string(kUser) + "@127.0.0.1:" + std::to_string(port_) + "/" + database;
}

std::string PostgresCluster::CreateDatabase() {
    const std::string name = "store_" + std::to_string(databases_++);
    PGconn* admin = PQconnectdb(Uri("postgres").c_str());
    bool made = PQstatus(admin) == CONNECTION_OK;
    if (made) {
        PGresult* result = PQexec(admin, ("CREATE DATABASE " + name).c_str());
        made = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
    }
    PQfinish(admin);
    return made ? Uri(name) : std::string();
}

}  // namespace testing_support
