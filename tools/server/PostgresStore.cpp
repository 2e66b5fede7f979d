// PostgreSQL through libpq, for several server processes on one database:
// nothing of the boards lives in a process, each run is kept in a
// transaction of its own, and every statement is prepared on each
// connection with its values passed apart from its text.

#include <libpq-fe.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "Store.h"

namespace Brinmoor::Server {

namespace {

// Several processes may start at once on an empty database: the lock lets
// one of them make the tables while the others wait.
const char* const schema = R"(
BEGIN;
SELECT pg_advisory_xact_lock(4242035);
CREATE TABLE IF NOT EXISTS runs (
  id BIGSERIAL PRIMARY KEY,
  level TEXT NOT NULL,
  digest TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  run_key TEXT NOT NULL,
  run TEXT NOT NULL,
  created TIMESTAMPTZ NOT NULL DEFAULT now(),
  UNIQUE (name, run_key)
);
CREATE INDEX IF NOT EXISTS runs_by_score ON runs (level, digest, score DESC, frames, id);
CREATE INDEX IF NOT EXISTS runs_by_time ON runs (level, digest, frames, score DESC, id);
COMMIT;
)";

// The count has to match the highest $n in the text and the number of values handed to
// Connection::run, which sends values.size() as its own count.
struct Statement {
    const char* name;
    const char* sql;
    int parameters;
};

// A repeat of the same name and run_key inserts nothing, raises no error and returns no row; add
// tells a new run from a repeat by that. An error instead would abort the transaction, and the
// lookup after it would fail too.
const Statement insertRun{"insert_run",
                          "INSERT INTO runs (level, digest, name, score, frames, run_key, run) "
                          "VALUES ($1, $2, $3, $4::integer, $5::integer, $6, $7) "
                          "ON CONFLICT (name, run_key) DO NOTHING RETURNING id",
                          7};
// The digest comes last, after the five columns entryAt reads by position; add reads it as column
// 5.
const Statement findRun{
    "find_run", "SELECT id, level, name, score, frames, digest FROM runs WHERE name = $1 AND run_key = $2",
    2};
// Counts the runs ahead and adds one, by the same order as topByScore. For score 500, frames 900,
// id 7: (600, 2000, 9), (500, 800, 8) and (500, 900, 3) are ahead, (500, 900, 12) is not, so the
// rank is 4.
const Statement rankOf{"rank_of",
                       "SELECT count(*) + 1 FROM runs WHERE level = $1 AND digest = $2 AND "
                       "(score > $3::integer OR (score = $3::integer AND (frames < $4::integer OR "
                       "(frames = $4::integer AND id < $5::bigint))))",
                       5};
// The id settles ties in score and frames, so equal runs keep one fixed order, the lower id first.
const Statement topByScore{"top_by_score",
                           "SELECT id, level, name, score, frames FROM runs WHERE level = $1 AND digest = $2 "
                           "ORDER BY score DESC, frames, id LIMIT $3::integer",
                           3};
const Statement topByTime{"top_by_time",
                          "SELECT id, level, name, score, frames FROM runs WHERE level = $1 AND digest = $2 "
                          "ORDER BY frames, score DESC, id LIMIT $3::integer",
                          3};
const Statement runText{"run_text", "SELECT run FROM runs WHERE id = $1::bigint", 1};
const Statement countRuns{"count_runs", "SELECT count(*) FROM runs WHERE level = $1 AND digest = $2", 2};
const Statement begin{"begin_run", "BEGIN", 0};
const Statement commit{"commit_run", "COMMIT", 0};
const Statement rollback{"rollback_run", "ROLLBACK", 0};
const Statement ping{"ping", "SELECT 1", 0};
// What Connection::prepare walks through: a statement left out of here is unknown to the server
// and fails when run by its name.
const Statement* const all[] = {&insertRun, &findRun, &rankOf, &topByScore, &topByTime, &runText,
                                &countRuns, &begin,   &commit, &rollback,   &ping};

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

class Connection {
public:
    explicit Connection(const std::string& uri) : conn(PQconnectdb(uri.c_str())) {
        if (PQstatus(conn) != CONNECTION_OK) {
            // The message lives inside the handle, so it is copied before PQfinish. The handle is
            // freed here because the destructor does not run for a constructor that throws.
            const std::string why = PQerrorMessage(conn);
            PQfinish(conn);
            throw StoreError("PostgreSQL: cannot connect: " + why);
        }
        // "already exists, skipping" and the like are for a person at psql.
        PQsetNoticeProcessor(
            conn, [](void*, const char*) {}, nullptr);
    }
    ~Connection() { PQfinish(conn); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void makeSchema() {
        // PQexec stops at the first command that fails and returns the last result, so one check
        // covers the whole text.
        Result result(PQexec(conn, schema), PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK &&
            PQresultStatus(result.get()) != PGRES_TUPLES_OK)
            throw StoreError(std::string("PostgreSQL: cannot make the tables: ") + PQerrorMessage(conn));
    }

    // Runs a prepared statement; a connection that was lost is opened again
    // (and its statements prepared again) once before giving up.
    Result run(const Statement& statement, const std::vector<std::string>& values, bool retry = true) {
        std::vector<const char*> pointers;
        pointers.reserve(values.size());
        for (const std::string& value : values) pointers.push_back(value.c_str());
        // The pointers borrow from `values`, which outlives the call. Null lengths and formats
        // mean zero-ended text, and the last 0 asks for results as text, which numberAt parses.
        Result result(PQexecPrepared(conn, statement.name, static_cast<int>(pointers.size()), pointers.data(),
                                     nullptr, nullptr, 0),
                      PQclear);
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return result;
        // An SQL error on a live connection throws at once. PQreset keeps the same PGconn but
        // starts a new session, which knows no prepared statements. Inside a transaction callers
        // pass retry = false: the BEGIN would be gone with the old session, and the statement
        // would take effect on its own.
        if (retry && PQstatus(conn) != CONNECTION_OK) {
            PQreset(conn);
            connected();
            prepare();
            return run(statement, values, false);
        }
        throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(conn));
    }

