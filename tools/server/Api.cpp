/*
 * Turns leaderboard requests into Answer values without touching a socket, and decides which web
 * origins may read them. A submission passes the rate limiter, then the size and name checks, then
 * the verifier, and only a finished verdict reaches the store. Reads of boards and runs go to the
 * store directly, and a StoreError there or on a submission becomes a 503. Titles are the keys
 * that join the verifier's levels to the store's boards, with the digest beside them to fix the
 * level's version. Origins holds its own set, which allow must fill before headers or preflight
 * has anything to grant.
 */
#include "Api.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "core/Digest.h"

namespace Brinmoor::Server {

using nlohmann::json;

namespace {

json entryJson(const Entry& entry) {
    return json{{"id", entry.id},       {"level", entry.level},   {"name", entry.name},
                {"score", entry.score}, {"frames", entry.frames}, {"rank", entry.rank}};
}

Answer jsonAnswer(int status, const json& value) {
    Answer answer;
    // An indent of -1 keeps the JSON on one line, and the replace handler swaps invalid UTF-8 for
    // a replacement character where the default handler would throw.
    answer.status = status;
    // Names are stored as given; JSON escaping keeps them harmless on the
    // way out (quotes, backslashes), and all of it is ASCII.
    answer.body = value.dump(-1, ' ', true, json::error_handler_t::replace);
    answer.body += '\n';
    return answer;
}

// A whole decimal in [lo, hi]; nothing else.
bool readNumber(const std::string& text, long long lo, long long hi, long long& value) {
    // The largest 64-bit value has 19 digits, so longer text is refused early, leading zeros
    // included. A 19-digit number can still overflow, which from_chars reports through ec below.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // The digit loop has already ruled out a minus sign, which from_chars would accept. A number
    // that parses but lies outside the range is still written to value, so callers must not use
    // value after false.
    const auto end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= lo && value <= hi;
}

// The client's error class: 400 for text that is no run, 409 for a version mismatch, 422 for a
// readable run that the boards do not take. submitChecked handles a finished run itself and asks
// here only about the others.
int statusFor(Verdict::Outcome outcome) {
    switch (outcome) {
        case Verdict::Outcome::finished:
            return 201;
        case Verdict::Outcome::notARun:
            return 400;
        case Verdict::Outcome::otherVersion:
            return 409;
        case Verdict::Outcome::unknownLevel:
        case Verdict::Outcome::tooLong:
        case Verdict::Outcome::unfinished:
        case Verdict::Outcome::timedOut:
        case Verdict::Outcome::assisted:
            return 422;
    }
    return 422;
}

}  // namespace

Answer failure(int status, const std::string& why) {
    return jsonAnswer(status, json{{"error", why}});
}

bool RateLimiter::admit(const std::string& address, Clock::time_point now, int& retryAfter) {
    // The window start and the table change together, so one lock covers the whole decision.
    const std::lock_guard<std::mutex> lock(mutex);
    // Starting a new window for a time before minuteStart as well keeps now - minuteStart between
    // zero and one minute below, so the wait is never negative or longer than a minute.
    if (now - minuteStart >= std::chrono::minutes(1) || now < minuteStart) {
        minuteStart = now;
        counted.clear();
    }
    // Looked up with count, because operator[] would insert the address and grow the table before
    // the cap is tested. An address already in a full table keeps its remaining allowance.
    const bool known = counted.count(address) != 0;
    if (!known && counted.size() >= maxAddresses) {
        retryAfter = static_cast<int>(
            std::chrono::ceil<std::chrono::seconds>(std::chrono::minutes(1) - (now - minuteStart)).count());
        return false;
    }
    int& count = counted[address];
    if (count >= perMinute) {
        // Rounded up so that a client waiting this long does not come back early: 20.5 seconds
        // into the minute leaves 39.5, reported as 40.
        const auto left = std::chrono::minutes(1) - (now - minuteStart);
        retryAfter = static_cast<int>(std::chrono::ceil<std::chrono::seconds>(left).count());
        return false;
    }
    // Only admitted submissions count; refused ones return earlier and leave the number at the
    // limit.
    count += 1;
    return true;
}

// Decodes the UTF-8 by hand, one code point per pass, since both the length limit and the
// forbidden ranges are about characters, not bytes.
std::string nameProblem(const std::string& name, std::size_t maxLength) {
    if (name.empty()) return "the name is empty";
    std::size_t characters = 0;
    bool blank = true;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = 0;
        char32_t c = 0;
        // The lead byte's high bits give the sequence length and its low bits start the code
        // point. For C3 A9 the length is 2 and c starts at 3; the second byte makes it (3 << 6) |
        // 0x29 = 0xE9.
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if ((lead & 0xe0) == 0xc0) {
            length = 2;
            c = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3;
            c = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4;
            c = lead & 0x07;
        } else {
            return "the name is not UTF-8 text";
        }
        // Must come before the loop below, which reads up to length - 1 bytes past the lead.
        if (i + length > name.size()) return "the name is not UTF-8 text";
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xc0) != 0x80) return "the name is not UTF-8 text";
            c = (c << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and code points past Unicode's end.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        // least is indexed by sequence length. C0 AF decodes to 0x2F, below the 0x80 that a
        // two-byte form must reach, so it is refused.
        if (c < least[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
            return "the name is not UTF-8 text";
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
            return "the name holds a control character";
        // One character other than a plain, no-break or ideographic space is enough to make the
        // name count as not blank.
        if (c != ' ' && c != 0xa0 && c != 0x3000) blank = false;
        i += length;
        // Counts code points, so a letter followed by a separate combining accent uses two of the
        // allowed characters.
        characters += 1;
    }
    if (blank) return "the name is blank";
    if (characters > maxLength) return "the name is longer than " + std::to_string(maxLength) + " characters";
    return {};
}

// Built from the verifier's canonical text instead of the submitted body, so bodies that reduce to
// the same canonical run on a level share a key. The player's name is not part of it.
std::string runKey(const std::string& level, const std::string& canonicalRun) {
    return digestOf(level + '\n' + canonicalRun);
}

// Keeps references to the verifier and the store, so both must outlive this object.
Api::Api(RunVerifier& verifier, Store& store, ApiLimits limits)
    : verifier(verifier), store(store), settings(limits), limiter(limits.submissionsPerMinute) {
    for (const KnownLevel& level : verifier.levels()) digests[level.title] = level.digest;
}

Answer Api::tooLarge() const {
    return failure(413, "the run is larger than " + std::to_string(settings.maxBody) + " bytes");
}

Answer Api::tooSlow() {
    return failure(408, "the run did not arrive in time");
}

// The limiter runs before the name or body is looked at, so malformed submissions use up the
// address's allowance too.
Answer Api::submit(const std::string* name, const std::string& body, const std::string& address,
                   RateLimiter::Clock::time_point now) {
    int retryAfter = 0;
    if (!limiter.admit(address, now, retryAfter)) {
        Answer answer = failure(429, "too many runs from this address: try again in a minute");
        answer.retryAfter = retryAfter;
        return answer;
    }
    return submitChecked(name, body);
}

Answer Api::submitChecked(const std::string* name, const std::string& body) {
    // Cheap checks come first, because verifying may mean playing the whole run.
    if (body.size() > settings.maxBody) return tooLarge();
    if (name == nullptr) return failure(400, "the run needs a name: POST /api/v1/runs?name=NAME");
    const std::string problem = nameProblem(*name, settings.maxNameLength);
    if (!problem.empty()) return failure(400, problem);
    const Verdict verdict = verifier.verify(body);
    if (verdict.outcome != Verdict::Outcome::finished)
        return failure(statusFor(verdict.outcome), verdict.why);
    NewRun run;
    // Level, digest, score and frames come from the verdict, never from what the client claims;
    // only the name is taken as sent.
    run.level = verdict.level;
    run.digest = verdict.digest;
    run.name = *name;
    run.score = verdict.score;
    run.frames = verdict.frames;
    run.run = verdict.run;
    run.key = runKey(verdict.level, verdict.run);
    try {
        const auto [entry, created] = store.add(run);
        // 201 when the store made a new entry, 200 when it answered with one it did not create.
        return jsonAnswer(created ? 201 : 200, entryJson(entry));
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brinmoor-server: %s\n", error.what());
        return failure(503, "the leaderboard cannot keep runs just now: try again later");
    }
}

// The result points into the verifier's list, so it is good only as long as that list stays in
// place. Titles match exactly, case included.
const KnownLevel* Api::levelTitled(const std::string& title) const {
    for (const KnownLevel& level : verifier.levels())
        if (level.title == title) return &level;
    return nullptr;
}

Answer Api::levels() {
    try {
        // One query covers all the boards; a level missing from the result is listed with 0 runs.
        const auto counted = store.counts(digests);
        json list = json::array();
        for (const KnownLevel& level : verifier.levels()) {
            const auto found = counted.find(level.title);
            list.push_back(json{{"title", level.title},
                                {"file", level.file},
                                {"digest", level.digest},
                                {"runs", found == counted.end() ? 0 : found->second}});
        }
        return jsonAnswer(200, list);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brinmoor-server: %s\n", error.what());
        return failure(503, "the leaderboard cannot be read just now");
    }
}

Answer Api::top(const std::string& title, const std::string* by, const std::string* limit) {
    const KnownLevel* level = levelTitled(title);
    if (level == nullptr) return failure(404, "no level of that title has a board here");
    Order order = Order::score;
    if (by != nullptr && *by == "time")
        order = Order::time;
    else if (by != nullptr && *by != "score")
        return failure(400, "by is score or time");
    // Without a limit parameter the default stands. A given one outside the range, such as 0, is
    // refused and not clamped.
    long long count = settings.defaultTop;
    if (limit != nullptr && !readNumber(*limit, 1, settings.maxTop, count))
        return failure(400, "limit is a whole number from 1 to " + std::to_string(settings.maxTop));
    try {
        json list = json::array();
        // count is either defaultTop or at most maxTop, both int, so the cast loses nothing.
        for (const Entry& entry : store.top(level->title, level->digest, order, static_cast<int>(count)))
            list.push_back(entryJson(entry));
        return jsonAnswer(200, list);
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brinmoor-server: %s\n", error.what());
        return failure(503, "the leaderboard cannot be read just now");
    }
}

Answer Api::run(const std::string& id) {
    long long number = 0;
    // A malformed id gets the same 404 as an unused one, and the store is not asked.
    if (!readNumber(id, 1, INT64_MAX, number)) return failure(404, "no run has that id");
    try {
        const std::optional<std::string> text = store.run(number);
        if (!text) return failure(404, "no run has that id");
        // The run goes out as plain text with the default status 200, so it bypasses jsonAnswer.
        Answer answer;
        answer.body = *text;
        answer.contentType = "text/plain; charset=utf-8";
        return answer;
    } catch (const StoreError& error) {
        std::fprintf(stderr, "brinmoor-server: %s\n", error.what());
        return failure(503, "the leaderboard cannot be read just now");
    }
}

Answer Api::health() {
    // The level count is reported even when the store is down; the status code tells the two cases
    // apart.
    const bool ok = store.healthy();
    return jsonAnswer(ok ? 200 : 503, json{{"status", ok ? "ok" : "the database does not answer"},
                                           {"levels", verifier.levels().size()}});
}

namespace {

// An origin as browsers write it in their Origin header: the scheme and host
// in lower case, the default port left out. Empty, with `why`, when `text`
// is not one.
std::string originOf(const std::string& text, std::string& why) {
    std::string lower;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) {
            why = "holds a space or a character that is not plain ASCII";
            return {};
        }
        lower += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    std::string scheme;
    // rfind with position 0 tests only the start of the string, so it works as a prefix check.
    if (lower.rfind("http://", 0) == 0)
        scheme = "http";
    else if (lower.rfind("https://", 0) == 0)
        scheme = "https";
    else {
        why = R"(is not http:// or https:// ("*" and "null" are never allowed))";
        return {};
    }
    const std::string rest = lower.substr(scheme.size() + 3);
    if (rest.find_first_of("/?#@\\") != std::string::npos) {
        why = "has more than a scheme, a host and a port (no path, not even a last /)";
        return {};
    }
    const std::size_t colon = rest.rfind(':');
    // An IPv6 address's own colons sit inside its brackets.
    const bool hasPort = colon != std::string::npos && rest.find(']', colon) == std::string::npos;
    // With "[::1]:8000" no bracket follows the last colon, so the port is 8000; with "[::1]" one
    // does, and the whole text is the host.
    const std::string host = hasPort ? rest.substr(0, colon) : rest;
    long long port = 0;
    if (host.empty() || (hasPort && !readNumber(rest.substr(colon + 1), 1, 65535, port))) {
        why = host.empty() ? "has no host" : "has a port that is not a number from 1 to 65535";
        return {};
    }
    const bool defaultPort = (scheme == "http" && port == 80) || (scheme == "https" && port == 443);
    // The port is rewritten from its number, so 080 on http reads as 80 and is dropped, while 8000
    // stays.
    return scheme + "://" + host + (hasPort && !defaultPort ? ":" + std::to_string(port) : "");
}

}  // namespace

