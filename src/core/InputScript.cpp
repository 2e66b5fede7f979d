/*
 * Reads and writes the line-based text of a script: header lines first, then events and path
 * points in frame order. The main parse cuts each line into fields, hands headers to readHeader
 * and checks the rest itself, stopping at the first bad line with its number and a reason. The
 * other parse overloads lead to it and pass on part of the result. The format functions write the
 * same grammar back, and queuedEvent turns a parsed event into the platform's own kind.
 */
#include "core/InputScript.h"

#include <istream>
#include <sstream>

namespace Brinmoor {

namespace {

// Splits on spaces and tabs; a `#` ends the line's content.
std::vector<std::string> fieldsOf(const std::string& line) {
    // Runs of blanks make no empty fields, so each field returned has at least one character. A
    // carriage return counts as a blank, so files with Windows line ends read the same. "12 key 80
    // # up" gives the three fields 12, key and 80.
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '#') break;
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!field.empty()) fields.push_back(std::move(field));
            // A moved-from string has no promised content, so it is cleared before it is used
            // again.
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty()) fields.push_back(std::move(field));
    return fields;
}

// A plain decimal: an optional minus sign (when allowed) and digits only, in
// [lo, hi]. Digits are accumulated with the bound checked at every step, so
// no length of input can overflow.
bool readNumber(const std::string& text, long lo, long hi, long& value) {
    // A minus sign counts only where lo is negative; elsewhere it fails as a character that is no
    // digit. Empty text and a lone "-" fail too, while leading zeros pass: "007" is 7.
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-' && lo < 0;
    if (negative) i = 1;
    if (i >= text.size()) return false;
    const long limit = negative ? -lo : hi;
    long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        // v is at most limit before this step, so it never grows past limit * 10 + 9, which must
        // fit a long. With hi 50, "512" stops at 51, before the 2 is read.
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    // value can be written even when the result is false, as for "0" with lo 1, so callers use it
    // only on true.
    value = negative ? -v : v;
    return value >= lo && value <= hi;
}

// Returns false in every case, so that a caller can record the error and leave in one statement.
bool fail(ScriptError& error, int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
}

// The banners' line: hint numbers, rising, once and before the first event
// or point. False with `error` set when it is wrong.
bool readBanners(const std::vector<std::string>& f, int lineNumber, Script& script, bool started,
                 ScriptError& error) {
    // A filled list stands for "already named", which works because a line without hints is
    // refused below.
    if (!script.banners.empty()) return fail(error, lineNumber, "the banners are named twice");
    if (started) return fail(error, lineNumber, "the banners must be named before the first event");
    if (f.size() < 2) return fail(error, lineNumber, "\"banners\" takes one hint number or more");
    // Gathered apart from the script, so a bad hint leaves the script's own list empty.
    std::vector<int> banners;
    for (std::size_t i = 1; i < f.size(); ++i) {
        long hint = 0;
        if (!readNumber(f[i], 1, InputScript::maxHint, hint))
            return fail(error, lineNumber,
                        "the hint \"" + f[i] + "\" is not a whole number from 1 to " +
                            std::to_string(InputScript::maxHint));
        // Comparing with the last hint is enough, since the list so far already rises: 2 5 5 and 2
        // 5 3 both stop at their third hint.
        if (!banners.empty() && hint <= banners.back())
            return fail(error, lineNumber, "the banners' hints must rise, each named once");
        banners.push_back(static_cast<int>(hint));
    }
    script.banners = std::move(banners);
    return true;
}

// A header line: the level, the digest, the version, the opening, the banners
// or the assisted speed, each once and before the first event or point. False
// with `error` set when it is one of them but wrong.
bool readHeader(const std::vector<std::string>& f, int lineNumber, Script& script, bool started,
                ScriptError& error) {
    if (f[0] == "banners") return readBanners(f, lineNumber, script, started, error);
    // Only words that isHeader accepts may come this far: any other would leave target null, and
    // it is used below. A new header therefore needs its word in both functions.
    std::string* target = nullptr;
    if (f[0] == "level") target = &script.level;
    if (f[0] == "digest") target = &script.digest;
    if (f[0] == "version") target = &script.version;
    if (f[0] == "opening") target = &script.opening;
    if (f[0] == "assisted") target = &script.assisted;
    const std::string& what = f[0];
    // An empty string means "not named yet"; fieldsOf returns no empty field, so a stored value
    // cannot be mistaken for that.
    if (!target->empty()) return fail(error, lineNumber, "the " + what + " is named twice");
    if (started) return fail(error, lineNumber, "the " + what + " must be named before the first event");
    if (what == "level" && f.size() != 2)
        return fail(error, lineNumber, "\"level\" takes one name, a file or a title");
    if (f.size() != 2) return fail(error, lineNumber, "\"" + what + "\" takes one field");
    const std::string& value = f[1];
    if (what == "digest") {
        // The length is settled first, and one wrong character then keeps hex false to the end.
        // Upper-case digits fail too.
        bool hex = value.size() == InputScript::digestLength;
        for (char c : value) hex = hex && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!hex)
            return fail(error, lineNumber,
                        "the digest \"" + value + "\" is not " + std::to_string(InputScript::digestLength) +
                            " lower-case hexadecimal digits");
    }
    if (what == "opening" && value != "card" && value != "none")
        return fail(error, lineNumber, "the opening \"" + value + "\" is not card or none");
    if (what == "assisted" && value != "80" && value != "60")
        return fail(error, lineNumber, "the assisted speed \"" + value + "\" is not 80 or 60");
    if (what == "version" && value.size() > InputScript::maxVersionLength)
        return fail(
            error, lineNumber,
            "the version is longer than " + std::to_string(InputScript::maxVersionLength) + " characters");
    *target = value;
    return true;
}

