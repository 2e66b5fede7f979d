#include "core/BestScores.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/PlayerFile.h"
#include "platform/ofPlayerStorage.h"

namespace Brinmoor {

namespace {
// A score file holds one decimal number and a newline; anything longer is
// not one of ours.
constexpr std::size_t longestFile = 16;

// Level names come from level files: only letters, digits, '-' and '_'
// reach the file name, so no name can point outside the folder.
std::string fileName(const std::string& level, const char* suffix) {
    std::string name;
    for (const char c : level) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "_";
    return name + suffix;
}

std::optional<int> parseScore(const std::string& text) {
    std::string digits = text;
    if (!digits.empty() && digits.back() == '\n') digits.pop_back();
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::string reason(int error) {
    return std::strerror(error);
}

}  // namespace

std::string defaultBestScoreFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG rules say a relative value is to be ignored.
    if (dataHome != nullptr && dataHome[0] == '/') return std::string(dataHome) + "/brinmoor";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return std::string(home) + "/.local/share/brinmoor";
    return {};
}

void BestScores::useFolder(const std::string& path) {
    reset();
    if (path.empty()) {
        std::cout << "Best scores: no home folder is known, so they are kept for this session only"
                  << std::endl;
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (!ec && !std::filesystem::is_directory(path, ec))
        ec = std::make_error_code(std::errc::not_a_directory);
    if (!ec) ec = ofFolderWriteError(path);
    if (ec) {
        std::cout << "Best scores: cannot use the folder " << path << " (" << ec.message()
                  << "), so they are kept for this session only" << std::endl;
        return;
    }
    folder = path;
}

void BestScores::reset() {
    folder.clear();
    for (Kind* kind : {&scores, &times, &medals}) kind->known.clear();
}

std::string BestScores::fileIn(const Kind& kind, const std::string& level) const {
    if (folder.empty()) return {};
    return folder + "/" + fileName(level, kind.suffix);
}

std::string BestScores::fileFor(const std::string& level) const {
    return fileIn(scores, level);
}

std::string BestScores::timeFileFor(const std::string& level) const {
    return fileIn(times, level);
}

std::optional<int> BestScores::best(const std::string& level) {
    return bestOf(scores, level);
}

bool BestScores::record(const std::string& level, int score) {
    return recordIn(scores, level, score);
}

std::optional<int> BestScores::bestTime(const std::string& level) {
    return bestOf(times, level);
}

bool BestScores::recordTime(const std::string& level, int frames) {
    return recordIn(times, level, frames);
}

std::optional<int> BestScores::bestMedal(const std::string& level) {
    return bestOf(medals, level);
}

bool BestScores::recordMedal(const std::string& level, int rank) {
    return recordIn(medals, level, rank);
}

std::optional<int> BestScores::bestOf(Kind& kind, const std::string& level) {
    auto it = kind.known.find(level);
    if (it == kind.known.end())
        it = kind.known.emplace(level, folder.empty() ? std::nullopt : readFile(kind, fileIn(kind, level)))
                 .first;
    return it->second;
}

bool BestScores::recordIn(Kind& kind, const std::string& level, int value) {
    const auto better = [&kind](int a, int b) { return kind.higherIsBetter ? a > b : a < b; };
    std::optional<int> previous = bestOf(kind, level);
    if (previous && !better(value, *previous)) return false;
    if (folder.empty()) {
        kind.known[level] = value;
        return true;
    }
    // Another game may have saved a better best since this one read the
    // file: look again, under the lock, just before replacing it.
    const std::string path = fileIn(kind, level);
    // Held on the folder while this game reads the best and replaces it, so
    // two games that finish together take turns. Advisory only: the unique
    // temporary file and the re-read keep the file whole and the best from
    // falling even without it.
    const ofFolderLock lock(folder);
    const std::optional<int> onDisk = readFile(kind, path, false);
    if (onDisk && (!previous || better(*onDisk, *previous))) previous = onDisk;
    if (previous && !better(value, *previous)) {
        kind.known[level] = previous;
        return false;
    }
    kind.known[level] = value;
    writeFile(kind, path, value);
    return true;
}

std::optional<int> BestScores::readFile(const Kind& kind, const std::string& path, bool sayWhy) const {
    const char* const none = kind.none;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        if (!sayWhy) return std::nullopt;
        if (errno == ENOENT) {
            if (kind.sayMissing)
                std::cout << kind.label << ": " << path << " does not exist yet: " << none << std::endl;
        } else {
            std::cout << kind.label << ": cannot read " << path << " (" << reason(errno) << "): " << none
                      << std::endl;
        }
        return std::nullopt;
    }
    char buffer[longestFile + 1];
    const std::size_t n = std::fread(buffer, 1, sizeof buffer, file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed) {
        if (sayWhy)
            std::cout << kind.label << ": cannot read " << path << " (" << reason(error) << "): " << none
                      << std::endl;
        return std::nullopt;
    }
    const std::optional<int> value = n > longestFile ? std::nullopt : parseScore(std::string(buffer, n));
    if (!value && sayWhy)
        std::cout << kind.label << ": " << path << " does not hold " << kind.holds << ": " << none
                  << ", the next one replaces it" << std::endl;
    return value;
}

// Replaced whole, so the old best survives any failure before the rename.
bool BestScores::writeFile(const Kind& kind, const std::string& path, int value) const {
    const std::string failure = replacePlayerFile(folder, path, std::to_string(value) + "\n");
    if (failure.empty()) return true;
    std::cout << kind.label << ": cannot save " << path << " (" << failure
              << "): the new best is kept for this session only" << std::endl;
    return false;
}

}  // namespace Brinmoor
