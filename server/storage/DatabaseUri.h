#pragma once
// The database setting: a file path for SQLite, or a "postgresql://" URI. A URI may carry a
// password, so messages show it only through Redacted.
#include <string>
#include <string_view>

class DatabaseUri {
public:
    static bool IsPostgres(std::string_view database);
    // The setting with any password (user:password@, or a password= parameter) replaced by "***".
    static std::string Redacted(std::string_view database);
};