    bool lost() const { return PQstatus(conn) != CONNECTION_OK; }

    // Every statement the store runs, once the tables are there.
    void prepare() {
        for (const Statement* statement : all) {
            // Null parameter types leave the server to infer them from the text and its casts,
            // which it can do only once the tables exist.
            Result result(PQprepare(conn, statement->name, statement->sql, statement->parameters, nullptr),
                          PQclear);
            if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
                throw StoreError(std::string("PostgreSQL: cannot prepare ") + statement->name + ": " +
                                 PQerrorMessage(conn));
        }
    }

private:
    // PQreset returns nothing, so the status afterwards is the only sign of whether it worked.
    void connected() {
        if (PQstatus(conn) != CONNECTION_OK)
            throw StoreError(std::string("PostgreSQL: cannot connect: ") + PQerrorMessage(conn));
    }

    PGconn* conn;
};

std::string textAt(const PGresult* result, int row, int column) {
    return std::string(PQgetvalue(result, row, column),
                       static_cast<std::size_t>(PQgetlength(result, row, column)));
}

// Reads only NOT NULL columns and counts, so there are digits to parse; std::stoll throws on empty
// text.
long long numberAt(const PGresult* result, int row, int column) {
    return std::stoll(textAt(result, row, column));
}

// Relies on the column order id, level, name, score, frames shared by the queries that give
// entries. The rank stays 0 for the caller to fill in.
Entry entryAt(const PGresult* result, int row) {
    Entry entry;
    entry.id = numberAt(result, row, 0);
    entry.level = textAt(result, row, 1);
    entry.name = textAt(result, row, 2);
    entry.score = static_cast<int>(numberAt(result, row, 3));
    entry.frames = static_cast<int>(numberAt(result, row, 4));
    return entry;
}

class PostgresStore : public Store {
public:
    PostgresStore(const std::string& uri, int connections) : uri(uri) {
        // At least one connection, even for 0 or a negative count: with none, every Lease would
        // wait forever. `owned` keeps them alive, `idle` lists those free to lend.
        for (int i = 0; i < std::max(1, connections); ++i) {
            owned.push_back(std::make_unique<Connection>(uri));
            idle.push_back(owned.back().get());
        }
        // One connection makes the tables before any connection prepares statements that name
        // them.
        owned.front()->makeSchema();
        for (auto& connection : owned) connection->prepare();
    }

