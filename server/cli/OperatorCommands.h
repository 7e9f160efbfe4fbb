#pragma once
// The operator's commands beside the server: the featured list, the remote settings, push messages, the
// collected statistics and ratings, backups of the database and its move to PostgreSQL, and reading or making captured traffic. Each returns the
// process exit code (ServerExit.h).
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

class Catalogue;
class ServerStore;

class OperatorCommands {
public:
    OperatorCommands(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Identifiers the catalogue lacks are refused (a usage error), or stored with a warning when
    // `force` is set: the app shows an empty entry for each of them.
    int FeaturedSet(ServerStore& store, const Catalogue& catalogue, const std::vector<std::string>& identifiers,
                    bool force);
    int FeaturedReset(ServerStore& store);
    // The list the app is given: the operator's, else the catalogue's trending designs.
    int FeaturedList(ServerStore& store, const Catalogue& catalogue);
    int Stats(ServerStore& store);
    int Ratings(ServerStore& store);
    // Every remote setting, one "KEY<tab>VALUE" line each, the value in its JSON form.
    int SettingsList(ServerStore& store);
    // The value as typed: true or false, a number, else a text (a JSON string for a text
    // that looks like a number).
    int SettingsSet(ServerStore& store, const std::string& key, const std::string& value);
    // A push message for every device that keeps a token; prints its id.
    int PushSend(ServerStore& store, const std::string& sender, const std::string& text);
    // A consistent copy of the database file, also while a server is using it.
    int Backup(const std::string& databasePath, const std::string& destination);
    // Copies an SQLite file into an empty PostgreSQL database and prints the rows of each table.
    int Migrate(const std::string& file, const std::string& uri);

    // With a device identifier: a body under that device's key; without: a "deviceid" header.
    int Decrypt(const std::string& headerKey, const std::optional<std::string>& deviceId,
                const std::string& text);
    // With header set: the "deviceid" header for the device; otherwise text under its key.
    int Encrypt(const std::string& headerKey, const std::string& deviceId, bool header,
                const std::string& text);

private:
    int Store(ServerStore& store, const std::vector<std::string>& identifiers);

    std::ostream& out_;
    std::ostream& err_;
};
