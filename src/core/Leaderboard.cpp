/*
 * Keeps finished runs in a queue until the server has answered for them, and reads ranks, top
 * lists and the best run of a level. Requests leave through ask(), which files what was asked
 * under the client's id; update() polls the answers, and take() uses that id to hand each one to
 * its handler. The handlers fill maps that the const getters read without touching the network.
 * One submission is out at a time, guarded by submitting, and framesToRetry spaces the tries after
 * a failure. configure() has to succeed first, since the requests and update() do nothing while on
 * is false.
 */
#include "core/Leaderboard.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "core/BestRuns.h"
#include "core/Digest.h"
#include "core/PlayerFile.h"
#include "core/Translations.h"

namespace Brinmoor {

using nlohmann::json;

namespace {

// Everything but the unreserved characters as %XX, so a title or a name
// stays one part of the address whatever it holds.
std::string percentEncoded(const std::string& text) {
    // A space (0x20) becomes "%20" and the two bytes of an é (0xC3 0xA9) become "%C3%A9": the
    // encoding works on bytes, not characters.
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte of 0x80 or more would be negative, and byte >> 4 would then
        // index outside hex.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

// Text from a server, fit for one line on the screen or the console: no
// control characters, at most `longest` bytes, cut between characters.
std::string cleanText(const std::string& text, std::size_t longest) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? ' ' : c;
    }
    if (out.size() > longest) {
        // out[cut] is the first byte to be dropped. If it is a UTF-8 continuation byte (10xxxxxx),
        // the cut would split a character, so it moves back to that character's lead byte. With a
        // limit of 4, "abcé" is 5 bytes, out[4] is a continuation byte, cut becomes 3 and the
        // result is "abc...": the dots come on top of the limit.
        std::size_t cut = longest;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xc0) == 0x80) --cut;
        out.resize(cut);
        out += "...";
    }
    return out;
}

// A missing field and one of another type look the same to the caller. A number written 12.0 is a
// float to the JSON library, so it gives nothing too.
std::optional<long long> integerField(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<long long>();
}

