/*
 * Parses the command line and either serves until a stop signal or runs one operator command,
 * returning the process exit code. Run binds the flags and subcommands to two plain structs,
 * Settings folds the flags into a configuration, and Dispatch picks the branch from the
 * subcommands that were parsed. Commands that need the stored data go through RunStoreCommand,
 * which opens and seeds the store first; backup, migrate, decrypt and encrypt skip that step.
 * Serving depends on order: signals are blocked and the descriptor limit raised before the server
 * is created and started.
 */
#include "server/cli/ServerCli.h"

#include "server/api/Catalogue.h"
#include "server/cli/OperatorCommands.h"
#include "server/cli/ServerExit.h"
#include "server/api/RemoteSettings.h"
#include "server/http/SequinServer.h"
#include "server/storage/DatabaseUri.h"
#include "server/storage/ServerStore.h"

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

namespace {

// An empty string means the flag was not given, so Settings then leaves the value of the earlier
// layer alone.
struct Flags {
    std::string listen;
    std::string db;
    std::string config;
    std::string catalogue;
};

// The parser owns the subcommands behind these pointers and writes the option values straight into
// the other members. An object of this type must therefore stay in place from AddCommands until
// parsing is over. Some members serve several commands: text belongs to push send, decrypt and
// encrypt, deviceId to the last two; at most one command runs, so they do not clash.
struct Commands {
    CLI::App* featured = nullptr;
    CLI::App* featuredSet = nullptr;
    CLI::App* featuredList = nullptr;
    CLI::App* featuredReset = nullptr;
    CLI::App* stats = nullptr;
    CLI::App* ratings = nullptr;
    CLI::App* decrypt = nullptr;
    CLI::App* encrypt = nullptr;
    CLI::App* backup = nullptr;
    CLI::App* settings = nullptr;
    CLI::App* settingsSet = nullptr;
    CLI::App* settingsList = nullptr;
    CLI::App* migrate = nullptr;
    CLI::App* push = nullptr;
    CLI::App* pushSend = nullptr;
    std::string pushSender = "sequins";
    std::string settingKey;
    std::string settingValue;
    std::string migrateFrom;
    std::string migrateTo;
    std::vector<std::string> featuredIds;
    std::string backupFile;
    std::string deviceId;
    bool header = false;
    bool force = false;
    std::string text;
};

// Where a connection string with its password can be given without showing it to every user
// who lists processes.
constexpr const char* kDatabaseVariable = "SEQUINS_SERVER_DB";

// Defaults, then the configuration file, then the environment, then the flags given.
std::optional<ServerConfig> Settings(const Flags& flags) {
    ServerConfig config;
    if (!flags.config.empty()) {
        // The defaults are passed in and the result replaces them whole, so this has to come
        // before the environment and the flags, or it would undo them.
        auto loaded = ServerConfig::FromFile(flags.config, config);
        if (!loaded) return std::nullopt;
        config = std::move(*loaded);
    }
    if (!flags.listen.empty() && !config.SetListen(flags.listen)) {
        spdlog::error("--listen must be HOST:PORT");
        return std::nullopt;
    }
    // A variable that is set but empty counts as not set, so it does not wipe the path from the
    // file.
    if (const char* database = std::getenv(kDatabaseVariable); database != nullptr && *database != '\0')
        config.databasePath = database;
    // Applied after the variable so that the flag wins: with SEQUINS_SERVER_DB=a.sqlite and --db
    // b.sqlite the path is b.sqlite.
    if (!flags.db.empty()) config.databasePath = flags.db;
    if (!flags.catalogue.empty()) config.cataloguePath = flags.catalogue;
    return config;
}

// A PostgreSQL URI names no local folder, and a bare file name such as server.sqlite has an empty
// parent path; both leave the disk untouched. A folder that cannot be made is not reported here,
// because opening the database comes next and reports its own failure.
void MakeDatabaseFolder(const ServerConfig& config) {
    if (DatabaseUri::IsPostgres(config.databasePath)) return;
    const auto parent = std::filesystem::path(config.databasePath).parent_path();
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
}

// Returns null after logging the reason, which RunStoreCommand turns into kFailed.
std::unique_ptr<ServerStore> OpenStore(const ServerConfig& config) {
    MakeDatabaseFolder(config);
    auto store = ServerStore::Open(config.databasePath, config.storeLimits);
    if (!store) {
        // The path can be a connection string with a password, so only its redacted form reaches
        // the log.
        spdlog::error("cannot open the database {}", DatabaseUri::Redacted(config.databasePath));
        return nullptr;
    }
    // The commands see what a server over the same store and configuration would serve.
    const auto seed = RemoteSettings::FromObject(config.remoteSettingsJson);
    if (!seed || !store->SeedSettings(*seed)) {
        spdlog::error("the remote settings could not be seeded");
        return nullptr;
    }
    return store;
}

// Every connection is a descriptor; the soft limit is often far below what the system allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    // A process may raise its soft limit up to the hard one without privileges. This has to happen
    // before the server starts, because the connection layer derives its connection bound from the
    // soft limit when it is built.
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

// Serves until SIGINT or SIGTERM. The signals are blocked before any thread starts, so they
// all reach the sigwait below and no handler runs inside a worker.
int Serve(const ServerConfig& config) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of the thread that creates it, so blocking here covers the
    // reactor and the workers started later.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    RaiseDescriptorLimit();
    MakeDatabaseFolder(config);
    auto server = SequinServer::Create(config);
    if (!server) {
        spdlog::error("sequins-server did not start");
        return ServerExit::kFailed;
    }
    // What is tested is whether a port came back at all, not its number.
    if (!server->Start()) return ServerExit::kFailed;
    int signal = 0;
    // The main thread sleeps here while the background threads serve.
    sigwait(&stopSignals, &signal);
    spdlog::info("stopping on signal {}", signal);
    // Returns once the requests already read have been answered. The destructor calls Stop again,
    // which then finds nothing to do.
    server->Stop();
    return ServerExit::kOk;
}

