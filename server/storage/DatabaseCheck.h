#pragma once
// The start-up check of the database file. An existing file must hold tables (the server
// creates them with the file, so a file without any was emptied, for example truncated to zero
// bytes, or is not the server's) and pass SQLite's quick check. Anything else is refused with a
// message that names the file and says how to restore it, so that the server never starts over
// an empty or damaged file as if nothing had been there.
#include <string>

class DatabaseCheck {
public:
    // True for a file fit to open, or no file at all (a new database).
    static bool Verify(const std::string& path);
    // The operator's way back, for the messages of the server and of its backup command.
    static std::string RestoreAdvice(const std::string& path);
};
