#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ofHttp.h"

namespace Brinmoor {

// Who plays, and on which server's boards. With no server there is no
// leaderboard at all: nothing is asked of the network.
struct LeaderboardSettings {
    std::string server;  // "https://boards.example.org" (a path may follow)
    std::string player;  // the name the runs go under
    // Updates between two tries of the unsent runs while the server does
    // not answer (30 s at 60 frames a second).
    int retryFrames = 60 * 30;
    ofHttpLimits limits;
};

// One place on a board, as the server gave it.
struct LeaderboardEntry {
    long long id = 0;
    std::string level;
    std::string name;
    long long score = 0;
    long long frames = 0;
    long long rank = 0;
};

// The game's side of a leaderboard server (brinmoor-server's JSON under
// /api/v1): it sends finished runs, reads ranks and top lists, and fetches
// the world's best run of a level for a ghost. Everything goes through the
// kit's HTTP client, which runs off the game's thread; update(), called once
// a frame between frames, takes the answers, so no frame waits for the
// network. Answers are read defensively: anything but the JSON expected is
// one line, and the game goes on.
//
// Runs wait in a queue kept in the player's folder (the file "unsent-runs",
// replaced whole as every player file is) until the server takes or refuses
// them: a run the server answered for leaves the queue; one it could not be
// asked about (no answer, an answer cut short or not understood, a server
// busy or down) stays and is sent again later, at most one at a time, so the
// same run is never sent twice at once. A queued run keeps the server and
// the name it was sent with, and goes only to that server.
class Leaderboard {
public:
    using ClientMaker = std::function<std::unique_ptr<ofHttpClient>()>;
    static constexpr const char* queueFile = "unsent-runs";
    static constexpr std::size_t longestPlayer = 32;  // characters, as the server allows
    static constexpr std::size_t longestServer = 256;
    static constexpr std::size_t mostUnsent = 100;
    static constexpr std::size_t longestQueue = std::size_t{64} * 1024 * 1024;

    // Why `url` cannot name a server, in a few words that never repeat it
    // (it may hold a password); empty when it can: http or https, a host, an
    // optional port and path, no user or password, query or fragment.
    static std::string serverProblem(const std::string& url);
    // Why `name` cannot stand on a board; empty when it can: 1 to 32
    // characters of UTF-8 text, no control characters, not blank.
    static std::string playerProblem(const std::string& name);
    // "1st", "2nd", "12th", "23rd".
    static std::string ordinal(long long n);

    // Off: no server, no client, no request.
    Leaderboard() = default;
    // A copy is off: a copy of a game plays on alone, away from the
    // network, and what was asked belongs to the original.
    Leaderboard(const Leaderboard&) : Leaderboard() {}
    Leaderboard& operator=(const Leaderboard& other) {
        if (this != &other) *this = Leaderboard();
        return *this;
    }
    Leaderboard(Leaderboard&&) = default;
    Leaderboard& operator=(Leaderboard&&) = default;
    ~Leaderboard() = default;

    // Turns the leaderboard on for `settings.server`, keeping unsent runs in
    // `folder` (empty: for the session only). False, with one line, when
    // the server or the player is refused; it then stays off. The client is
    // made by `maker` with the first request, never before; the runs left
    // unsent last time are sent at the first update.
    bool configure(const LeaderboardSettings& settings, const std::string& folder, ClientMaker maker);
    bool enabled() const { return on; }
    const std::string& player() const { return settings.player; }

    // Once a frame, between frames: takes the answers that came and sends
    // the next unsent run when it is due. Never waits.
    void update();

    // Sends a finished run (its file's text) to the board of the level
    // titled `level`. It waits in the queue until the server answers for it.
    // Nothing happens when the leaderboard is off, and a run already queued
    // or already on the board is not sent again.
    void send(const std::string& level, const std::string& runText);

    // What became of a run sent: the last one sent for a level, or the run
    // of a given text.
    struct Sent {
        enum class State { none, sending, waiting, ranked, refused };
        State state = State::none;
        std::string level;
        LeaderboardEntry entry;  // when ranked
        long long of = 0;        // runs on that board; 0 while unknown
        std::string why;         // when waiting or refused
    };
    const Sent& sent(const std::string& level) const;
    const Sent& sentRun(const std::string& runText) const;
    // The line a screen shows for it: "12th of 340 on Duskwood", "Sending
    // to the leaderboard...", why it waits or was refused; empty when no
    // run was sent for the level.
    std::string rankLine(const std::string& level) const;
    static std::string lineFor(const Sent& sent);

    // Asks for the best `count` entries of a level's board, by score or by
    // time; top() has them once the answer came. While it is awaited, and
    // for `retryFrames` updates after it failed, asking again does nothing.
    void readTop(const std::string& level, bool byTime, int count = 3);
    struct Top {
        enum class State { none, reading, ready, failed };
        State state = State::none;
        std::vector<LeaderboardEntry> entries;  // best first
        long long failedAt = 0;                 // the update it failed in
    };
    const Top& top(const std::string& level, bool byTime) const;

    // Fetches the run at the top of a level's board by score, so its ghost
    // can be raced; worldBestRun() has its text once it came and reads as a
    // run (InputScript's format with its header).
    void fetchWorldBest(const std::string& level);
    const std::string* worldBestRun(const std::string& level) const;
    const LeaderboardEntry* worldBest(const std::string& level) const;

    // Runs waiting to be sent (to any server).
    std::size_t unsent() const { return queue.size(); }
    // Requests handed to the client, and whether a client was ever made:
    // both stay 0 while the leaderboard is off.
    int requestsMade() const { return requestCount; }
    bool clientMade() const { return client != nullptr; }
    // Requests that have not been answered yet.
    int inFlight() const { return static_cast<int>(asked.size()); }

private:
    struct Unsent {
        std::string server;
        std::string name;
        std::string level;
        std::string run;
    };
    enum class Kind { submit, top, best, run, levels };
    struct Asked {
        Kind kind = Kind::submit;
        std::string level;
        bool byTime = false;
        std::string run;  // the queued run a submission carries
    };

    int ask(ofHttpRequest request, Asked what);
    std::string api(const std::string& path) const;
    void sendNext();
    void take(const ofHttpAnswer& answer);
    void tookSubmission(const ofHttpAnswer& answer, const Asked& what);
    void tookTop(const ofHttpAnswer& answer, const Asked& what);
    void tookBest(const ofHttpAnswer& answer, const Asked& what);
    void tookRun(const ofHttpAnswer& answer, const Asked& what);
    void tookLevels(const ofHttpAnswer& answer);
    void unreachable(const std::string& why);
    void reached();
    void forget(const std::string& run);
    void readQueue();
    void saveQueue();
    void say(const std::string& line) const;
    Sent& sentOf(const std::string& level, const std::string& runText);

    bool on = false;
    LeaderboardSettings settings;
    std::string folder;
    ClientMaker maker;
    std::unique_ptr<ofHttpClient> client;
    int requestCount = 0;
    long long updates = 0;
    std::map<int, Asked> asked;
    std::vector<Unsent> queue;
    bool submitting = false;
    int framesToRetry = 0;
    bool down = false;                           // the last request found no server, said once
    std::set<std::string> onBoard;               // digests of runs the server answered for
    std::map<std::string, Sent> sentFor;         // by the digest of the run's text
    std::map<std::string, std::string> lastRun;  // each level's last run sent
    std::map<std::pair<std::string, bool>, Top> tops;
    std::map<std::string, LeaderboardEntry> best;
    std::map<std::string, std::string> bestRuns;
    std::map<std::string, long long> counts;  // runs on each board
};

}  // namespace Brinmoor