// Declares the subcommands and ties each option to a member of c. Names without dashes, such as ID
// or FILE, are positional arguments.
void AddCommands(CLI::App& app, Commands& c) {
    c.featured = app.add_subcommand("featured", "The featured designs the app is given");
    // The missing command is reported after parsing, with the names to choose from.
    c.featured->require_subcommand(0, 1);
    c.featuredSet = c.featured->add_subcommand("set", "Replace the featured list");
    // A vector takes one or more values and keeps the order in which they were typed.
    c.featuredSet->add_option("ID", c.featuredIds, "Design identifiers of the catalogue, in order")->required();
    c.featuredSet->add_flag("--force", c.force, "Store identifiers the catalogue lacks (the app shows them empty)");
    c.featuredList = c.featured->add_subcommand("list", "Print the featured list in force");
    c.featuredReset = c.featured->add_subcommand("reset", "Serve the catalogue's trending designs again");
    c.stats = app.add_subcommand("stats", "Print the play counts and seconds collected");
    c.ratings = app.add_subcommand("ratings", "Print the ratings received");
    c.backup = app.add_subcommand("backup", "Write a consistent copy of the database (also while serving)");
    c.backup->add_option("FILE", c.backupFile, "The copy; replaced when it exists")->required();
    c.settings = app.add_subcommand("settings", "The remote settings every server serves");
    c.settings->require_subcommand(0, 1);
    c.settingsSet = c.settings->add_subcommand("set", "Add a setting or change its value");
    c.settingsSet->add_option("KEY", c.settingKey, "The setting's key, e.g. googleplay_has_banner")->required();
    c.settingsSet->add_option("VALUE", c.settingValue, "true or false, a number, or a text")->required();
    c.settingsList = c.settings->add_subcommand("list", "Print every setting with its JSON value");
    c.push = app.add_subcommand("push", "Push messages to the devices that registered for them");
    c.push->require_subcommand(0, 1);
    c.pushSend = c.push->add_subcommand("send", "Send a message; each device takes it at its next call");
    c.pushSend->add_option("TEXT", c.text, "The message")->required();
    c.pushSend->add_option("--from", c.pushSender, "The sender the devices are told (default sequins)")
        ->type_name("NAME");
    c.migrate = app.add_subcommand("migrate", "Copy an SQLite database into an empty PostgreSQL one, checking the counts");
    c.migrate->add_option("--from", c.migrateFrom, "The SQLite file")->type_name("FILE")->required();
    c.migrate->add_option("--to", c.migrateTo, "The target, postgresql://…")->type_name("URI")->required();
    c.decrypt = app.add_subcommand("decrypt", "Decrypt a captured body (or, without a device, a header)");
    // Optional here but required for encrypt: leaving it out is how the operator asks for a header
    // to be decrypted.
    c.decrypt->add_option("--device-id", c.deviceId, "Device whose key encrypted the body")->type_name("ID");
    c.decrypt->add_option("TEXT", c.text, "Base64 text: a captured body or \"deviceid\" header")->required();
    c.encrypt = app.add_subcommand("encrypt", "Encrypt a body for a device, or make its header");
    c.encrypt->add_option("--device-id", c.deviceId, "Device identifier")->type_name("ID")->required();
    c.encrypt->add_flag("--header", c.header, "Print the \"deviceid\" header instead");
    // Not marked as required, since --header needs no text; Dispatch checks the combination after
    // parsing.
    c.encrypt->add_option("TEXT", c.text, "Plain text (a JSON body); not needed with --header");
    // Lets an option the subcommand does not know climb to its parent, so "stats --db x.sqlite"
    // works like "--db x.sqlite stats". For "featured list --db x.sqlite" it climbs two levels, so
    // both the group and its command must be in this list; a new subcommand belongs here too.
    for (CLI::App* sub : {c.featured, c.featuredSet, c.featuredList, c.featuredReset, c.stats, c.ratings,
                          c.backup, c.settings, c.settingsSet, c.settingsList, c.push, c.pushSend, c.migrate,
                          c.decrypt, c.encrypt})
        sub->fallthrough();
}

