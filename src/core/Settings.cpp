/*
 * Turns the player's settings into lines of text and back, and moves that text between memory and
 * one file in the player's folder. load takes the file's bytes to parse, which passes its lines to
 * readLine to be checked and stored; save goes the other way, through format and
 * replacePlayerFile. load parses into a scratch object and moves it into place once the whole text
 * has passed, so a damaged file never leaves half its values behind.
 */
#include "core/Settings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "core/Leaderboard.h"
#include "core/PlayerFile.h"
#include "core/Translations.h"

namespace Brinmoor {

namespace {
// format writes a key line and a pad line for each entry, and actionNamed searches the same table,
// so an action left out would be neither saved nor recognised.
constexpr Action allActions[] = {Action::pause,    Action::restart,    Action::mute,
                                 Action::ghost,    Action::fullScreen, Action::menuUp,
                                 Action::menuDown, Action::choose,     Action::back};

// Three digits at most keep the value at 999 or below, so it cannot overflow. On failure value may
// hold a part, as 8 for "8x", so callers test the result first.
bool readNumber(const std::string& text, int& value) {
    if (text.empty() || text.size() > 3) return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool readSwitch(const std::string& text, bool& value) {
    if (text != "on" && text != "off") return false;
    value = text == "on";
    return true;
}

const char* switchWord(bool on) {
    return on ? "on" : "off";
}

bool actionNamed(const std::string& word, Action& action) {
    for (const Action a : allActions) {
        if (word == Controls::word(a)) {
            action = a;
            return true;
        }
    }
    return false;
}

// A label that no button bears gives -2. readLine refuses whatever is below -1, so noButton has to
// stay above that limit.
int buttonNamed(const std::string& label) {
    if (label == "-") return Controls::noButton;
    for (int b = 0; b < ofPadButtonCount; ++b)
        if (label == ofPadButtonLabel(static_cast<ofPadButton>(b))) return b;
    return -2;
}

// One known line into `settings`; false with `why` when its value is wrong.
// `known` is false for a line of a newer game's.
bool readLine(const std::string& line, Settings& settings, bool& known, std::string& why) {
    const std::size_t space = line.find(' ');
    const std::string word = line.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
    known = true;
    int number = 0;
    if (word == "effects" || word == "music") {
        // readNumber has to run first, since number means nothing when it fails. With a step of
        // 10, 80 passes, 85 fails with a remainder of 5, and 110 fails as above 100.
        if (!readNumber(rest, number) || number > 100 || number % Settings::volumeStep != 0) {
            why = "the " + word + " volume \"" + rest + "\" is not 0 to 100 in steps of 10";
            return false;
        }
        (word == "effects" ? settings.effectsVolume : settings.musicVolume) = number;
    } else if (word == "speed") {
        if (!readNumber(rest, number) || (number != 100 && number != 80 && number != 60)) {
            why = "the speed \"" + rest + "\" is not 100, 80 or 60";
            return false;
        }
        settings.speed = number;
    } else if (word == "text") {
        if (!readNumber(rest, number) || (number != 100 && number != 150)) {
            why = "the text size \"" + rest + "\" is not 100 or 150";
            return false;
        }
        settings.textSize = number;
    } else if (word == "reduce-motion" || word == "outlines") {
        if (!readSwitch(rest, word == "outlines" ? settings.outlines : settings.reduceMotion)) {
            why = word + " is \"" + rest + "\", not on or off";
            return false;
        }
    } else if (word == "language") {
        // A language this game does not speak (a newer game's, a typing
        // slip) costs nothing else in the file: the system's is used.
        const std::vector<std::string>& shipped = Translations::shipped();
        if (rest == "system") {
            settings.language.clear();
        } else if (rest == "en" || std::find(shipped.begin(), shipped.end(), rest) != shipped.end()) {
            settings.language = rest;
        } else {
            const bool printable =
                std::all_of(rest.begin(), rest.end(), [](char c) { return c > 32 && c < 127; });
            std::cout << "Settings: the language \"" << (printable && rest.size() <= 16 ? rest : "?")
                      << "\" is not one this game speaks, so it follows the system's" << std::endl;
            settings.language.clear();
        }
    } else if (word == "server" || word == "player") {
        // The address never goes to the output: it is the player's, and a
        // refused one may hold what they did not mean to show.
        const std::string problem =
            word == "server" ? Leaderboard::serverProblem(rest) : Leaderboard::playerProblem(rest);
        if (problem.empty()) {
            (word == "server" ? settings.server : settings.player) = rest;
        } else {
            std::cout << "Settings: the leaderboard " << (word == "server" ? "server" : "name")
                      << " kept is refused (" << problem << "), so the game plays as if none was named"
                      << std::endl;
            (word == "server" ? settings.server : settings.player).clear();
        }
    } else if (word == "key" || word == "pad") {
        const std::size_t gap = rest.find(' ');
        Action action = Action::pause;
        if (gap == std::string::npos || !actionNamed(rest.substr(0, gap), action)) {
            // An action a newer game has.
            known = false;
            return true;
        }
        const std::string value = rest.substr(gap + 1);
        if (word == "key") {
            // Controls::none answers both for "-" and for a name that is not found, so the next
            // test looks at the text again to tell the two apart.
            const int key = value == "-" ? Controls::none : Controls::keyNamed(value);
            if (key == Controls::none && value != "-") {
                why = "\"" + value + "\" is no key";
                return false;
            }
            settings.controls.putKey(action, key);
        } else {
            const int button = buttonNamed(value);
            if (button < -1) {
                why = "\"" + value + "\" is no pad button";
                return false;
            }
            settings.controls.putButton(action, button);
        }
    } else {
        // Returning true with known false makes parse keep the line. The word alone decides:
        // "shadow-depth 3" is kept, while "Shadow 3" has a capital and counts as damage.
        known = false;
        // A newer game's setting is a word and a value, as ours are.
        const bool plain = !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-0123456789") ==
                                                std::string::npos;
        if (!plain) {
            why = "\"" + line + "\" is not a setting";
            return false;
        }
    }
    return true;
}
}  // namespace

std::string Settings::filePath() const {
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

// The first line starts with '#', so parse skips it on the way back. Unknown lines go last, in the
// order they were read, wherever they stood in the old file.
std::string Settings::format(const Settings& s) {
    std::string text = "# Brinmoor's settings, as the Options screen keeps them\n";
    text += "effects " + std::to_string(s.effectsVolume) + "\n";
    text += "music " + std::to_string(s.musicVolume) + "\n";
    text += "speed " + std::to_string(s.speed) + "\n";
    text += std::string("reduce-motion ") + switchWord(s.reduceMotion) + "\n";
    text += "text " + std::to_string(s.textSize) + "\n";
    text += std::string("outlines ") + switchWord(s.outlines) + "\n";
    text += "language " + (s.language.empty() ? std::string("system") : s.language) + "\n";
    if (!s.server.empty()) text += "server " + s.server + "\n";
    if (!s.player.empty()) text += "player " + s.player + "\n";
    for (const Action action : allActions) {
        const int key = s.controls.key(action);
        text += std::string("key ") + Controls::word(action) + " " +
                (key == Controls::none ? std::string("-") : Controls::keyName(key)) + "\n";
    }
    for (const Action action : allActions)
        text += std::string("pad ") + Controls::word(action) + " " + s.controls.buttonOf(action) + "\n";
    for (const std::string& line : s.unknownLines) text += line + "\n";
    return text;
}

// Lines overwrite what settings already holds, and a setting without a line keeps its value, so
// load passes in a fresh object. The later of two lines wins: "speed 80" then "speed 60" leaves
// 60.
bool Settings::parse(const std::string& text, Settings& settings, std::string& why) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        number += 1;
        // getline leaves the carriage return of a Windows line end in place, and the plain-text
        // test below would refuse it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // Settings are plain text, ours and a newer game's alike.
        const bool plain = std::all_of(line.begin(), line.end(), [](char c) { return c >= 32 && c < 127; });
        if (!plain) {
            why = "line " + std::to_string(number) + " is not plain text";
            return false;
        }
        bool known = true;
        std::string what;
        if (!readLine(line, settings, known, what)) {
            why = "line " + std::to_string(number) + ": " + what;
            return false;
        }
        if (!known) settings.unknownLines.push_back(line);
    }
    // Checked after the last line because bindings go in one at a time over the defaults: a file
    // that swaps two keys can have both actions on one key until its second line is read.
    if (!settings.controls.isConsistent()) {
        why = "a key or pad button is given to two actions, or one kept for the game";
        return false;
    }
    return true;
}

void Settings::load(const std::string& from) {
    *this = Settings();
    // Set after the reset, which empties it. From here on an early return leaves the defaults with
    // the folder known, so a later save still finds its path.
    folder = from;
    const std::string path = filePath();
    if (path.empty()) return;
    std::error_code error;
    // With an error code, status does not throw; a missing file is no damage and returns without a
    // message.
    const auto kind = std::filesystem::status(path, error).type();
    if (kind == std::filesystem::file_type::not_found) return;
    std::string why;
    std::string text;
    if (kind != std::filesystem::file_type::regular) {
        why = "is not a file";
    } else {
        std::ifstream in(path, std::ios::binary);
        // One byte more than the limit: a file of 16384 bytes passes, while a longer one fills all
        // 16385 and is refused without being read further.
        text.assign(longestFile + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
        // A file shorter than the buffer sets both the fail and the end flag, which is the normal
        // case; failing without reaching the end means that opening or reading went wrong.
        if (!in && !in.eof())
            why = "cannot be read";
        else if (text.size() > longestFile)
            why = "is too large to be ours";
        else if (text.find('\0') != std::string::npos)
            why = "is damaged (it is not text)";
    }
    Settings read;
    if (why.empty() && !parse(text, read, why)) why = "is damaged (" + why + ")";
    if (!why.empty()) {
        std::cout << "Settings: " << path << " " << why
                  << ": every setting is as it was first, the next change replaces the file" << std::endl;
        return;
    }
    // The scratch object has no folder, and moving it in without this line would turn later saves
    // into session-only ones.
    read.folder = folder;
    *this = std::move(read);
}

std::string Settings::save() const {
    const std::string path = filePath();
    if (path.empty()) return {};
    std::string failure = replacePlayerFile(folder, path, format(*this));
    if (!failure.empty())
        std::cout << "Settings: cannot save " << path << " (" << failure
                  << "): the settings are kept for this session only" << std::endl;
    return failure;
}

}  // namespace Brinmoor