// Entries are added as they are read, so those before a bad one remain listed when this returns
// false.
bool Origins::allow(const std::string& list, std::string& why) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const auto first = item.find_first_not_of(' ');
        const auto last = item.find_last_not_of(' ');
        // Only spaces are trimmed. A doubled or trailing comma leaves an empty item, which fails
        // the whole call.
        item = first == std::string::npos ? std::string() : item.substr(first, last - first + 1);
        std::string problem;
        const std::string origin = item.empty() ? std::string() : originOf(item, problem);
        if (origin.empty()) {
            why = item.empty() ? "an empty origin in \"" : "the origin \"";
            why += item.empty() ? list : item;
            why += item.empty() ? "\"" : "\" " + problem;
            return false;
        }
        listed.insert(origin);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

Origins::Headers Origins::headers(const std::string* origin) const {
    Headers out;
    if (listed.empty()) return out;
    out.emplace_back("Vary", "Origin");
    // The request's origin is compared as sent, without normalising; it matches because originOf
    // stored the entries in the form browsers send.
    if (origin != nullptr && allows(*origin)) out.emplace_back("Access-Control-Allow-Origin", *origin);
    return out;
}

Answer Origins::preflight(const std::string* origin, Headers& out) const {
    // Replaces whatever out held, and is done before the refusal so that a 403 carries Vary and
    // Allow too.
    out = headers(origin);
    out.emplace_back("Allow", "GET, POST, OPTIONS");
    if (origin != nullptr && !allows(*origin))
        return failure(403, "pages from this origin may not read this server's answers (see --allow-origin)");
    if (origin != nullptr) {
        out.emplace_back("Access-Control-Allow-Methods", "GET, POST");
        out.emplace_back("Access-Control-Allow-Headers", "Content-Type");
        out.emplace_back("Access-Control-Max-Age", "600");
    }
    Answer answer;
    answer.status = 204;
    // A 204 has no body, so the default JSON content type is cleared.
    answer.contentType.clear();
    return answer;
}

}  // namespace Brinmoor::Server
