#include "core/LevelProgress.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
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
    // A folder or a device in the file's place opens but reads as empty.
    std::error_code error;
    const auto kind = std::filesystem::status(path, error).type();
    if (kind != std::filesystem::file_type::not_found && kind != std::filesystem::file_type::regular) {
        std::cout << "Progress: " << path << " cannot be read (not a file): no level counts as finished yet"
                  << std::endl;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cout << "Progress: " << path << " cannot be read (" << std::strerror(errno)
                  << "): no level counts as finished yet" << std::endl;
        return;
    }
    std::string text(longestFile + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    std::set<std::string> titles;
    bool damaged = text.size() > longestFile || (!text.empty() && text.back() != '\n');
    std::size_t start = 0;
    while (!damaged && start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        if (!isPlainTitle(line)) damaged = true;
        titles.insert(line);
        start = end + 1;
    }
    if (damaged) {
        std::cout << "Progress: " << path
                  << " is damaged: no level counts as finished, the next finished level replaces it"
                  << std::endl;
        return;
    }
    finished = std::move(titles);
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
