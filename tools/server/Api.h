#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "RunVerifier.h"
#include "Store.h"

namespace Brinmoor::Server {

// An answer, before any socket sees it.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int retryAfter = 0;  // seconds, for 429
};

struct ApiLimits {
    std::size_t maxBody = std::size_t{1} << 20;  // far above any real run (a few tens of KB)
    std::size_t maxNameLength = 32;              // characters
    int submissionsPerMinute = 60;               // from one address
    int defaultTop = 10;
    int maxTop = 100;
};

// Counts submissions per address in fixed minutes. Only the current minute
// is kept, so the table is bounded by the addresses seen in it.
class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;
    // Past `maxAddresses` in one minute, new addresses wait for the next:
    // the table stays bounded whatever a flood of addresses does.
    explicit RateLimiter(int perMinute, std::size_t maxAddresses = 100'000)
        : perMinute(perMinute), maxAddresses(maxAddresses) {}
    // Counts one more from `address`; false when that is over the limit, with
    // the seconds until the minute turns.
    bool admit(const std::string& address, Clock::time_point now, int& retryAfter);

private:
    int perMinute;
    std::size_t maxAddresses;
    std::mutex mutex;
    Clock::time_point minuteStart{};
    std::map<std::string, int> counted;
};

// Why a name is refused, or empty when it may stand on a board: 1 to
// `maxLength` characters of valid UTF-8, no control characters, not blank.
std::string nameProblem(const std::string& name, std::size_t maxLength);

// The API's answers. Every bad input is a 4xx with {"error": "..."} and
// leaves the boards as they were.
class Api {
public:
    Api(RunVerifier& verifier, Store& store, ApiLimits limits);

    // POST /api/v1/runs?name=NAME with the run file as the body.
    Answer submit(const std::string* name, const std::string& body, const std::string& address,
                  RateLimiter::Clock::time_point now = RateLimiter::Clock::now());
    // The part of a submission after the rate limit: what the fuzzer drives.
    Answer submitChecked(const std::string* name, const std::string& body);
    Answer levels();
    Answer top(const std::string& title, const std::string* by, const std::string* limit);
    Answer run(const std::string& id);
    Answer health();

    const ApiLimits& limits() const { return settings; }
    // Bodies over the limit, refused before they are read to the end.
    Answer tooLarge() const;
    // A body that did not arrive in time.
    static Answer tooSlow();

private:
    const KnownLevel* levelTitled(const std::string& title) const;

    RunVerifier& verifier;
    Store& store;
    ApiLimits settings;
    RateLimiter limiter;
    std::map<std::string, std::string> digests;  // title to digest, fixed at start
};

// The web pages on other origins that may read the API's answers (CORS):
// exactly the origins the operator listed, none by default. A listed
// origin's requests are answered with Access-Control-Allow-Origin naming it;
// any other origin gets no CORS header at all, so its page cannot read the
// answer. An origin is never echoed back unless listed, and no credentials
// are allowed: the API has none to protect.
class Origins {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    // Adds each origin of a comma-separated list ("https://game.example,
    // http://127.0.0.1:8000"): http or https, a host, an optional port, and
    // nothing after. False, naming the entry and why, when one is not.
    bool allow(const std::string& list, std::string& why);
    bool allows(const std::string& origin) const { return listed.count(origin) > 0; }
    bool empty() const { return listed.empty(); }
    const std::set<std::string>& all() const { return listed; }

    // The CORS headers of an answer to a request that named `origin` (null
    // when it named none). Once any origin is listed every answer says it
    // varies by Origin, so a cache never hands one page's answer to another.
    Headers headers(const std::string* origin) const;
    // The answer to a preflight (OPTIONS): 204 with what a listed origin may
    // send, 403 for an origin not listed, and for a request that names no
    // origin 204 with the methods alone.
    Answer preflight(const std::string* origin, Headers& headers) const;

private:
    std::set<std::string> listed;
};

// {"error": why}
Answer failure(int status, const std::string& why);

}  // namespace Brinmoor::Server