std::optional<std::string> stringField(const json& object, const char* name) {
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// An entry as the server writes one, or nothing when any field is missing,
// of another type, or out of reason.
std::optional<LeaderboardEntry> readEntry(const json& value) {
    if (!value.is_object()) return std::nullopt;
    const auto id = integerField(value, "id");
    const auto level = stringField(value, "level");
    const auto name = stringField(value, "name");
    const auto score = integerField(value, "score");
    const auto frames = integerField(value, "frames");
    const auto rank = integerField(value, "rank");
    // Every field must be there before one is used, so the dereferences below always have a value.
    if (!id || !level || !name || !score || !frames || !rank) return std::nullopt;
    // Places and ids count from 1 and frames from 0; the score has no limit here and may be
    // negative.
    if (*id < 1 || *frames < 0 || *rank < 1) return std::nullopt;
    LeaderboardEntry entry;
    entry.id = *id;
    entry.level = cleanText(*level, 64);
    // playerProblem() counts characters while cleanText() counts bytes. A UTF-8 character takes up
    // to 4 bytes, so 32 characters need room for 128.
    entry.name = cleanText(*name, 4 * Leaderboard::longestPlayer);
    entry.score = *score;
    entry.frames = *frames;
    entry.rank = *rank;
    return entry;
}

// The body as JSON, or a discarded value (never an exception).
json parsed(const std::string& body) {
    // The last argument turns exceptions off. A discarded value is neither an object nor an array,
    // so the type check each caller makes also catches a body that is not JSON.
    return json::parse(body, nullptr, false);
}

// The server's own reason for a refusal ({"error": "..."}), or the status.
std::string refusal(const ofHttpAnswer& answer) {
    const json value = parsed(answer.body);
    if (value.is_object()) {
        const auto why = stringField(value, "error");
        if (why && !why->empty()) return cleanText(*why, 160);
    }
    return "status " + std::to_string(answer.status);
}

// A refusal for good: the run itself is at fault (not a run, another
// level, a name refused). Too slow and too many are for later.
bool refusedForGood(int status) {
    // True makes tookSubmission() drop the run from the queue. 408 (request timeout) and 429 (too
    // many requests) say nothing about the run itself, so it stays queued, as it does for a 5xx
    // status.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

// A list of entries, best first, or nothing when it is not one.
std::optional<std::vector<LeaderboardEntry>> readEntries(const ofHttpAnswer& answer, std::size_t most) {
    if (answer.status != 200) return std::nullopt;
    const json value = parsed(answer.body);
    if (!value.is_array()) return std::nullopt;
    std::vector<LeaderboardEntry> entries;
    for (const json& item : value) {
        const auto entry = readEntry(item);
        // One bad entry refuses the whole list, even when it lies past `most`, so no list with a
        // gap in its places is shown. An empty array is still a list: it gives an empty vector,
        // which tookBest() tells apart from nothing.
        if (!entry) return std::nullopt;
        if (entries.size() < most) entries.push_back(*entry);
    }
    return entries;
}

}  // namespace

std::string Leaderboard::serverProblem(const std::string& url) {
    if (url.empty()) return "the server's address is empty";
    if (url.size() > longestServer)
        return "the server's address is longer than " + std::to_string(longestServer) + " characters";
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            return "the server's address holds a space or a character that is not plain ASCII";
    std::string lower = url;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    std::size_t start = 0;
    if (lower.rfind("http://", 0) == 0)
        start = 7;
    else if (lower.rfind("https://", 0) == 0)
        start = 8;
    else
        return "the server's address must start with http:// or https://";
    if (url.find_first_of("?#") != std::string::npos)
        return "the server's address may not hold a query or a fragment (? or #)";
    const std::string authority = url.substr(start, url.find('/', start) - start);
    if (authority.find('@') != std::string::npos)
        return "the server's address may not hold a user name or password: give the host alone";
    std::string host = authority;
    std::string port;
    // An IPv6 address stands in brackets because it holds colons of its own. "[::1]:80" splits at
    // the ] into the host "[::1]" and the rest ":80"; looking for the first colon would cut the
    // address apart.
    if (!authority.empty() && authority[0] == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string::npos) return "the server's address has an unclosed [ in its host";
        host = authority.substr(0, close + 1);
        const std::string rest = authority.substr(close + 1);
        if (!rest.empty() && rest[0] != ':') return "the server's address has something after its host";
        if (!rest.empty()) port = rest.substr(1);
        // The brackets are counted in host, so a size of 2 is "[]" with nothing inside.
        if (host.size() <= 2) return "the server's address names no host";
    } else {
        const std::size_t colon = authority.find(':');
        if (colon != std::string::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (colon == authority.size() - 1) return "the server's address has a : with no port after it";
        }
        if (host.empty()) return "the server's address names no host";
    }
    if (!port.empty()) {
        // The order matters: std::stol throws on text without digits and on numbers out of its
        // range, and it is reached only with one to five digits.
        if (port.size() > 5 ||
            !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            std::stol(port) < 1 || std::stol(port) > 65535)
            return "the server's port is not a number from 1 to 65535";
    }
    return {};
}

// Decodes the UTF-8 by hand, one character per turn of the loop, since the limit counts characters
// and the checks need whole code points. Malformed text is refused at the first bad byte.
std::string Leaderboard::playerProblem(const std::string& name) {
    if (name.empty()) return "the player's name is empty";
    std::size_t characters = 0;
    bool blank = true;
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // The top bits of the lead byte give the length in bytes. 0 marks a byte that cannot begin
        // a character, such as a stray continuation byte.
        std::size_t length = lead < 0x80             ? 1
                             : (lead & 0xe0) == 0xc0 ? 2
                             : (lead & 0xf0) == 0xe0 ? 3
                             : (lead & 0xf8) == 0xf0 ? 4
                                                     : 0;
        if (length == 0 || i + length > name.size()) return "the player's name is not UTF-8 text";
        // The mask keeps the lead byte's payload: 0x1f for two bytes, 0x0f for three, 0x07 for
        // four. An é (0xC3 0xA9) gives 3 here, and the loop makes it (3 << 6) | 0x29 = 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xc0) != 0x80) return "the player's name is not UTF-8 text";
            c = (c << 6) | (next & 0x3f);
        }
        // The smallest code point that needs each length, indexed by the length. A smaller one is
        // an overlong form: 0xC0 0x80 decodes to 0, below 0x80, and is refused. Surrogates and
        // values past 0x10ffff are not characters in UTF-8 either.
        const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < least[length] || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff)
            return "the player's name is not UTF-8 text";
        // Beside the ASCII controls this takes in DEL with the range up to 0x9f, and the Unicode
        // line and paragraph separators, which could break a name over two lines.
        if (c < 0x20 || (c >= 0x7f && c <= 0x9f) || c == 0x2028 || c == 0x2029)
            return "the player's name holds a control character";
        // The plain, the no-break and the ideographic space. A name may hold them, but needs at
        // least one other character.
        if (c != ' ' && c != 0xa0 && c != 0x3000) blank = false;
        i += length;
        characters += 1;
    }
    if (blank) return "the player's name is blank";
    if (characters > longestPlayer)
        return "the player's name is longer than " + std::to_string(longestPlayer) + " characters";
    return {};
}