// Expects Dispatch to have ruled out a group without its command. A subcommand converts to true
// when it was given on the command line.
int RunStoreCommand(const Commands& c, const ServerConfig& config, OperatorCommands& commands) {
    auto store = OpenStore(config);
    if (!store) return ServerExit::kFailed;
    // The catalogue is loaded only for the two featured commands that compare with it or fall back
    // on it.
    if (*c.featuredSet)
        return commands.FeaturedSet(*store, Catalogue::Load(config.cataloguePath), c.featuredIds, c.force);
    if (*c.featuredReset) return commands.FeaturedReset(*store);
    if (*c.featuredList) return commands.FeaturedList(*store, Catalogue::Load(config.cataloguePath));
    if (*c.stats) return commands.Stats(*store);
    if (*c.settingsSet) return commands.SettingsSet(*store, c.settingKey, c.settingValue);
    if (*c.settingsList) return commands.SettingsList(*store);
    if (*c.pushSend) return commands.PushSend(*store, c.pushSender, c.text);
    // Ratings is what remains once the other store commands are excluded, so a new store command
    // needs its own test above this line; otherwise it would print the ratings.
    return commands.Ratings(*store);
}

// Commands that do not need an opened store come first, then the groups given without a command,
// then the store commands; no command at all means serving.
int Dispatch(const Commands& c, const ServerConfig& config) {
    OperatorCommands commands(std::cout, std::cerr);
    if (*c.backup) return commands.Backup(config.databasePath, c.backupFile);
    if (*c.migrate) return commands.Migrate(c.migrateFrom, c.migrateTo);
    if (*c.decrypt) {
        // An empty identifier is treated like an absent one and selects the header form.
        const auto device = c.deviceId.empty() ? std::nullopt : std::optional<std::string>(c.deviceId);
        return commands.Decrypt(config.headerKey, device, c.text);
    }
    if (*c.encrypt) {
        if (!c.header && c.text.empty()) {
            std::cerr << "encrypt: give a TEXT, or --header\n";
            return ServerExit::kUsage;
        }
        return commands.Encrypt(config.headerKey, c.deviceId, c.header, c.text);
    }
    // The parser accepts a bare group, so the three groups are checked by hand here, before a
    // store is opened for nothing.
    if (*c.featured && !*c.featuredSet && !*c.featuredList && !*c.featuredReset) {
        std::cerr << "featured: give a command, one of: set, list, reset\n";
        return ServerExit::kUsage;
    }
    if (*c.settings && !*c.settingsSet && !*c.settingsList) {
        std::cerr << "settings: give a command, one of: set, list\n";
        return ServerExit::kUsage;
    }
    if (*c.push && !*c.pushSend) {
        std::cerr << "push: give a command, one of: send\n";
        return ServerExit::kUsage;
    }
    // A group is marked as parsed along with its command, so testing the group covers all its
    // commands.
    if (*c.featured || *c.stats || *c.ratings || *c.settings || *c.push) return RunStoreCommand(c, config, commands);
    return Serve(config);
}

}  // namespace

