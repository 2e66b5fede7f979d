// Feeds arbitrary request bodies to the server's submission handler, as a
// socket would hand them over, with the shipped levels behind it and a
// board in memory. Whatever the body, the answer is one the API documents,
// its text is JSON, and a run is kept only when the answer says so, with
// the score its replay gave. The first line of the input is the player's
// name, so names are tried too.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

#include "Api.h"
#include "RunVerifier.h"
#include "Store.h"
#include "platform/ofUtils.h"

using namespace Brinmoor::Server;

namespace {

// The boards in memory: only what the handler asks of a store.
class MemoryStore : public Store {
public:
    std::pair<Entry, bool> add(const NewRun& run) override {
        const std::lock_guard<std::mutex> lock(mutex);
        for (const auto& [id, kept] : runs)
            if (kept.name == run.name && kept.key == run.key) return {entryOf(id, kept), false};
        const std::int64_t id = static_cast<std::int64_t>(runs.size()) + 1;
        runs[id] = run;
        return {entryOf(id, run), true};
    }
    std::vector<Entry> top(const std::string&, const std::string&, Order, int) override { return {}; }
    std::optional<std::string> run(std::int64_t id) override {
        const auto found = runs.find(id);
        return found == runs.end() ? std::nullopt : std::optional<std::string>(found->second.run);
    }
    std::map<std::string, std::int64_t> counts(const std::map<std::string, std::string>&) override {
        return {};
    }
    bool healthy() override { return true; }
    std::size_t size() const { return runs.size(); }

private:
    static Entry entryOf(std::int64_t id, const NewRun& run) {
        return Entry{id, run.level, run.name, run.score, run.frames, 1};
    }
    std::mutex mutex;
    std::map<std::int64_t, NewRun> runs;
};

// The shipped levels, read from the source tree.
std::vector<KnownLevel> shippedBoard() {
    ofSetDataPathRoot(BRINMOOR_DATA_DIR);
    std::vector<KnownLevel> levels = journeyBoard();
    if (levels.empty()) std::abort();
    return levels;
}

struct Fixture {
    Fixture() : verifier(shippedBoard(), limits()), api(verifier, store, ApiLimits{}) {}
    static VerifyLimits limits() {
        VerifyLimits chosen;
        chosen.maxTime = std::chrono::milliseconds(2000);
        return chosen;
    }
    GameRunVerifier verifier;
    MemoryStore store;
    Api api;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture fixture;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const auto newline = input.find('\n');
    const std::string name = newline == std::string::npos ? input : input.substr(0, newline);
    const std::string body = newline == std::string::npos ? std::string() : input.substr(newline + 1);
    const std::size_t before = fixture.store.size();
    const Answer answer = fixture.api.submitChecked(&name, body);
    const nlohmann::json parsed = nlohmann::json::parse(answer.body, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) std::abort();
    switch (answer.status) {
        case 201:
            if (fixture.store.size() != before + 1 || !parsed.contains("score")) std::abort();
            break;
        case 200:
            if (fixture.store.size() != before || !parsed.contains("id")) std::abort();
            break;
        case 400:
        case 409:
        case 413:
        case 422:
            if (fixture.store.size() != before || !parsed.contains("error")) std::abort();
            break;
        default:
            std::abort();
    }
    return 0;
}