std::string Leaderboard::ordinal(long long n) {
    // 11, 12 and 13 take "th" in every hundred, so the last two digits are looked at before the
    // last one: 112 gives "112th", while 121 goes on to the switch and gives "121st".
    const long long lastTwo = n % 100;
    const char* suffix = "th";
    if (lastTwo < 11 || lastTwo > 13) {
        switch (n % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return std::to_string(n) + suffix;
}

bool Leaderboard::configure(const LeaderboardSettings& given, const std::string& playerFolder,
                            ClientMaker make) {
    // Both checks run before a member is changed, so a refused call leaves the object as it was.
    // An empty player is accepted here: boards can still be read, and send() refuses the runs.
    std::string problem = serverProblem(given.server);
    if (problem.empty() && !given.player.empty()) problem = playerProblem(given.player);
    if (!problem.empty()) {
        say(problem + ", so the game plays without it");
        return false;
    }
    // The slashes at the end come off because api() adds a path that begins with one. Queued runs
    // are matched to the server by comparing this string, so it also has to be in one form, with
    // or without the slash the player typed.
    settings = given;
    while (settings.server.size() > 1 && settings.server.back() == '/') settings.server.pop_back();
    folder = playerFolder;
    maker = std::move(make);
    on = true;
    // Needs folder, which is set just above. Nothing is sent from here: framesToRetry starts at 0,
    // so the next update() does it.
    readQueue();
    return true;
}

void Leaderboard::say(const std::string& line) const {
    std::cout << "Leaderboard: " << line << std::endl;
}

std::string Leaderboard::api(const std::string& path) const {
    return settings.server + "/api/v1" + path;
}

// Returns the client's id for the request, or 0 when no client could be made, which also turns the
// leaderboard off. Callers that set a state for the request must handle the 0, as no answer will
// ever come to change it.
int Leaderboard::ask(ofHttpRequest request, Asked what) {
    if (client == nullptr) {
        client = maker ? maker() : nullptr;
        if (client == nullptr) {
            say("no HTTP client could be made, so the game plays without the leaderboard");
            on = false;
            return 0;
        }
    }
    const int id = client->send(std::move(request));
    requestCount += 1;
    // Filed under the id so that take() can tell what the answer is for; the entry counts as in
    // flight until then.
    asked[id] = std::move(what);
    return id;
}

void Leaderboard::update() {
    if (!on) return;
    updates += 1;
    // Answers come first: one that ends a submission clears submitting, so the next queued run can
    // leave in this same update.
    if (client != nullptr)
        for (const ofHttpAnswer& answer : client->poll()) take(answer);
    // The update that sets the wait also counts one off it: after a failure with retryFrames at 3,
    // the counter reaches 0 two updates later.
    if (framesToRetry > 0) framesToRetry -= 1;
    if (framesToRetry == 0 && !submitting) sendNext();
}

void Leaderboard::send(const std::string& level, const std::string& runText) {
    if (!on) return;
    const std::string key = digestOf(runText);
    // Leaving before sentOf() keeps the ranked record as it is. onBoard is not saved, so this
    // holds for the session only.
    if (onBoard.count(key) != 0) return;  // its rank is already known
    Sent& sent = sentOf(level, runText);
    if (settings.player.empty()) {
        sent.state = Sent::State::refused;
        sent.why = "no player name was given (Options, Leaderboard, or --player NAME)";
        say("a run is not sent: " + sent.why);
        return;
    }
    sent.state = Sent::State::sending;
    // The same run may wait for another server as well, so both the text and the server have to
    // match.
    const bool queued = std::any_of(queue.begin(), queue.end(), [&](const Unsent& u) {
        return u.run == runText && u.server == settings.server;
    });
    if (!queued) {
        // The limit covers the runs of all servers together. New runs go to the end, so the front
        // is the oldest.
        if (queue.size() >= mostUnsent) {
            say("the oldest unsent run of " + queue.front().level + " is dropped: at most " +
                std::to_string(mostUnsent) + " wait");
            queue.erase(queue.begin());
        }
        queue.push_back({settings.server, settings.player, level, runText});
        // Saved before the request goes out, so a run outlives a game that ends before the answer.
        saveQueue();
    }
    // A new run goes at once, even while the server was down.
    if (!submitting) {
        // sendNext() takes the oldest run for this server, not always the one just added. With A
        // and B waiting and C new, A goes now, and B and C follow one by one as answers come.
        // While a submission is out, its answer lets the queue move on.
        framesToRetry = 0;
        sendNext();
    }
}

// Leaves the run in the queue: only forget() takes it out, once the server has answered for it. If
// the game stops in between, the run is still in the file and is sent again.
void Leaderboard::sendNext() {
    const auto next = std::find_if(queue.begin(), queue.end(),
                                   [&](const Unsent& u) { return u.server == settings.server; });
    if (next == queue.end()) return;
    ofHttpRequest request;
    request.method = "POST";
    // The name kept with the run, not settings.player, which may have changed since it was queued.
    request.url = api("/runs?name=" + percentEncoded(next->name));
    request.body = next->run;
    Asked what;
    what.kind = Kind::submit;
    what.level = next->level;
    what.run = next->run;
    if (ask(std::move(request), what) != 0) {
        submitting = true;
        // A run that readQueue() loaded has no record yet and gets one here. A waiting run keeps
        // its state and reason during a retry, so its line on the screen does not change with
        // every try.
        Sent& sent = sentOf(next->level, next->run);
        if (sent.state != Sent::State::waiting) sent.state = Sent::State::sending;
    }
}

void Leaderboard::take(const ofHttpAnswer& answer) {
    const auto it = asked.find(answer.id);
    // An answer with an id that was not filed, or was already taken, is ignored.
    if (it == asked.end()) return;
    // Moved out and erased before the handler runs, because handlers may call ask(), which adds to
    // this map, and inFlight() should no longer count this request.
    const Asked what = std::move(it->second);
    asked.erase(it);
    switch (what.kind) {
        case Kind::submit:
            tookSubmission(answer, what);
            break;
        case Kind::top:
            tookTop(answer, what);
            break;
        case Kind::best:
            tookBest(answer, what);
            break;
        case Kind::run:
            tookRun(answer, what);
            break;
        case Kind::levels:
            tookLevels(answer);
            break;
    }
}

void Leaderboard::unreachable(const std::string& why) {
    if (!down) say("the server " + settings.server + " cannot be used just now (" + why + ")");
    down = true;
    // At least 1, whatever the settings hold: update() sends only at exactly 0, so a negative
    // value would end the retries.
    framesToRetry = std::max(1, settings.retryFrames);
}

// Called by handlers whose answer shows that the server works, not just by submissions: a top list
// that arrives also ends the wait of the unsent runs.
void Leaderboard::reached() {
    if (down) {
        down = false;
        framesToRetry = 0;  // the unsent runs go now
    }
}

void Leaderboard::forget(const std::string& run) {
    const auto it = std::find_if(queue.begin(), queue.end(), [&](const Unsent& u) {
        return u.run == run && u.server == settings.server;
    });
    // Not finding it is normal: a full queue may have dropped the run while its submission was
    // under way.
    if (it == queue.end()) return;
    queue.erase(it);
    saveQueue();
}

// Three outcomes: a readable entry ranks the run, a refusal for good drops it, and all else leaves
// it queued for another try. A 200 whose body is no entry belongs to the last, as nothing proves
// that the run was stored.
void Leaderboard::tookSubmission(const ofHttpAnswer& answer, const Asked& what) {
    // Cleared first, for every outcome; if it stayed set, no further run would be sent.
    submitting = false;
    Sent& sent = sentOf(what.level, what.run);
    std::optional<LeaderboardEntry> entry;
    if (answer.status == 200 || answer.status == 201) entry = readEntry(parsed(answer.body));
    if (entry) {
        reached();
        forget(what.run);
        onBoard.insert(digestOf(what.run));
        sent.state = Sent::State::ranked;
        sent.entry = *entry;
        const auto count = counts.find(what.level);
        // The count may be older than this run. With 11 known and a rank of 12, the line would
        // read "12th of 11"; the larger of the two avoids that until the new count arrives.
        if (count != counts.end()) sent.of = std::max(count->second, entry->rank);
        // The level's top lists may hold the run now: read again when next
        // wanted, showing the old ones until then.
        for (const bool byTime : {false, true}) {
            const auto top = tops.find({what.level, byTime});
            if (top != tops.end() && top->second.state == Top::State::ready)
                top->second.state = Top::State::none;
        }
        // Asks for the size of each board again, since this run may have added to it; tookLevels()
        // then corrects the "of N".
        Asked levels;
        levels.kind = Kind::levels;
        ask(ofHttpRequest{"GET", api("/levels"), {}, {}}, levels);
        return;
    }
    if (refusedForGood(answer.status)) {
        reached();
        forget(what.run);
        sent.state = Sent::State::refused;
        sent.why = refusal(answer);
        say("the server refused a run of " + what.level + ": " + sent.why);
        return;
    }
    std::string why = answer.problem;
    if (answer.status != 0)
        why = answer.status >= 200 && answer.status < 300 ? "an answer that is not a board's entry"
                                                          : "status " + std::to_string(answer.status);
    sent.state = Sent::State::waiting;
    sent.why = why;
    unreachable(why);
}

void Leaderboard::readTop(const std::string& level, bool byTime, int count) {
    if (!on) return;
    Top& top = tops[{level, byTime}];
    if (top.state == Top::State::reading) return;
    // A screen may call this every frame, so a failure holds back new requests: failed in update
    // 500 with retryFrames at 1800, the next one leaves in update 2300 at the earliest.
    if (top.state == Top::State::failed && updates - top.failedAt < std::max(1, settings.retryFrames)) return;
    // The old entries stay in place while the new ones are read, so a screen can go on showing
    // them.
    top.state = Top::State::reading;
    count = std::clamp(count, 1, 100);
    Asked what;
    what.kind = Kind::top;
    what.level = level;
    what.byTime = byTime;
    const std::string path = "/levels/" + percentEncoded(level) + "/top?by=" + (byTime ? "time" : "score") +
                             "&limit=" + std::to_string(count);
    // Without this the state would stay at reading, and the check above would turn away every
    // later call.
    if (ask(ofHttpRequest{"GET", api(path), {}, {}}, what) == 0) {
        top.state = Top::State::failed;
        top.failedAt = updates;
    }
}

void Leaderboard::tookTop(const ofHttpAnswer& answer, const Asked& what) {
    Top& top = tops[{what.level, what.byTime}];
    const auto entries = readEntries(answer, 100);
    // A failed list only delays the next try of that list. It does not call unreachable(), so the
    // unsent runs keep their own pace.
    if (!entries) {
        top.state = Top::State::failed;
        top.failedAt = updates;
        top.entries.clear();
        const std::string why = answer.status == 0     ? answer.problem
                                : answer.status == 200 ? "an answer that is not a list of entries"
                                                       : refusal(answer);
        say("no top list of " + what.level + " (" + why + ")");
        return;
    }
    reached();
    top.state = Top::State::ready;
    top.entries = *entries;
}

// The first of two requests: this one finds the entry at the top, and tookBest() then asks for its
// run by the id. Nothing holds back a repeated call; each one asks the server again.
void Leaderboard::fetchWorldBest(const std::string& level) {
    if (!on) return;
    Asked what;
    what.kind = Kind::best;
    what.level = level;
    ask(ofHttpRequest{"GET", api("/levels/" + percentEncoded(level) + "/top?by=score&limit=1"), {}, {}},
        what);
}

void Leaderboard::tookBest(const ofHttpAnswer& answer, const Asked& what) {
    const auto entries = readEntries(answer, 1);
    if (!entries) {
        const std::string why = answer.status == 0     ? answer.problem
                                : answer.status == 200 ? "an answer that is not a list of entries"
                                                       : refusal(answer);
        say("no world best of " + what.level + " (" + why + ")");
        return;
    }
    reached();
    if (entries->empty()) {
        say("no run of " + what.level + " is on the board yet");
        return;
    }
    // Stored before the run's text is there, so worldBest() can have an entry while worldBestRun()
    // still gives null, or the text fetched earlier.
    best[what.level] = entries->front();
    Asked run;
    run.kind = Kind::run;
    run.level = what.level;
    ask(ofHttpRequest{"GET", api("/runs/" + std::to_string(entries->front().id)), {}, {}}, run);
}

void Leaderboard::tookRun(const ofHttpAnswer& answer, const Asked& what) {
    std::string why;
    if (answer.status == 0) {
        why = answer.problem;
    } else if (answer.status != 200) {
        why = refusal(answer);
    } else if (answer.body.size() > BestRuns::longestFile || BestRuns::readRun(answer.body, why) == nullptr) {
        why = "the answer is not a run (" + cleanText(why, 120) + ")";
    }
    if (!why.empty()) {
        say("the world best run of " + what.level + " was not fetched (" + why + ")");
        return;
    }
    reached();
    bestRuns[what.level] = answer.body;
}

void Leaderboard::tookLevels(const ofHttpAnswer& answer) {
    const json value = answer.status == 200 ? parsed(answer.body) : json();
    if (!value.is_array()) return;  // only the "of N" is missing
    for (const json& item : value) {
        if (!item.is_object()) continue;
        const auto title = stringField(item, "title");
        const auto runs = integerField(item, "runs");
        // A bad item is skipped and the others still count, unlike in readEntries(), because each
        // count stands by itself.
        if (!title || !runs || *runs < 0) continue;
        counts[*title] = *runs;
        // Every ranked run of the level is corrected, not just the last one sent. The rank is
        // again the least the count can be.
        for (auto& [key, sent] : sentFor)
            if (sent.level == *title && sent.state == Sent::State::ranked)
                sent.of = std::max(*runs, sent.entry.rank);
    }
}

// Finds or makes the record of a run, and makes that run the level's last, which sent() and
// rankLine() report. The same text always has the same digest, so sending it again reuses its
// record. The reference stays good while other records are added, as a std::map does not move its
// elements and none is erased here.
Leaderboard::Sent& Leaderboard::sentOf(const std::string& level, const std::string& runText) {
    const std::string key = digestOf(runText);
    lastRun[level] = key;
    Sent& sent = sentFor[key];
    sent.level = level;
    return sent;
}

const Leaderboard::Sent& Leaderboard::sent(const std::string& level) const {
    // One shared empty record, so callers always get a valid reference; its state is none, for
    // which lineFor() gives an empty line.
    static const Sent none;
    const auto last = lastRun.find(level);
    const auto it = last == lastRun.end() ? sentFor.end() : sentFor.find(last->second);
    return it == sentFor.end() ? none : it->second;
}

const Leaderboard::Sent& Leaderboard::sentRun(const std::string& runText) const {
    static const Sent none;
    const auto it = sentFor.find(digestOf(runText));
    return it == sentFor.end() ? none : it->second;
}

std::string Leaderboard::rankLine(const std::string& level) const {
    return lineFor(sent(level));
}

std::string Leaderboard::lineFor(const Sent& s) {
    switch (s.state) {
        case Sent::State::none:
            return {};
        case Sent::State::sending:
            return _("Sending to the leaderboard...");
        case Sent::State::waiting:
            return _("The leaderboard cannot be reached: the run is sent later");
        case Sent::State::refused:
            // The reason is the server's own, in its words.
            return fillIn(_("The leaderboard refused the run: %s"), {s.why});
        case Sent::State::ranked:
            break;
    }
    // English writes its places with their own endings (1st, 2nd, 12th); a
    // catalogue gives its language's way of writing one ("12." in German).
    // TRANSLATORS: a place on a leaderboard, as a number.
    const std::string place = translations().language().empty()
                                  ? ordinal(s.entry.rank)
                                  : fillIn(C_("place", "%d."), {std::to_string(s.entry.rank)});
    // TRANSLATORS: the place, the runs on the board, the level ("12th of 340 on Duskwood").
    if (s.of > 0) return fillIn(_("%1$s of %2$s on %3$s"), {place, std::to_string(s.of), s.level});
    // TRANSLATORS: the place and the level, while the board's size is unknown ("12th on Duskwood").
    return fillIn(_("%1$s on %2$s"), {place, s.level});
}

const Leaderboard::Top& Leaderboard::top(const std::string& level, bool byTime) const {
    static const Top none;
    // Uses find() and not [], which would add an empty list for each board that is merely looked
    // at.
    const auto it = tops.find({level, byTime});
    return it == tops.end() ? none : it->second;
}

const std::string* Leaderboard::worldBestRun(const std::string& level) const {
    const auto it = bestRuns.find(level);
    // Points into the map: a later fetch for the same level replaces the text behind the pointer,
    // so a caller that needs it for longer should copy it.
    return it == bestRuns.end() ? nullptr : &it->second;
}

const LeaderboardEntry* Leaderboard::worldBest(const std::string& level) const {
    const auto it = best.find(level);
    return it == best.end() ? nullptr : &it->second;
}

void Leaderboard::readQueue() {
    queue.clear();
    if (folder.empty()) return;
    const std::string path = folder + "/" + queueFile;
    std::error_code error;
    if (!std::filesystem::exists(path, error)) return;  // none waits
    const bool plain = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = plain ? std::filesystem::file_size(path, error) : 0;
    std::string text;
    std::ifstream in;
    if (plain && !error && size <= longestQueue) in.open(path, std::ios::binary);
    if (in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    const json value = in ? parsed(text) : json();
    bool damaged = !value.is_array();
    if (!damaged) {
        for (const json& item : value) {
            const auto server = item.is_object() ? stringField(item, "server") : std::nullopt;
            const auto name = item.is_object() ? stringField(item, "name") : std::nullopt;
            const auto level = item.is_object() ? stringField(item, "level") : std::nullopt;
            const auto run = item.is_object() ? stringField(item, "run") : std::nullopt;
            // The file can be changed outside the game, so the server and the name pass the same
            // checks as in configure(). The server need not be the current one: runs for another
            // stay queued until the game is set to that server again.
            if (!server || !name || !level || !run || !serverProblem(*server).empty() ||
                !playerProblem(*name).empty()) {
                damaged = true;
                continue;
            }
            queue.push_back({*server, *name, *level, *run});
        }
    }
    // The damaged file is left as it is here; the next saveQueue() writes the readable runs over
    // it.
    if (damaged)
        say(path + " is damaged: " +
            (value.is_array() ? "the runs it holds that can be read are sent"
                              : "the runs it held are not sent"));
}

// Writes the whole queue each time, in its order, so the oldest run is still first after
// readQueue().
void Leaderboard::saveQueue() {
    if (folder.empty()) return;
    json list = json::array();
    for (const Unsent& u : queue)
        list.push_back(json{{"server", u.server}, {"name", u.name}, {"level", u.level}, {"run", u.run}});
    const std::string path = folder + "/" + queueFile;
    // With the replace handler, bytes that are not valid UTF-8 are written as the replacement
    // character; the library's default would throw an exception. A failed save leaves the queue in
    // memory untouched, and the runs are still sent in this session.
    const std::string failure =
        replacePlayerFile(folder, path, list.dump(1, ' ', false, json::error_handler_t::replace) + "\n");
    if (!failure.empty())
        say("cannot save " + path + " (" + failure + "): the unsent runs are kept for this session only");
}

}  // namespace Brinmoor
