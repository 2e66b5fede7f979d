// The embedded default: one SQLite file in WAL mode, every write synced
// before it is answered. One connection writes (SQLite takes one writer at
// a time anyway); readers have their own, so a top list never waits behind
// a write's sync.

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <utility>

#include "Store.h"

namespace Brinmoor::Server {

namespace {

// Run at every start, so each statement has to do nothing when its table or index is already
// there. The UNIQUE pair is what insertRun's ON CONFLICT clause names; without it that statement
// would not prepare.
const char* const schema = R"(
CREATE TABLE IF NOT EXISTS runs (
  id INTEGER PRIMARY KEY,
  level TEXT NOT NULL,
  digest TEXT NOT NULL,
  name TEXT NOT NULL,
  score INTEGER NOT NULL,
  frames INTEGER NOT NULL,
  run_key TEXT NOT NULL,
  run TEXT NOT NULL,
  created TEXT NOT NULL DEFAULT (strftime('%Y-%m-%dT%H:%M:%fZ', 'now')),
  UNIQUE (name, run_key)
);
CREATE INDEX IF NOT EXISTS runs_by_score ON runs (level, digest, score DESC, frames, id);
CREATE INDEX IF NOT EXISTS runs_by_time ON runs (level, digest, frames, score DESC, id);
)";

const char* const insertRun =
    "INSERT INTO runs (level, digest, name, score, frames, run_key, run) VALUES (?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT (name, run_key) DO NOTHING";
const char* const findRun =
    "SELECT id, level, name, score, frames, digest FROM runs WHERE name = ? AND run_key = ?";
// Plain ? marks are numbered one by one, so score and frames each appear twice and are bound
// twice, seven values in all. The entry's own row is not counted, as its id is not below itself.
const char* const rankOf =
    "SELECT count(*) + 1 FROM runs WHERE level = ? AND digest = ? AND "
    "(score > ? OR (score = ? AND (frames < ? OR (frames = ? AND id < ?))))";
const char* const topByScore =
    "SELECT id, level, name, score, frames FROM runs WHERE level = ? AND digest = ? "
    "ORDER BY score DESC, frames, id LIMIT ?";
const char* const topByTime =
    "SELECT id, level, name, score, frames FROM runs WHERE level = ? AND digest = ? "
    "ORDER BY frames, score DESC, id LIMIT ?";
const char* const runText = "SELECT run FROM runs WHERE id = ?";
const char* const countRuns = "SELECT count(*) FROM runs WHERE level = ? AND digest = ?";

// One connection with its statements, prepared once each.
class Connection {
public:
    explicit Connection(const std::string& file) {
        // NOMUTEX turns off SQLite's own lock on the connection, so one thread at a time must use
        // it: the store sees to that with `writing` for the writer and a Lease for the readers.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
            // A failed open usually still gives a handle that holds the message and has to be
            // closed; it is null only when there was no memory for it.
            const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            db = nullptr;
            throw StoreError("cannot open the database " + file + ": " + why);
        }
        sqlite3_extended_result_codes(db, 1);
        // A write waits for another process's (a second server on the file)
        // rather than failing at once.
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode = WAL");
        // In WAL mode FULL syncs the log at every commit: what was answered
        // survives a crash or a power cut.
        exec("PRAGMA synchronous = FULL");
    }
    ~Connection() {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, statement] : statements) sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Fixed text with no outside input in it (the schema, pragmas).
    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message is SQLite's own memory, so it is copied and then given back with
            // sqlite3_free, which accepts null.
            const std::string why = message ? message : sqlite3_errmsg(db);
            sqlite3_free(message);
            throw StoreError("SQLite: " + why);
        }
    }

    // The statement for `sql`, reset, ready to bind.
    sqlite3_stmt* statement(const char* sql) {
        // The map compares the pointers, not the characters, so pass only constants that live as
        // long as the program, such as those above. Text built in a buffer could share an address
        // with earlier text and get the wrong statement.
        auto found = statements.find(sql);
        if (found == statements.end()) {
            sqlite3_stmt* prepared = nullptr;
            if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &prepared, nullptr) != SQLITE_OK)
                fail();
            found = statements.emplace(sql, prepared).first;
        }
        // The reset comes before any binding, since SQLite refuses to bind to a statement in
        // mid-run. Clearing the bindings keeps a value from the last use from staying behind.
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }

    // Ends a transaction that failed; nothing of it is kept.
    void rollback() { sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr); }
    // Counts the rows of the latest finished INSERT, UPDATE or DELETE on this connection, so read
    // it before another write.
    int changes() const { return sqlite3_changes(db); }

    [[noreturn]] void fail() { throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db)); }
    void check(int status) {
        if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE) fail();
    }
    // Parameters count from 1, while result columns count from 0. SQLITE_TRANSIENT makes SQLite
    // copy the text, so the caller's string need not outlive the call.
    void bind(sqlite3_stmt* s, int at, const std::string& text) {
        check(sqlite3_bind_text(s, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    }
    void bind(sqlite3_stmt* s, int at, std::int64_t value) { check(sqlite3_bind_int64(s, at, value)); }
    // SQLITE_ROW or SQLITE_DONE; anything else throws.
    int step(sqlite3_stmt* s) {
        const int status = sqlite3_step(s);
        if (status != SQLITE_ROW && status != SQLITE_DONE) fail();
        return status;
    }

private:
    sqlite3* db = nullptr;
    std::map<const char*, sqlite3_stmt*> statements;
};

std::string textAt(sqlite3_stmt* s, int column) {
    // The text is asked for before its length, so that the length is that of the UTF-8 form. The
    // pointer holds only until the next step or reset, hence the copy; NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

Entry entryAt(sqlite3_stmt* s) {
    Entry entry;
    entry.id = sqlite3_column_int64(s, 0);
    entry.level = textAt(s, 1);
    entry.name = textAt(s, 2);
    entry.score = sqlite3_column_int(s, 3);
    entry.frames = sqlite3_column_int(s, 4);
    return entry;
}

class SqliteStore : public Store {
public:
    // The writer opens first and makes the tables, so they exist before a reader is opened. At
    // least one reader is made, or every Lease would wait forever.
    SqliteStore(const std::string& file, int connections) : writer(file) {
        writer.exec(schema);
        for (int i = 0; i < std::max(1, connections); ++i)
            readers.push_back(std::make_unique<Connection>(file));
        for (auto& reader : readers) idle.push_back(reader.get());
    }

    std::pair<Entry, bool> add(const NewRun& run) override {
        // Writers in this process queue here, which also keeps the single writer connection and
        // its statements to one thread. Readers do not take this lock.
        const std::lock_guard<std::mutex> lock(writing);
        Connection& db = writer;
        // IMMEDIATE takes the database's write lock at once, so a wait for another process happens
        // here, before any work. It stands outside the try, as a failure leaves no transaction to
        // undo.
        db.exec("BEGIN IMMEDIATE");
        try {
            sqlite3_stmt* insert = db.statement(insertRun);
            db.bind(insert, 1, run.level);
            db.bind(insert, 2, run.digest);
            db.bind(insert, 3, run.name);
            db.bind(insert, 4, std::int64_t{run.score});
            db.bind(insert, 5, std::int64_t{run.frames});
            db.bind(insert, 6, run.key);
            db.bind(insert, 7, run.run);
            db.step(insert);
            // 1 for a new run, 0 when the conflict clause skipped a repeat; the lookup below finds
            // the row in both cases.
            const bool created = db.changes() > 0;
            sqlite3_stmt* find = db.statement(findRun);
            db.bind(find, 1, run.name);
            db.bind(find, 2, run.key);
            if (db.step(find) != SQLITE_ROW) throw StoreError("SQLite: the run just kept is not there");
            Entry entry = entryAt(find);
            // Everything needed from the row is copied before the reset, which makes its columns
            // unreadable. The digest is the stored one, so a repeat is ranked on the board its row
            // belongs to.
            const std::string digest = textAt(find, 5);
            sqlite3_reset(find);
            entry.rank = rank(db, entry, digest);
            db.exec("COMMIT");
            return {entry, created};
        } catch (...) {
            db.rollback();
            throw;
        }
    }

    std::vector<Entry> top(const std::string& level, const std::string& digest, Order order,
                           int limit) override {
        Lease lease(*this);
        Connection& db = *lease.connection;
        // Both queries take the same three parameters and give the same columns, so only the text
        // differs.
        sqlite3_stmt* s = db.statement(order == Order::score ? topByScore : topByTime);
        db.bind(s, 1, level);
        db.bind(s, 2, digest);
        db.bind(s, 3, std::int64_t{limit});
        std::vector<Entry> entries;
        while (db.step(s) == SQLITE_ROW) {
            // Rows arrive in board order, so the size after adding is the place: the first row
            // makes it 1.
            entries.push_back(entryAt(s));
            // The place in the list asked for: by time, the place by time.
            entries.back().rank = static_cast<int>(entries.size());
        }
        sqlite3_reset(s);
        return entries;
    }

    std::optional<std::string> run(std::int64_t id) override {
        Lease lease(*this);
        Connection& db = *lease.connection;
        sqlite3_stmt* s = db.statement(runText);
        db.bind(s, 1, id);
        std::optional<std::string> text;
        if (db.step(s) == SQLITE_ROW) text = textAt(s, 0);
        // The id is the primary key, so one step is enough, but it stops on the row. Without the
        // reset the idle connection would hold its read open, and with it an old view of the
        // database that keeps the WAL from being fully reset.
        sqlite3_reset(s);
        return text;
    }

    std::map<std::string, std::int64_t> counts(const std::map<std::string, std::string>& digests) override {
        Lease lease(*this);
        Connection& db = *lease.connection;
        std::map<std::string, std::int64_t> counted;
        for (const auto& [level, digest] : digests) {
            sqlite3_stmt* s = db.statement(countRuns);
            db.bind(s, 1, level);
            db.bind(s, 2, digest);
            // Each level is counted by a query of its own, so a run added meanwhile may show in a
            // later count. Levels without runs are listed with 0.
            counted[level] = db.step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
            sqlite3_reset(s);
        }
        return counted;
    }

    bool healthy() override {
        try {
            // Asks through a reader, so it does not queue behind a write, though it does wait
            // while all readers are lent out.
            Lease lease(*this);
            lease.connection->exec("SELECT 1");
            return true;
        } catch (const StoreError&) {
            return false;
        }
    }

private:
    // Called by add on the writer inside its transaction, where the new row is already visible
    // before the commit.
    static int rank(Connection& db, const Entry& entry, const std::string& digest) {
        sqlite3_stmt* s = db.statement(rankOf);
        db.bind(s, 1, entry.level);
        db.bind(s, 2, digest);
        db.bind(s, 3, std::int64_t{entry.score});
        db.bind(s, 4, std::int64_t{entry.score});
        db.bind(s, 5, std::int64_t{entry.frames});
        db.bind(s, 6, std::int64_t{entry.frames});
        db.bind(s, 7, entry.id);
        const int found = db.step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
        sqlite3_reset(s);
        return found;
    }

    // A reader connection for one call.
    struct Lease {
        explicit Lease(SqliteStore& store) : store(store) {
            std::unique_lock<std::mutex> lock(store.pool);
            // Waits until a reader is free, with no time limit. A method must hold one Lease at
            // most: with a single reader, a second would never be granted.
            store.freed.wait(lock, [&] { return !store.idle.empty(); });
            connection = store.idle.back();
            store.idle.pop_back();
        }
        ~Lease() {
            {
                const std::lock_guard<std::mutex> lock(store.pool);
                store.idle.push_back(connection);
            }
            // Notified after the lock is released, so the woken thread can take it straight away.
            // One is enough, as one reader came back.
            store.freed.notify_one();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        SqliteStore& store;
        Connection* connection = nullptr;
    };

    Connection writer;
    std::mutex writing;
    // Owns the readers for the store's whole life; `idle` holds plain pointers to those not lent
    // out, guarded by `pool`.
    std::vector<std::unique_ptr<Connection>> readers;
    std::vector<Connection*> idle;
    std::mutex pool;
    std::condition_variable freed;
};

}  // namespace

std::unique_ptr<Store> openSqliteStore(const std::string& file, int connections) {
    return std::make_unique<SqliteStore>(file, connections);
}

}  // namespace Brinmoor::Server