// The allocator setting and the logger come first: the one should be in place before threads
// allocate, the other before Settings or a command logs anything to standard output.
int ServerCli::Run(int argc, char** argv) {
    // Each worker thread would get an allocator arena of its own, each keeping what a large
    // request freed: a few arenas shared by all keep the server's memory near what it uses
    // (in bench/server_attacks, what stays after the attacks is an eighth of what stays with
    // an arena per thread).
    mallopt(M_ARENA_MAX, 4);
    // Standard output belongs to the operator commands' results.
    spdlog::set_default_logger(spdlog::stderr_color_mt("sequins-server"));
    CLI::App app{"sequins-server: the sequin toy's own HTTP server and its operator tools.\n"
                 "Without a command it serves until SIGINT or SIGTERM; the commands work on the same\n"
                 "database and settings."};
    app.footer("Exit status: 0 done, 1 the database, a file or the listening socket failed, 2 usage error.");
    Flags flags;
    app.add_option("--listen", flags.listen, "Address to listen on (default 127.0.0.1:8080; port 0 picks a free one)")
        ->type_name("HOST:PORT");
    app.add_option("--db", flags.db,
                   "SQLite database file, or a postgresql:// URI (default $SEQUINS_SERVER_DB, else "
                   "$XDG_DATA_HOME/sequins/server.sqlite)")
        ->type_name("FILE|URI");
    app.add_option("--config", flags.config, "JSON configuration file (see sequins-server.example.json)")
        ->type_name("FILE");
    app.add_option("--catalogue", flags.catalogue,
                   "Catalogue served by api/v1/sequins/all (default: the app's sample catalogue)")
        ->type_name("FILE");
    // Has to outlive the parse, which writes into it through the references that AddCommands hands
    // over.
    Commands commands;
    AddCommands(app, commands);
    // Zero is allowed because a call without a command means serving.
    app.require_subcommand(0, 1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help is a success; every other parse failure is a usage error with one exit code.
        const int code = app.exit(e);
        // The exit call prints the help or the error and returns the library's own code, zero for
        // help; the various nonzero codes all become 2.
        return code == 0 ? ServerExit::kOk : ServerExit::kUsage;
    }
    const auto config = Settings(flags);
    if (!config) return ServerExit::kUsage;
    return Dispatch(commands, *config);
}