bool isHeader(const std::string& word) {
    return word == "level" || word == "digest" || word == "version" || word == "opening" ||
           word == "banners" || word == "assisted";
}

}  // namespace

// Starts from an empty script, so nothing of an earlier one remains. On failure the script keeps
// what was read before the bad line; on success error is not touched.
bool InputScript::parse(std::istream& in, Script& script, ScriptError& error) {
    script = Script();
    std::string line;
    int lineNumber = 0;
    // One counter serves events and points, so both lists come out in frame order, which format
    // needs to merge them. It starts at the lowest frame allowed and so never refuses the first
    // line. Equal frames pass.
    int lastFrame = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> f = fieldsOf(line);
        if (f.empty()) continue;
        if (isHeader(f[0])) {
            // One stored event or point is enough to close the header part.
            if (!readHeader(f, lineNumber, script, !script.events.empty() || !script.path.empty(), error))
                return false;
            continue;
        }

        InputEvent e;
        long frame = 0;
        if (!readNumber(f[0], 1, maxFrame, frame)) {
            return fail(
                error, lineNumber,
                "the frame \"" + f[0] + "\" is not a whole number from 1 to " + std::to_string(maxFrame));
        }
        e.frame = static_cast<int>(frame);
        if (f.size() < 2) return fail(error, lineNumber, "an event is missing after the frame");
        const std::string& what = f[1];
        // Counts every field, the frame and the word included: "12 release" has 2, "12 key 80" has
        // 3 and "12 press 40 60" has 4.
        std::size_t expected = 0;
        bool point = false;
        if (what == "key" || what == "keyup") {
            e.kind = what == "key" ? InputEvent::Kind::Key : InputEvent::Kind::KeyUp;
            expected = 3;
        } else if (what == "press" || what == "at") {
            // A point borrows the Press kind only to share the reading of coordinates; it goes
            // into the path and never into the events.
            e.kind = InputEvent::Kind::Press;
            point = what == "at";
            expected = 4;
        } else if (what == "release" || what == "focus-lost") {
            e.kind = what == "release" ? InputEvent::Kind::Release : InputEvent::Kind::FocusLost;
            expected = 2;
        } else {
            return fail(
                error, lineNumber,
                "unknown event \"" + what + "\" (expected key, keyup, press, release, focus-lost or at)");
        }
        if (f.size() < expected) return fail(error, lineNumber, "\"" + what + "\" is missing a field");
        if (f.size() > expected) {
            // With more fields than expected, f[expected] is the first surplus one: in "12 release
            // now" it is f[2], "now".
            return fail(error, lineNumber, "\"" + what + "\" has an extra field \"" + f[expected] + "\"");
        }
        long a = 0, b = 0;
        // From here expected tells what is left to read: 3 means a key code, 4 means two
        // coordinates and 2 means nothing.
        if (expected == 3 && !readNumber(f[2], 0, maxKeyCode, a)) {
            return fail(error, lineNumber,
                        "the key code \"" + f[2] + "\" is not a whole number from 0 to " +
                            std::to_string(maxKeyCode));
        }
        if (expected == 4) {
            for (int i = 2; i <= 3; ++i) {
                // The conditional picks the variable itself, not its value, so readNumber fills a
                // from the first coordinate and b from the second.
                if (!readNumber(f[i], -maxCoordinate, maxCoordinate, i == 2 ? a : b)) {
                    return fail(error, lineNumber,
                                "the coordinate \"" + f[i] + "\" is not a whole number from " +
                                    std::to_string(-maxCoordinate) + " to " + std::to_string(maxCoordinate));
                }
            }
        }
        // Checked after the fields, so a line wrong in both ways is reported for its field.
        if (e.frame < lastFrame) {
            return fail(error, lineNumber,
                        "frame " + std::to_string(e.frame) + " comes after frame " +
                            std::to_string(lastFrame) + " (frames must not decrease)");
        }
        lastFrame = e.frame;
        if (point) {
            script.path.push_back({e.frame, static_cast<int>(a), static_cast<int>(b)});
            continue;
        }
        // Each kind takes only the numbers it uses; the other members stay as InputEvent sets
        // them.
        if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::KeyUp)
            e.code = static_cast<int>(a);
        if (e.kind == InputEvent::Kind::Press) {
            e.x = static_cast<int>(a);
            e.y = static_cast<int>(b);
        }
        script.events.push_back(e);
    }
    return true;
}

