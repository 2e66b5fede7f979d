/*
 * Turns input-script text into a list of timed events, and an event or a level name back into a
 * line of that text. The parse overloads all end in the one taking a stream and a level, which
 * splits a line into fields, checks the numbers against their ranges and appends one event per
 * event line, in file order. The first bad line ends parsing, with its number and a message left
 * in the ScriptError. The event lines from format use the same words and field order that parse
 * accepts.
 */
#include "InputScript.h"

#include <istream>
#include <sstream>

namespace Brinmoor::Sim {

namespace {

// Splits on spaces and tabs; a `#` ends the line's content.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        if (c == '#') break;
        // A carriage return separates too, so files with Windows line ends give the same fields.
        // Runs of separators add no empty field: "12  key 13 # go" gives "12", "key" and "13".
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!field.empty()) fields.push_back(std::move(field));
            // A moved-from string has an unspecified value, so it is emptied before the next
            // field.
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
    std::size_t i = 0;
    // Where lo is not negative, a minus sign is left in place and fails the digit test.
    const bool negative = !text.empty() && text[0] == '-' && lo < 0;
    if (negative) i = 1;
    // Rejects an empty text and a lone "-".
    if (i >= text.size()) return false;
    const long limit = negative ? -lo : hi;
    long v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        // With a limit of 100, "1234" stops at 123, before the last digit is read.
        if (v > limit) return false;
    }
    value = negative ? -v : v;
    // The loop bounds only the magnitude; this catches a value under a positive lo, such as frame
    // 0. By then value has already been written.
    return value >= lo && value <= hi;
}

bool fail(ScriptError& error, int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
}

}  // namespace

// After a failure, events still holds what was read before the bad line. Without a level line,
// level comes back empty.
bool InputScript::parse(std::istream& in, std::vector<InputEvent>& events, std::string& level,
                        ScriptError& error) {
    events.clear();
    level.clear();
    std::string line;
    int lineNumber = 0;
    // The lowest frame readNumber admits, so the first event passes the order check.
    int lastFrame = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> f = fieldsOf(line);
        // Blank and comment lines are skipped but still counted, which keeps reported line numbers
        // true to the file.
        if (f.empty()) continue;
        if (f[0] == "level") {
            if (!level.empty()) return fail(error, lineNumber, "the level is named twice");
            if (!events.empty()) return fail(error, lineNumber, "the level must be named before the first event");
            if (f.size() != 2) return fail(error, lineNumber, "\"level\" takes one name, a file or a title");
            level = f[1];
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
        // Counts the frame and the word too: "10 press 400 300" has 4 fields. The size checks must
        // precede any use of f[2] or f[3].
        std::size_t expected = 0;
        if (what == "key" || what == "keyup") {
            e.kind = what == "key" ? InputEvent::Kind::Key : InputEvent::Kind::KeyUp;
            expected = 3;
        } else if (what == "press") {
            e.kind = InputEvent::Kind::Press;
            expected = 4;
        } else if (what == "release") {
            e.kind = InputEvent::Kind::Release;
            expected = 2;
        } else {
            return fail(error, lineNumber,
                        "unknown event \"" + what + "\" (expected key, keyup, press or release)");
        }
        if (f.size() < expected) return fail(error, lineNumber, "\"" + what + "\" is missing a field");
        if (f.size() > expected) {
            return fail(error, lineNumber, "\"" + what + "\" has an extra field \"" + f[expected] + "\"");
        }
        long a = 0, b = 0;
        if (expected == 3 && !readNumber(f[2], 0, maxKeyCode, a)) {
            return fail(error, lineNumber,
                        "the key code \"" + f[2] + "\" is not a whole number from 0 to " +
                            std::to_string(maxKeyCode));
        }
        if (expected == 4) {
            for (int i = 2; i <= 3; ++i) {
                // The conditional names a variable, not a copy, so readNumber writes straight into
                // a or b.
                if (!readNumber(f[i], -maxCoordinate, maxCoordinate, i == 2 ? a : b)) {
                    return fail(error, lineNumber,
                                "the coordinate \"" + f[i] + "\" is not a whole number from " +
                                    std::to_string(-maxCoordinate) + " to " + std::to_string(maxCoordinate));
                }
            }
        }
        // Equal frames are allowed and keep their file order.
        if (e.frame < lastFrame) {
            return fail(error, lineNumber,
                        "frame " + std::to_string(e.frame) + " comes after frame " +
                            std::to_string(lastFrame) + " (frames must not decrease)");
        }
        lastFrame = e.frame;
        if (e.kind == InputEvent::Kind::Key || e.kind == InputEvent::Kind::KeyUp)
            e.code = static_cast<int>(a);
        if (e.kind == InputEvent::Kind::Press) {
            e.x = static_cast<int>(a);
            e.y = static_cast<int>(b);
        }
        events.push_back(e);
    }
    return true;
}

bool InputScript::parse(const std::string& text, std::vector<InputEvent>& events, std::string& level,
                        ScriptError& error) {
    std::istringstream in(text);
    return parse(in, events, level, error);
}

// A level line is still checked here, but its name is dropped.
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
    }
    // Reached only by a kind outside the cases above; parse would reject such a bare frame.
    return frame;
}

}  // namespace Brinmoor::Sim
