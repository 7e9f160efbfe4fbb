// The database setting: which store it selects, and its form in messages.
#include "server/storage/DatabaseUri.h"

#include <gtest/gtest.h>

namespace {

// The setting must begin with the scheme and its "://". One slash is not enough, and a relative
// path that merely contains the scheme stays a file.
TEST(DatabaseUri, OnlyAPostgresSchemeSelectsPostgres) {
    const std::pair<const char*, bool> cases[] = {
        {"postgresql://db.example/sequins", true},
        {"postgres://u@db/sequins", true},
        {"/srv/sequins/server.sqlite", false},
        {"server.sqlite", false},
        {"postgresql:/not-a-uri", false},
        {"./postgresql://x", false},
        {"", false},
    };
    for (const auto& [setting, postgres] : cases) EXPECT_EQ(DatabaseUri::IsPostgres(setting), postgres) << setting;
}

// Covers both places a password can stand, the user part and the query. In "p@ss@db" the last @
// ends the password; cutting at the first would leak "ss". A parameter must be named exactly
// "password", so "oldpassword" stays as it is, and a file path with a colon and an @ is not
// mistaken for a login.
TEST(DatabaseUri, PasswordsNeverReachAMessage) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://sequins:s3cret@db:5432/sequins", "postgresql://sequins:***@db:5432/sequins"},
        {"postgresql://sequins:p@ss@db/sequins", "postgresql://sequins:***@db/sequins"},
        {"postgresql://sequins@db/sequins?password=s3cret&sslmode=require",
         "postgresql://sequins@db/sequins?password=***&sslmode=require"},
        {"postgresql://db/sequins?sslmode=require&password=s3cret", "postgresql://db/sequins?sslmode=require&password=***"},
        {"postgresql://sequins@db/sequins?oldpassword=x", "postgresql://sequins@db/sequins?oldpassword=x"},
        {"postgresql://db/sequins", "postgresql://db/sequins"},
        {"/srv/a:b@c.sqlite", "/srv/a:b@c.sqlite"},
    };
    for (const auto& [setting, shown] : cases) EXPECT_EQ(DatabaseUri::Redacted(setting), shown) << setting;
}

}  // namespace
