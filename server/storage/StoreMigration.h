#pragma once
// Moves a server from its SQLite file to a PostgreSQL database: every row, with its ids, in one
// transaction on the PostgreSQL side, which is committed only when each table holds as many rows
// as the file. The target must hold no data yet; remote settings of the file replace any the
// target was seeded with.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class StoreMigration {
public:
    struct TableCount {
        std::string table;
        std::int64_t source = 0;
        std::int64_t target = 0;
    };

    // The rows of each table on both sides once committed; none, with `error` saying why, when
    // nothing was copied.
    static std::optional<std::vector<TableCount>> Copy(const std::string& file, const std::string& uri,
                                                       std::string& error);
};
