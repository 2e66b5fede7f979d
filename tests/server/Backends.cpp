/*
 * Gives a server test a database without runs: a file path in the test's own folder for SQLite,
 * otherwise the PostgreSQL database named by the environment, its runs table dropped first.
 */
#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "ServerFixture.h"

namespace servertest {

std::string freshDatabase(const std::string& backend, const TempFolder& folder) {
    if (backend == "sqlite") return folder.path() + "/leaderboard.sqlite";
    const char* uri = std::getenv("BRINMOOR_TEST_POSTGRES");
    if (uri == nullptr) throw std::runtime_error("BRINMOOR_TEST_POSTGRES is not set");
    std::unique_ptr<PGconn, void (*)(PGconn*)> conn(PQconnectdb(uri), PQfinish);
    if (PQstatus(conn.get()) != CONNECTION_OK)
        throw std::runtime_error(std::string("cannot reach the test database: ") +
                                 PQerrorMessage(conn.get()));
    // Dropping a table that does not exist raises a notice, which libpq prints to stderr by
    // default.
    PQsetNoticeProcessor(
        conn.get(), [](void*, const char*) {}, nullptr);
    PQclear(PQexec(conn.get(), "DROP TABLE IF EXISTS runs"));
    return uri;
}

}  // namespace servertest
