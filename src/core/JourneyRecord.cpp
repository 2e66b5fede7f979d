/*
 * Keeps the fastest journey in memory and mirrors it to the folder of the best scores. The queries
 * and record all go through readIfNeeded first, which loads the splits once for each folder and
 * then answers from memory. The runs are loaded later, when bestRuns first wants them, so splits
 * can be filled while runs is still empty. Empty splits mean there is no best journey, whether the
 * file was absent, damaged or never written.
 */
#include "core/JourneyRecord.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/PlayerFile.h"

namespace Brinmoor {

namespace {
// Five lines of frame counts; anything longer is not ours.
constexpr std::size_t longestSplits = 256;

// The file's text; nothing when it cannot be opened, or is larger than
// `longest` (then `tooLarge` is set).
std::optional<std::string> readWhole(const std::string& path, std::size_t longest, bool& tooLarge) {
    tooLarge = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // One byte more than allowed is asked for, so a file of exactly `longest` bytes passes and a
    // larger one shows itself without being read whole. With 256 allowed, a read that yields 257
    // bytes is too large.
    std::string text(longest + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > longest) {
        tooLarge = true;
        return std::nullopt;
    }
    return text;
}
}  // namespace

// Stops at the first bad line and drops the splits already found, so a caller gets the whole list
// or nothing. `why` is written only when the result is empty.
std::vector<int> JourneyRecord::parseSplits(const std::string& text, std::string& why) {
    std::vector<int> found;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Ten digits at most keeps std::stoll from throwing on overflow. Signs, spaces and a
        // carriage return are refused too, since only digits pass.
        if (line.empty() || line.size() > 10 || line.find_first_not_of("0123456789") != std::string::npos) {
            why = "line " + std::to_string(found.size() + 1) + " is not a frame count";
            return {};
        }
        const long long value = std::stoll(line);
        if (value <= 0 || value > 1000000000 || (!found.empty() && value <= found.back())) {
            why = "line " + std::to_string(found.size() + 1) + " does not go on from the one before";
            return {};
        }
        found.push_back(static_cast<int>(value));
    }
    if (found.empty()) why = "it holds no split";
    return found;
}

std::string JourneyRecord::runFile(const BestScores& scores, std::size_t index) const {
    return scores.folderPath() + "/journey-" + std::to_string(index + 1) + ".run";
}

void JourneyRecord::reset() {
    read = false;
    readFrom.clear();
    splits.clear();
    runs.clear();
}

void JourneyRecord::readIfNeeded(const BestScores& scores) {
    // The folder is part of the cache key: when the scores move to another folder, everything held
    // in memory is dropped and read anew.
    if (read && readFrom == scores.folderPath()) return;
    reset();
    // Set before the file is tried, so a missing or damaged one is looked for, and reported, once
    // rather than at each query.
    read = true;
    readFrom = scores.folderPath();
    if (readFrom.empty()) return;
    const std::string path = readFrom + "/" + fileName;
    bool tooLarge = false;
    const std::optional<std::string> text = readWhole(path, longestSplits, tooLarge);
    // A file that cannot be opened is the ordinary case of no journey yet and stays silent; one
    // that is too large goes on to the message.
    if (!text && !tooLarge) return;
    std::string why = "too large";
    if (text) splits = parseSplits(*text, why);
    if (splits.empty())
        std::cout << "Best journey: " << path << " is damaged (" << why
                  << "): no best journey, the next journey replaces it" << std::endl;
}

std::vector<int> JourneyRecord::bestSplits(const BestScores& scores) {
    readIfNeeded(scores);
    return splits;
}

std::optional<int> JourneyRecord::bestTime(const BestScores& scores) {
    readIfNeeded(scores);
    if (splits.empty()) return std::nullopt;
    return splits.back();
}

bool JourneyRecord::record(const BestScores& scores, const std::vector<int>& newSplits,
                           const std::vector<Script>& newRuns) {
    readIfNeeded(scores);
    // Only the last split, the total time, is compared. A tie keeps the older journey.
    if (newSplits.empty() || (!splits.empty() && newSplits.back() >= splits.back())) return false;
    splits = newSplits;
    runs = newRuns;
    const std::string& folder = scores.folderPath();
    // Without a folder the journey lives in memory alone, yet it still counts as the new best.
    if (folder.empty()) return true;
    // The runs first: a journey whose splits were saved has its runs.
    for (std::size_t i = 0; i < newRuns.size(); ++i) {
        const std::string failure =
            replacePlayerFile(folder, runFile(scores, i), InputScript::format(newRuns[i]));
        if (!failure.empty())
            std::cout << "Best journey: cannot save " << runFile(scores, i) << " (" << failure
                      << "): the journey is kept for this session only" << std::endl;
    }
    std::string text;
    for (const int split : newSplits) text += std::to_string(split) + "\n";
    const std::string path = folder + "/" + fileName;
    const std::string failure = replacePlayerFile(folder, path, text);
    if (!failure.empty())
        std::cout << "Best journey: cannot save " << path << " (" << failure
                  << "): the journey is kept for this session only" << std::endl;
    return true;
}

std::vector<Script> JourneyRecord::bestRuns(const BestScores& scores) {
    readIfNeeded(scores);
    if (splits.empty()) return {};
    // After record or an earlier successful load there is one run for each split, so the files are
    // not read again.
    if (runs.size() == splits.size()) return runs;
    std::vector<Script> found;
    for (std::size_t i = 0; i < splits.size(); ++i) {
        bool tooLarge = false;
        const std::optional<std::string> text =
            readWhole(runFile(scores, i), BestRuns::longestFile, tooLarge);
        std::string why = text ? "" : tooLarge ? "too large" : "missing";
        std::unique_ptr<Script> run = text ? BestRuns::readRun(*text, why) : nullptr;
        if (run == nullptr) {
            std::cout << "Best journey: " << runFile(scores, i) << " cannot be read (" << why
                      << "): the journey cannot be watched" << std::endl;
            return {};
        }
        found.push_back(*run);
    }
    // Stored only once every run was read, so a failure halfway leaves no partial list behind.
    runs = found;
    return runs;
}

}  // namespace Brinmoor
