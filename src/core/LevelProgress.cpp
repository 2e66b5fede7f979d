#include "core/LevelProgress.h"

#include <iostream>

#include "core/BestScores.h"
#include "core/PlayerFile.h"

namespace Brinmoor {

namespace {
// Far more than the journey's levels; a larger file is not one of ours.
constexpr std::size_t longestFile = std::size_t{64} * 1024;

// Titles are plain folder names; a line with anything else in it means the
// file was damaged.
bool isPlainTitle(const std::string& line) {
    if (line.empty() || line.size() > 255 || line == "." || line == "..") return false;
    for (const char c : line)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

std::string LevelProgress::filePath() const {
    const std::string& folder = scores.folderPath();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

void LevelProgress::reset() {
    read = false;
    readFrom.clear();
    finished.clear();
    hints.reset();
}

// Read once per folder: a folder given later (or taken away) starts afresh.
void LevelProgress::readIfNeeded() {
    if (read && readFrom == scores.folderPath()) return;
    finished.clear();
    read = true;
    readFrom = scores.folderPath();
    const std::string path = filePath();
    if (path.empty()) return;
    static constexpr PlayerLinesWords words{
        "Progress", "no level counts as finished yet",
        "no level counts as finished, the next finished level replaces it", false};
    std::set<std::string> titles;
    const bool usable = readPlayerLines(path, longestFile, words, [&](const std::string& line) {
        titles.insert(line);
        return isPlainTitle(line);
    });
    if (usable) finished = std::move(titles);
}

bool LevelProgress::isFinished(const std::string& level) {
    readIfNeeded();
    return finished.count(level) != 0;
}

void LevelProgress::markFinished(const std::string& level) {
    readIfNeeded();
    if (!isPlainTitle(level) || !finished.insert(level).second) return;
    if (filePath().empty()) return;
    const std::string failure = save();
    if (!failure.empty())
        std::cout << "Progress: cannot save " << filePath() << " (" << failure
                  << "): the level counts as finished for this session only" << std::endl;
}

// As a best score is kept: replaced whole, so a failure leaves the old
// progress as it was.
std::string LevelProgress::save() const {
    std::string text;
    for (const std::string& title : finished) text += title + "\n";
    return replacePlayerFile(scores.folderPath(), filePath(), text);
}

}  // namespace Brinmoor
