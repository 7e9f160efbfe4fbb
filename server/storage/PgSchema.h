#pragma once
// The PostgreSQL store's layout, applied step by step like the SQLite file's: each step raises
// the stored version by one, so an older database is brought up to date at start and a newer
// one is refused. Servers starting together over one database apply each step once.
class PgConnection;

class PgSchema {
public:
    static int LatestVersion();
    // One transaction per step; false leaves the database at the last step that was applied.
    static bool Migrate(PgConnection& db);
};
