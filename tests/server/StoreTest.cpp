// The store's contract on both back ends: a run kept once however often
// or however concurrently it is sent, ranks and orders as the boards give
// them, names kept byte for byte whatever they hold, and boards of a
// changed level file apart from the old ones.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

#include "ServerFixture.h"
#include "Store.h"

using namespace Brinmoor::Server;
using servertest::TempFolder;

namespace {

// Every run lands on the Snowdrift board, and the default digest puts the tests' runs on the same
// one. The key also goes into the run's text as its last line, so runs with different keys differ
// in text, while the name, score and frames do not show in it.
NewRun runOf(const std::string& name, int score, int frames, const std::string& key,
             const std::string& digest = "c5b678dead750ec1") {
    NewRun run;
    run.level = "Snowdrift";
    run.digest = digest;
    run.name = name;
    run.score = score;
    run.frames = frames;
    run.run = "level level1.xml\ndigest " + digest + "\n# " + key + "\n";
    run.key = key;
    return run;
}

class StoreTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A skip here returns before the store is opened, and googletest then leaves the test body
        // out, so the null store is never used. The sqlite tests run whether or not the variable
        // is set.
        if (GetParam() == "postgres" && std::getenv("BRINMOOR_TEST_POSTGRES") == nullptr)
            GTEST_SKIP() << "no test database (tests/server/with_postgres runs these)";
        store = openStore(servertest::freshDatabase(GetParam(), folder), 4);
    }
    // Declared before the store so that it is destroyed after it: members go in reverse order, and
    // the store closes before its folder does.
    TempFolder folder;
    std::unique_ptr<Store> store;
};

TEST_P(StoreTest, KeepsARunOnceAndRanksTheBoards) {
    const auto [first, created] = store->add(runOf("Ann", 300, 900, "a"));
    EXPECT_TRUE(created);
    EXPECT_EQ(1, first.rank);
    const auto [again, createdAgain] = store->add(runOf("Ann", 300, 900, "a"));
    EXPECT_FALSE(createdAgain) << "the same run from the same name is kept once";
    EXPECT_EQ(first.id, again.id);
    // Bob's run has Ann's key and text, so only the name tells the two apart.
    EXPECT_TRUE(store->add(runOf("Bob", 300, 900, "a")).second) << "another name's equal run is its own";

    // Higher scores first; equal scores by the shorter time; then the earlier.
    EXPECT_EQ(1, store->add(runOf("Cy", 500, 1200, "c")).first.rank);
    // Cy's 500 is ahead, while Ann and Bob have 300 too but took 900 frames against 800, which
    // makes Di second.
    EXPECT_EQ(2, store->add(runOf("Di", 300, 800, "d")).first.rank);
    // Ed has the shortest time of all and is still fifth: add gives the rank by score.
    EXPECT_EQ(5, store->add(runOf("Ed", 100, 500, "e")).first.rank);
    const std::vector<Entry> byScore = store->top("Snowdrift", "c5b678dead750ec1", Order::score, 10);
    std::vector<std::string> names;
    for (const Entry& entry : byScore) names.push_back(entry.name + ":" + std::to_string(entry.rank));
    EXPECT_EQ((std::vector<std::string>{"Cy:1", "Di:2", "Ann:3", "Bob:4", "Ed:5"}), names);
    names.clear();
    for (const Entry& entry : store->top("Snowdrift", "c5b678dead750ec1", Order::time, 3))
        names.push_back(entry.name + ":" + std::to_string(entry.rank));
    // Ann and Bob tie at 900 frames, so the earlier one takes the last of the three places. Ed is
    // 1 here and 5 by score.
    EXPECT_EQ((std::vector<std::string>{"Ed:1", "Di:2", "Ann:3"}), names)
        << "the place in the list asked for";

    EXPECT_EQ(runOf("Ann", 300, 900, "a").run, store->run(first.id).value_or(""));
    EXPECT_FALSE(store->run(first.id + 1000).has_value());
    // A new version of the level file starts an empty board of its own.
    EXPECT_TRUE(store->top("Snowdrift", "0000000000000000", Order::score, 10).empty());
    // Fay's 900 would lead the older board; the count of 5 below shows that it stayed out of it.
    store->add(runOf("Fay", 900, 900, "f", "0000000000000000"));
    EXPECT_EQ(1, store->top("Snowdrift", "0000000000000000", Order::score, 10).size());
    const auto counted = store->counts({{"Snowdrift", "c5b678dead750ec1"}, {"Duskwood", "49031057c84e6704"}});
    EXPECT_EQ(5, counted.at("Snowdrift"));
    // A level without runs must still have an entry, since at() throws for a missing key.
    EXPECT_EQ(0, counted.at("Duskwood"));
    EXPECT_TRUE(store->healthy());
}

TEST_P(StoreTest, NamesAreKeptAsGivenWhateverTheyHold) {
    const std::vector<std::string> names{"Robert'); DROP TABLE runs;--", "\"quoted\" \\ back", "<b>bold</b>",
                                         "Zoë 雪 ❄", "%s %n $1 ?"};
    int key = 0;
    for (const std::string& name : names) {
        // Each name gets its own key and score, but all share 600 frames.
        store->add(runOf(name, 100 + key, 600, "k" + std::to_string(key)));
        key += 1;
    }
    std::vector<std::string> kept;
    for (const Entry& entry : store->top("Snowdrift", "c5b678dead750ec1", Order::time, 10))
        kept.push_back(entry.name);
    // Both lists are sorted because only the names' bytes matter here, not the order of runs that
    // tie on time.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> given = names;
    std::sort(given.begin(), given.end());
    EXPECT_EQ(given, kept);
}

TEST_P(StoreTest, TheSameRunSentAtOnceFromManyThreadsIsKeptOnce) {
    std::atomic<int> created{0};
    std::atomic<std::int64_t> firstId{0};
    std::atomic<bool> sameIds{true};
    std::vector<std::thread> senders;
    for (int i = 0; i < 8; ++i) {
        senders.emplace_back([&] {
            const auto [entry, isNew] = store->add(runOf("Same", 700, 700, "same"));
            created += isNew ? 1 : 0;
            std::int64_t expected = 0;
            // Zero means no id yet. The first thread swaps its id in; for a later one the exchange
            // fails and loads the stored id into expected. With 7 stored, another 7 passes and an
            // 8 clears sameIds.
            if (!firstId.compare_exchange_strong(expected, entry.id) && expected != entry.id) sameIds = false;
        });
    }
    // The threads hold references to the locals above, so all must end before the results are
    // read.
    for (std::thread& sender : senders) sender.join();
    EXPECT_EQ(1, created.load());
    EXPECT_TRUE(sameIds.load());
    // Looks at the board itself, as a second row could exist even if the returned values agreed.
    EXPECT_EQ(1, store->top("Snowdrift", "c5b678dead750ec1", Order::score, 10).size());
}

// The values are the strings SetUp compares and also end the test names, as in
// Backends/StoreTest.KeepsARunOnceAndRanksTheBoards/sqlite, so they may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest, testing::Values("sqlite", "postgres"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
