/*
 * Answers whether a hint was seen from one of two sources: a script's set of numbers, or a set of
 * title and number pairs read from the player's file when first needed. Marking a new hint adds it
 * to the set in memory and then writes the whole set out again.
 */
#include "core/SeenHints.h"

#include <iostream>

#include "core/BestScores.h"
#include "core/PlayerFile.h"

namespace Brinmoor {

namespace {
// Far more than the journey's hints; a larger file is not one of ours.
constexpr std::size_t longestFile = std::size_t{64} * 1024;
// Tied to the three digits `readLine` takes: a larger number would be saved but not read back.
constexpr int mostHints = 999;

// Titles are plain folder names, as the progress keeps them.
bool isPlainTitle(const std::string& title) {
    if (title.empty() || title.size() > 255 || title == "." || title == "..") return false;
    // The cast matters where char is signed: bytes of a UTF-8 title would be negative and count as
    // control characters. Refusing those also keeps a line break out of the file.
    for (const char c : title)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// "NUMBER TITLE": digits, one space, the title.
bool readLine(const std::string& line, std::pair<std::string, int>& hint) {
    std::size_t digits = 0;
    int number = 0;
    while (digits < line.size() && digits < 3 && line[digits] >= '0' && line[digits] <= '9')
        number = number * 10 + (line[digits++] - '0');
    // "12 Ice" gives 12 and "Ice"; "1234 Ice" fails, as a digit stands where the space belongs,
    // and so does "012 Ice". The length is tested before `line[digits]` is read.
    if (digits == 0 || number < 1 || line[0] == '0' || digits >= line.size() || line[digits] != ' ')
        return false;
    hint = {line.substr(digits + 1), number};
    return isPlainTitle(hint.first);
}
}  // namespace

std::string SeenHints::filePath() const {
    const std::string& folder = scores.folderPath();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

void SeenHints::reset() {
    read = false;
    readFrom.clear();
    seen.clear();
    scripted = false;
    scriptBanners.clear();
}

void SeenHints::followScript(const std::vector<int>& banners) {
    scripted = true;
    scriptBanners = std::set<int>(banners.begin(), banners.end());
}

// Read once per folder: a folder given later (or taken away) starts afresh.
void SeenHints::readIfNeeded() {
    // Without a folder both sides stay empty and match, so hints marked in the session are kept.
    if (read && readFrom == scores.folderPath()) return;
    seen.clear();
    read = true;
    readFrom = scores.folderPath();
    const std::string path = filePath();
    if (path.empty()) return;
    static constexpr PlayerLinesWords words{"Hints", "every hint shows in full again",
                                            "every hint shows in full again, the next one seen replaces it",
                                            true};
    // Filled apart from `seen`, so nothing from a file found unusable gets in.
    std::set<std::pair<std::string, int>> hints;
    const bool usable = readPlayerLines(path, longestFile, words, [&](const std::string& line) {
        std::pair<std::string, int> hint;
        if (!readLine(line, hint)) return false;
        hints.insert(hint);
        return true;
    });
    if (usable) seen = std::move(hints);
}

bool SeenHints::isSeen(const std::string& level, int hint) {
    // Answered before any reading, so the player's file is not touched and the level plays no
    // part.
    if (scripted) return scriptBanners.count(hint) != 0;
    readIfNeeded();
    return seen.count({level, hint}) != 0;
}

void SeenHints::markSeen(const std::string& level, int hint) {
    if (scripted || hint < 1 || hint > mostHints || !isPlainTitle(level)) return;
    readIfNeeded();
    // A hint already in the set causes no second write.
    if (!seen.insert({level, hint}).second || filePath().empty()) return;
    const std::string failure = save();
    if (!failure.empty())
        std::cout << "Hints: cannot save " << filePath() << " (" << failure
                  << "): the hint counts as seen for this session only" << std::endl;
}

std::string SeenHints::save() const {
    std::string text;
    for (const auto& hint : seen) text += std::to_string(hint.second) + " " + hint.first + "\n";
    return replacePlayerFile(scores.folderPath(), filePath(), text);
}

}  // namespace Brinmoor
