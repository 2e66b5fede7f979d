/*
 * Filters a text of pad mappings line by line and reports what became of it, and keeps the folder
 * such a file is looked for in. ofReadPadMappings drops blank lines, comments and lines for other
 * platforms, checks the shape of the rest and offers those that pass to the caller's `add`. Its
 * counts feed ofPadMappingsProblem, which words them for the player.
 */
#include "platform/ofGamepad.h"

#include <sstream>

namespace {
std::string mappingsFolder;

// A line with no platform field counts as meant for this one; "platform:Windows," makes it
// foreign, so it is neither added nor rejected.
bool forOtherPlatform(const std::string& line) {
    const std::string key = "platform:";
    const std::size_t at = line.find(key);
    return at != std::string::npos && line.compare(at + key.size(), 6, "Linux,") != 0 &&
           line.compare(at + key.size(), 5, "Linux") != 0;
}
// SDL takes almost any text with two commas as a mapping for a pad that
// cannot exist: the shape is checked first, so that the player hears of it.
// GUID (32 hex digits, or "xinput"), name, then button:input fields.
bool looksLikeMapping(const std::string& line) {
    const std::size_t guidEnd = line.find(',');
    if (guidEnd == std::string::npos) return false;
    const std::string guid = line.substr(0, guidEnd);
    const bool hex =
        guid.size() == 32 && guid.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
    if (!hex && guid != "xinput") return false;
    const std::size_t nameEnd = line.find(',', guidEnd + 1);
    if (nameEnd == std::string::npos || nameEnd == guidEnd + 1) return false;
    const std::size_t colon = line.find(':', nameEnd + 1);
    // At least one character must stand between the name's comma and the colon: "xinput,Pad,a:b0"
    // has them at 10 and 12 and passes, "xinput,Pad,:b0" does not.
    return colon != std::string::npos && colon > nameEnd + 1;
}
}  // namespace

const char* ofPadButtonLabel(ofPadButton button) {
    switch (button) {
        case ofPadButton::South:
            return "A";
        case ofPadButton::East:
            return "B";
        case ofPadButton::West:
            return "X";
        case ofPadButton::North:
            return "Y";
        case ofPadButton::Back:
            return "Back";
        case ofPadButton::Start:
            return "Start";
        case ofPadButton::Up:
            return "Up";
        case ofPadButton::Down:
            return "Down";
        case ofPadButton::Left:
            return "Left";
        case ofPadButton::Right:
            return "Right";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "?";
}

void ofSetPadMappingsFolder(const std::string& folder) {
    mappingsFolder = folder;
}

const std::string& ofGetPadMappingsFolder() {
    return mappingsFolder;
}

ofPadMappingsRead ofReadPadMappings(const std::string& text,
                                    const std::function<bool(const std::string&)>& add) {
    ofPadMappingsRead read;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before any line is skipped, so the number matches the line in the player's file.
        number += 1;
        // getline leaves the carriage return of a CRLF ending.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#' || forOtherPlatform(line)) continue;
        // `add` sees only well-shaped lines; its refusal counts as a rejection too.
        if (looksLikeMapping(line.substr(first)) && add(line.substr(first))) {
            read.added += 1;
        } else {
            read.rejected += 1;
            if (read.firstRejectedLine == 0) read.firstRejectedLine = number;
        }
    }
    return read;
}

std::string ofPadMappingsProblem(const ofPadMappingsRead& read, const std::string& from) {
    if (read.rejected == 0) return {};
    std::ostringstream out;
    out << "Pads: " << read.rejected << (read.rejected == 1 ? " line" : " lines") << " of " << from
        << " (the first on line " << read.firstRejectedLine << ") " << (read.rejected == 1 ? "is" : "are")
        << " not a pad mapping and " << (read.rejected == 1 ? "was" : "were") << " skipped";
    return out.str();
}
