// The API's own rules, without a socket: names, the rate limit and the
// origins allowed to read the answers.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Api.h"

using namespace Brinmoor::Server;

TEST(NameTest, TakesPrintableTextAndRefusesTheRestSayingWhy) {
    struct Case {
        std::string name;
        const char* problem;  // empty: taken
    };
    // The limit is inclusive: 32 letters pass and 33 do not. Spaces around a name are accepted,
    // but a name of nothing else is blank, which is reported differently from empty.
    const std::vector<Case> cases{
        {"Ann", ""},
        {"Zoë 雪 ❄", ""},
        {"x'); DROP TABLE runs;--", ""},
        {" Ann ", ""},
        {std::string(32, 'n'), ""},
        {"日本語の名前はここに三十二文字まで書けますかどうか試してみましょうね", "longer than 32"},
        {std::string(33, 'n'), "longer than 32"},
        {"", "empty"},
        {"   ", "blank"},
        {"\xc2\xa0", "blank"},
        {"Ann\tB", "control"},
        {"Ann\x7f", "control"},
        {"Ann\xc2\x85", "control"},
        {"Ann\xe2\x80\xa8", "control"},
        {"Ann\xff", "not UTF-8"},
        {"Ann\xc3", "not UTF-8"},
        {"\xc0\xaf", "not UTF-8"},          // an overlong slash
        {"\xed\xa0\x80", "not UTF-8"},      // a surrogate
        {"\xf4\x90\x80\x80", "not UTF-8"},  // past U+10FFFF
    };
    for (const Case& c : cases) {
        const std::string problem = nameProblem(c.name, 32);
        // An accepted name needs its own comparison: find("") succeeds at position 0 in any
        // string, so the check below would pass whatever the problem was.
        if (*c.problem == '\0')
            EXPECT_EQ("", problem) << c.name;
        else
            EXPECT_NE(std::string::npos, problem.find(c.problem)) << c.name << ": " << problem;
    }
}

TEST(RateLimiterTest, CountsEachAddressPerMinuteWithinABoundedTable) {
    // Two runs per address each minute, and at most three addresses in the table. Here "a" uses up
    // its two, "b" and "c" fill the table, and "d" finds no place.
    RateLimiter limiter(2, 3);
    // Time is handed to admit by the caller, so the test moves through a minute without waiting.
    const auto start = RateLimiter::Clock::now();
    int retry = 0;
    EXPECT_TRUE(limiter.admit("a", start, retry));
    EXPECT_TRUE(limiter.admit("a", start, retry));
    // The minute runs from the first call rather than from the wall clock's minute: 20 seconds in,
    // 60 - 20 = 40 remain.
    EXPECT_FALSE(limiter.admit("a", start + std::chrono::seconds(20), retry));
    EXPECT_EQ(40, retry) << "seconds until the minute turns";
    EXPECT_TRUE(limiter.admit("b", start, retry)) << "another address counts apart";
    EXPECT_TRUE(limiter.admit("c", start, retry));
    EXPECT_FALSE(limiter.admit("d", start, retry)) << "the table is full this minute";
    EXPECT_TRUE(limiter.admit("b", start, retry)) << "addresses already counted go on";
    // Both kinds of refusal end with the minute: "a" had spent its count and "d" had been kept out
    // by the full table.
    const auto next = start + std::chrono::minutes(1);
    EXPECT_TRUE(limiter.admit("a", next, retry)) << "a new minute starts afresh";
    EXPECT_TRUE(limiter.admit("d", next, retry));
}

// An origin is listed as browsers write it, so the check is one exact
// comparison; anything that is not a plain origin is refused at start.
TEST(OriginsTest, ListsOriginsAsBrowsersWriteThemAndRefusesWhatIsNotOne) {
    struct Case {
        const char* given;
        std::vector<std::string> listed;  // empty: refused
        const char* problem;
    };
    // Scheme and host are lowercased and a scheme's default port is dropped, so HTTPS on 443 and
    // HTTP on 80 lose theirs while 8000 stays. Commas separate entries and a space after one is
    // ignored, but a trailing comma leaves an empty entry, which is refused.
    const std::vector<Case> cases{
        {"https://game.example", {"https://game.example"}, ""},
        {"HTTPS://Game.Example:443", {"https://game.example"}, ""},
        {"http://127.0.0.1:8000, http://localhost:8000",
         {"http://127.0.0.1:8000", "http://localhost:8000"},
         ""},
        {"http://[::1]:8000", {"http://[::1]:8000"}, ""},
        {"http://game.example:80", {"http://game.example"}, ""},
        {"*", {}, "never"},
        {"null", {}, "never"},
        {"file:///home/ann/index.html", {}, "http"},
        {"https://game.example/", {}, "no path"},
        {"https://game.example/brinmoor", {}, "no path"},
        {"https://ann@game.example", {}, "no path"},
        {"https://game.example:0", {}, "port"},
        {"https://game.example:99999", {}, "port"},
        {"https://game.example:x", {}, "port"},
        {"https://", {}, "no host"},
        {"https://game.example,", {}, "empty"},
        {"https://game .example", {}, "space"},
    };
    for (const Case& c : cases) {
        // A new list for each case, since the comparison with all() would also see origins
        // accepted earlier.
        Origins origins;
        std::string why;
        const bool taken = origins.allow(c.given, why);
        EXPECT_EQ(!c.listed.empty(), taken) << c.given << ": " << why;
        if (taken) {
            // Compared as sets, so the order in which origins were given does not matter.
            EXPECT_EQ(std::set<std::string>(c.listed.begin(), c.listed.end()), origins.all()) << c.given;
        } else {
            EXPECT_NE(std::string::npos, why.find(c.problem)) << c.given << ": " << why;
        }
    }
}
