#pragma once
// The server's database layout, applied step by step: each step raises the stored version by
// one, so an older database is brought up to date at start and a newer one is refused.
class SqliteConnection;

class Schema {
public:
    static int LatestVersion();
    // Creates or migrates in one transaction per step; false leaves the database as it was.
    static bool Migrate(SqliteConnection& db);
};