    std::pair<Entry, bool> add(const NewRun& run) override {
        Lease lease(*this);
        Connection& db = *lease.connection;
        // Outside the try, since a BEGIN that fails leaves nothing to roll back. It may reconnect
        // and retry, as no work of this run has been done yet.
        db.run(begin, {});
        try {
            const Result inserted = db.run(insertRun,
                                           {run.level, run.digest, run.name, std::to_string(run.score),
                                            std::to_string(run.frames), run.key, run.run},
                                           false);
            const bool created = PQntuples(inserted.get()) > 0;
            // Read back from the table because for a repeat the answer is the earlier row, with
            // its own id and digest, which also picks the board to rank it on.
            const Result found = db.run(findRun, {run.name, run.key}, false);
            if (PQntuples(found.get()) != 1) throw StoreError("PostgreSQL: the run just kept is not there");
            Entry entry = entryAt(found.get(), 0);
            entry.rank = rank(db, entry, textAt(found.get(), 0, 5));
            // If the connection drops here, the caller cannot tell whether the run was kept.
            // Sending it again does no harm: the unique pair then leads to the kept row.
            db.run(commit, {}, false);
            return {entry, created};
        } catch (...) {
            // The connection goes back to the pool, so no transaction may stay open on it. When
            // the connection is lost, the server ends the transaction itself.
            if (!db.lost()) {
                try {
                    // A failure here is swallowed so that the first error is the one rethrown.
                    db.run(rollback, {}, false);
                } catch (const StoreError&) {
                }
            }
            throw;
        }
    }

    std::vector<Entry> top(const std::string& level, const std::string& digest, Order order,
                           int limit) override {
        Lease lease(*this);
        Connection& db = *lease.connection;
        const Result result =
            db.run(order == Order::score ? topByScore : topByTime, {level, digest, std::to_string(limit)});
        std::vector<Entry> entries;
        entries.reserve(static_cast<std::size_t>(PQntuples(result.get())));
        for (int row = 0; row < PQntuples(result.get()); ++row) {
            entries.push_back(entryAt(result.get(), row));
            // The place in the list asked for: by time, the place by time.
            entries.back().rank = row + 1;
        }
        return entries;
    }

    std::optional<std::string> run(std::int64_t id) override {
        Lease lease(*this);
        const Result result = lease.connection->run(runText, {std::to_string(id)});
        if (PQntuples(result.get()) == 0) return std::nullopt;
        return textAt(result.get(), 0, 0);
    }

    std::map<std::string, std::int64_t> counts(const std::map<std::string, std::string>& digests) override {
        Lease lease(*this);
        std::map<std::string, std::int64_t> counted;
        for (const auto& [level, digest] : digests) {
            const Result result = lease.connection->run(countRuns, {level, digest});
            // count(*) gives one row even for an empty board, so row 0 exists and every level
            // asked for gets a number, 0 included.
            counted[level] = numberAt(result.get(), 0, 0);
        }
        return counted;
    }

    bool healthy() override {
        try {
            Lease lease(*this);
            // Retries like any read: a connection that dropped while idle is opened again here,
            // and only a failure of that counts as unhealthy.
            lease.connection->run(ping, {});
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    // Works on the caller's connection: another one could not see the row before its commit, and
    // with a pool of one a second Lease would wait forever.
    static int rank(Connection& db, const Entry& entry, const std::string& digest) {
        const Result result = db.run(rankOf,
                                     {entry.level, digest, std::to_string(entry.score),
                                      std::to_string(entry.frames), std::to_string(entry.id)},
                                     false);
        return static_cast<int>(numberAt(result.get(), 0, 0));
    }

    // Lends one connection to one call, since a PGconn must not be used by two threads at once. A
    // copy would hand the same connection back twice.
    struct Lease {
        explicit Lease(PostgresStore& store) : store(store) {
            std::unique_lock<std::mutex> lock(store.pool);
            // Waits without a time limit; the condition is checked again under the lock, so a
            // stray wakeup takes nothing from an empty list.
            store.freed.wait(lock, [&] { return !store.idle.empty(); });
            connection = store.idle.back();
            store.idle.pop_back();
        }
        ~Lease() {
            {
                const std::lock_guard<std::mutex> lock(store.pool);
                // The list never outgrows its size after construction, so this needs no new memory
                // and cannot throw from the destructor.
                store.idle.push_back(connection);
            }
            store.freed.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        PostgresStore& store;
        Connection* connection = nullptr;
    };

    std::string uri;
    std::vector<std::unique_ptr<Connection>> owned;
    std::vector<Connection*> idle;
    std::mutex pool;
    std::condition_variable freed;
};

}  // namespace

std::unique_ptr<Store> openPostgresStore(const std::string& uri, int connections) {
    return std::make_unique<PostgresStore>(uri, connections);
}

std::unique_ptr<Store> openStore(const std::string& where, int connections) {
    // rfind from position 0 matches only at the start, so this is a prefix test. Anything else,
    // such as "boards.db", is taken as an SQLite file.
    if (where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0)
        return openPostgresStore(where, connections);
    return openSqliteStore(where, connections);
}

}  // namespace Brinmoor::Server
