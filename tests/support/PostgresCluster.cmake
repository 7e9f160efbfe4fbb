# Included by the tests and by the benchmarks, whichever comes first.
include_guard(GLOBAL)
# A throwaway PostgreSQL cluster for the server's tests and benchmarks, run by the programs of
# the Debian package (the newest version installed).
file(GLOB SEQUINS_PG_BINDIRS /usr/lib/postgresql/*/bin)
if(NOT SEQUINS_PG_BINDIRS)
  message(FATAL_ERROR "PostgreSQL's programs are missing: run scripts/setup")
endif()
list(SORT SEQUINS_PG_BINDIRS COMPARE NATURAL ORDER DESCENDING)
list(GET SEQUINS_PG_BINDIRS 0 SEQUINS_PG_BINDIR)
add_library(sequins_pg_cluster STATIC ${PROJECT_SOURCE_DIR}/tests/support/PostgresCluster.cpp)
sequins_warnings(sequins_pg_cluster)
target_include_directories(sequins_pg_cluster PUBLIC ${PROJECT_SOURCE_DIR})
target_compile_definitions(sequins_pg_cluster PRIVATE SEQUINS_PG_BINDIR="${SEQUINS_PG_BINDIR}")
target_link_libraries(sequins_pg_cluster PRIVATE PkgConfig::LIBPQ)
