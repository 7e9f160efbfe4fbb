#include "StoreKind.h"

#include "tests/support/PostgresCluster.h"

#include <memory>
#include <mutex>

using testing_support::PostgresCluster;

namespace {

// Started once per process: ctest runs every test in a process of its own, and a new
// database is far cheaper than a new cluster when one process runs several.
PostgresCluster* ProcessCluster() {
    static std::once_flag started;
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string error;
    std::call_once(started, [] { cluster = PostgresCluster::Start(error); });
    if (!cluster) ADD_FAILURE() << "no PostgreSQL server for the test: " << error;
    return cluster.get();
}

}  // namespace

std::string FreshDatabase(StoreKind kind, const std::filesystem::path& folder) {
    if (kind == StoreKind::Sqlite) return (folder / "server.sqlite").string();
    PostgresCluster* cluster = ProcessCluster();
    if (cluster == nullptr) return "postgresql://unavailable";
    std::string uri = cluster->CreateDatabase();
    if (uri.empty()) ADD_FAILURE() << "the test's PostgreSQL database could not be made";
    return uri;
}

std::string StoreKindName(const testing::TestParamInfo<StoreKind>& info) {
    return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}
