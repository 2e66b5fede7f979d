#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Brinmoor::Server {

// One place on a board, as the API gives it.
struct Entry {
    std::int64_t id = 0;
    std::string level;  // the level's title
    std::string name;   // as the player gave it
    int score = 0;
    int frames = 0;  // play frames to the goal
    // From 1: the place in the top list asked for (by score or by time);
    // for a run just sent, its place by score.
    int rank = 0;
};

// A checked run to keep: what the replay gave, and the run it recorded.
struct NewRun {
    std::string level;
    std::string digest;  // the level file's, so a changed level starts a new board
    std::string name;
    int score = 0;
    int frames = 0;
    std::string run;
    std::string key;  // the same run from the same name has the same key
};

enum class Order { score, time };

// Where the boards live. Every method is safe to call from several threads
// at once; a failure of the database throws StoreError.
class Store {
public:
    virtual ~Store() = default;
    // Keeps the run unless the same name sent the same run before; either
    // way gives the entry, and whether it is new. Durable when it returns.
    virtual std::pair<Entry, bool> add(const NewRun& run) = 0;
    // The best `limit` entries of a level's current board, ranked in that order.
    virtual std::vector<Entry> top(const std::string& level, const std::string& digest, Order order,
                                   int limit) = 0;
    // A kept run's text.
    virtual std::optional<std::string> run(std::int64_t id) = 0;
    // How many runs each current board holds, by level title.
    virtual std::map<std::string, std::int64_t> counts(const std::map<std::string, std::string>& digests) = 0;
    // Whether the database answers.
    virtual bool healthy() = 0;
};

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An SQLite file (created when missing), or a PostgreSQL database given as
// a "postgresql://" or "postgres://" URI. `connections` bounds the
// connections kept open. Throws StoreError when it cannot be opened.
std::unique_ptr<Store> openStore(const std::string& where, int connections);
std::unique_ptr<Store> openSqliteStore(const std::string& file, int connections);
std::unique_ptr<Store> openPostgresStore(const std::string& uri, int connections);

// A short text of the run's content (its header and inputs), for telling the
// same run sent twice: its path and comments do not count.
std::string runKey(const std::string& level, const std::string& canonicalRun);

}  // namespace Brinmoor::Server
