#pragma once
// A consistent copy of the live database, made with SQLite's online backup while the server
// keeps serving: the copy is one snapshot (what was committed when it began), checked, synced
// and only then given its name, so a backup file is either whole or absent.
#include <string>

class DatabaseBackup {
public:
    // Copies the database at `source` to `destination`, replacing it; false, with a message,
    // on failure (and then nothing is left at `destination` that was not there before).
    static bool Copy(const std::string& source, const std::string& destination, std::string& error);
};