bool InputScript::parse(const std::string& text, Script& script, ScriptError& error) {
    std::istringstream in(text);
    return parse(in, script, error);
}

// The whole script is read and checked, but the digest, the path, the banners and the other
// headers are then dropped. events and level are overwritten even on failure, and then hold what
// came before the bad line.
bool InputScript::parse(std::istream& in, std::vector<InputEvent>& events, std::string& level,
                        ScriptError& error) {
    Script script;
    const bool ok = parse(in, script, error);
    events = std::move(script.events);
    level = std::move(script.level);
    return ok;
}

bool InputScript::parse(const std::string& text, std::vector<InputEvent>& events, std::string& level,
                        ScriptError& error) {
    std::istringstream in(text);
    return parse(in, events, level, error);
}

// A level line is still allowed and checked here; its name is dropped.
bool InputScript::parse(std::istream& in, std::vector<InputEvent>& events, ScriptError& error) {
    std::string level;
    return parse(in, events, level, error);
}

bool InputScript::parse(const std::string& text, std::vector<InputEvent>& events, ScriptError& error) {
    std::string level;
    return parse(text, events, level, error);
}

std::string InputScript::formatLevel(const std::string& level) {
    return "level " + level;
}

// Release and focus loss carry nothing but the frame; code and position are copied just for the
// kinds that use them.
ofInputEvent queuedEvent(const InputEvent& event) {
    ofInputEvent e;
    e.frame = event.frame;
    switch (event.kind) {
        case InputEvent::Kind::Key:
            e.kind = ofInputEvent::Kind::KeyDown;
            e.code = event.code;
            break;
        case InputEvent::Kind::KeyUp:
            e.kind = ofInputEvent::Kind::KeyUp;
            e.code = event.code;
            break;
        case InputEvent::Kind::Press:
            e.kind = ofInputEvent::Kind::MouseDown;
            e.x = event.x;
            e.y = event.y;
            break;
        case InputEvent::Kind::Release:
            e.kind = ofInputEvent::Kind::MouseUp;
            break;
        case InputEvent::Kind::FocusLost:
            e.kind = ofInputEvent::Kind::FocusLost;
            break;
    }
    return e;
}

// Gives the line without its line end, in the words parse accepts: a key event with code 80 in
// frame 12 becomes "12 key 80".
std::string InputScript::format(const InputEvent& e) {
    std::string frame = std::to_string(e.frame);
    switch (e.kind) {
        case InputEvent::Kind::Key:
            return frame + " key " + std::to_string(e.code);
        case InputEvent::Kind::KeyUp:
            return frame + " keyup " + std::to_string(e.code);
        case InputEvent::Kind::Press:
            return frame + " press " + std::to_string(e.x) + " " + std::to_string(e.y);
        case InputEvent::Kind::Release:
            return frame + " release";
        case InputEvent::Kind::FocusLost:
            return frame + " focus-lost";
    }
    return frame;
}

std::string InputScript::format(const PathPoint& p) {
    return std::to_string(p.frame) + " at " + std::to_string(p.x) + " " + std::to_string(p.y);
}

// Headers go out before any event or point, because parse refuses them afterwards. Empty ones are
// left out, so an empty script gives an empty text.
std::string InputScript::format(const Script& script) {
    std::string text;
    if (!script.level.empty()) text += formatLevel(script.level) + "\n";
    if (!script.digest.empty()) text += "digest " + script.digest + "\n";
    if (!script.version.empty()) text += "version " + script.version + "\n";
    if (!script.opening.empty()) text += "opening " + script.opening + "\n";
    if (!script.banners.empty()) {
        text += "banners";
        for (const int hint : script.banners) text += " " + std::to_string(hint);
        text += "\n";
    }
    if (!script.assisted.empty()) text += "assisted " + script.assisted + "\n";
    // Merges the two lists, which must each be in frame order already. Points of earlier frames go
    // out before an event, points of the same frame after all of that frame's events. Events at 5
    // and 9 with points at 5 and 7 give event 5, point 5, point 7, event 9.
    std::size_t point = 0;
    for (const InputEvent& e : script.events) {
        for (; point < script.path.size() && script.path[point].frame < e.frame; ++point)
            text += format(script.path[point]) + "\n";
        text += format(e) + "\n";
    }
    // Writes the points from the last event's frame onwards, or all of them when there are no
    // events.
    for (; point < script.path.size(); ++point) text += format(script.path[point]) + "\n";
    return text;
}

}  // namespace Brinmoor
