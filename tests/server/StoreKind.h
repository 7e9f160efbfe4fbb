#pragma once
// The two kinds of store the server tests run against: an SQLite file in the test's folder and
// a database of its own on a PostgreSQL server started by the test process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

enum class StoreKind { Sqlite, Postgres };

// The database setting of a fresh, empty store; for PostgreSQL on the process's cluster, which
// starts at the first call and stops at exit. Fails the calling test when it cannot start.
std::string FreshDatabase(StoreKind kind, const std::filesystem::path& folder);

// Names the instances of a test parameterised by the kind of store.
std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info);

// Instantiates a TEST_P suite whose parameter is the kind of store, once per kind.
#define SEQUINS_FOR_EACH_STORE(suite)                                                                      \
    INSTANTIATE_TEST_SUITE_P(Stores, suite, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres), \
                             StoreKindName)
