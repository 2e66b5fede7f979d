// The API's own rules, without a socket: names and the rate limit.

#include <gtest/gtest.h>

#include "Api.h"

using namespace Brinmoor::Server;

TEST(NameTest, TakesPrintableTextAndRefusesTheRestSayingWhy) {
    struct Case {
        std::string name;
        const char* problem;  // empty: taken
    };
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
        if (*c.problem == '\0')
            EXPECT_EQ("", problem) << c.name;
        else
            EXPECT_NE(std::string::npos, problem.find(c.problem)) << c.name << ": " << problem;
    }
}

TEST(RateLimiterTest, CountsEachAddressPerMinuteWithinABoundedTable) {
    RateLimiter limiter(2, 3);
    const auto start = RateLimiter::Clock::now();
    int retry = 0;
    EXPECT_TRUE(limiter.admit("a", start, retry));
    EXPECT_TRUE(limiter.admit("a", start, retry));
    EXPECT_FALSE(limiter.admit("a", start + std::chrono::seconds(20), retry));
    EXPECT_EQ(40, retry) << "seconds until the minute turns";
    EXPECT_TRUE(limiter.admit("b", start, retry)) << "another address counts apart";
    EXPECT_TRUE(limiter.admit("c", start, retry));
    EXPECT_FALSE(limiter.admit("d", start, retry)) << "the table is full this minute";
    EXPECT_TRUE(limiter.admit("b", start, retry)) << "addresses already counted go on";
    const auto next = start + std::chrono::minutes(1);
    EXPECT_TRUE(limiter.admit("a", next, retry)) << "a new minute starts afresh";
    EXPECT_TRUE(limiter.admit("d", next, retry));
}
