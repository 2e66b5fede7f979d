/*
 * Keeps the recorded runs that ghosts are replayed from, and the player's choice of ghost, in
 * memory with a file behind each. Lookups, saves and the ghost choice first call followFolder, so
 * nothing read from one scores folder is served for another. Reads go through readText, which
 * bounds the size, and runs then through readRun, which parses them. Writes change memory first
 * and the disk second, so a failed save costs only what would outlast the session.
 */
#include "core/BestRuns.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "core/BestScores.h"
#include "core/PlayerFile.h"

namespace Brinmoor {

namespace {
constexpr const char* scoreSuffix = ".best";
constexpr const char* runSuffix = ".run";
constexpr const char* fastestSuffix = ".fastest.run";

// The newline is part of each word, since ghostChoice compares the whole file with this text:
// "hidden" without its line end is not recognised.
const char* choiceText(BestRuns::GhostChoice choice) {
    switch (choice) {
        case BestRuns::GhostChoice::bestTime:
            return "fastest\n";
        case BestRuns::GhostChoice::hidden:
            return "hidden\n";
        case BestRuns::GhostChoice::bestScore:
            break;
    }
    return "shown\n";
}

// The file's text, or nothing with `why` set. A folder or a device in the
// file's place is refused before it is opened.
std::optional<std::string> readText(const std::string& path, std::size_t longest, std::string& why) {
    std::error_code error;
    const auto kind = std::filesystem::status(path, error).type();
    if (kind == std::filesystem::file_type::not_found) {
        // An empty reason tells the callers that the file is merely absent, which they pass over
        // without a message.
        why.clear();
        return std::nullopt;
    }
    if (kind != std::filesystem::file_type::regular) {
        why = "not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = "cannot be opened";
        return std::nullopt;
    }
    // One byte more than allowed is asked for, to tell a full file from an oversized one: with a
    // limit of 16, a 17-byte file fills the buffer and is refused, while 16 bytes pass.
    std::string text(longest + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Reaching the end early sets the fail bit as well, so only bad() marks a real read error
    // here.
    if (in.bad()) {
        why = "cannot be read";
        return std::nullopt;
    }
    if (text.size() > longest) {
        why = "too large";
        return std::nullopt;
    }
    return text;
}
}  // namespace

std::unique_ptr<Script> BestRuns::readRun(const std::string& text, std::string& why) {
    auto run = std::make_unique<Script>();
    ScriptError error;
    if (!InputScript::parse(text, *run, error)) {
        why = "line " + std::to_string(error.line) + ": " + error.message;
        return nullptr;
    }
    if (run->level.empty() || run->digest.empty()) {
        why = "it names no level or no digest, so it is not a recorded run";
        return nullptr;
    }
    return run;
}

// The runs are copied deeply, so neither object can change or free the other's. Null entries are
// copied too: they record that a file gave no run.
BestRuns::BestRuns(const BestRuns& other, const BestScores& theScores)
    : journey(other.journey),
      scores(theScores),
      readFrom(other.readFrom),
      folderKnown(other.folderKnown),
      ghost(other.ghost) {
    for (const auto& [key, run] : other.known)
        known.emplace(key, run ? std::make_unique<Script>(*run) : nullptr);
}

std::string BestRuns::fileFor(const std::string& level, Kind kind) const {
    std::string path = scores.fileFor(level);
    // Without this return, the subtraction below would wrap around for an empty path.
    if (path.empty()) return path;
    // Relies on the score file's name ending in the score suffix: "a.best" loses five characters
    // and becomes "a.run" or "a.fastest.run".
    path.resize(path.size() - std::char_traits<char>::length(scoreSuffix));
    return path + (kind == Kind::bestTime ? fastestSuffix : runSuffix);
}

void BestRuns::reset() {
    journey.reset();
    known.clear();
    ghost.reset();
    folderKnown = false;
    readFrom.clear();
}

// What was read belongs to one folder: a folder given later (or taken away)
// starts afresh.
void BestRuns::followFolder() {
    // The flag is needed because an empty folder path equals the initial readFrom, which would
    // look like a folder already followed.
    if (folderKnown && readFrom == scores.folderPath()) return;
    known.clear();
    ghost.reset();
    folderKnown = true;
    readFrom = scores.folderPath();
}

std::unique_ptr<Script> BestRuns::readFile(const std::string& path) const {
    std::string why;
    const std::optional<std::string> text = readText(path, longestFile, why);
    if (!text) {
        if (!why.empty())
            std::cout << "Best run: " << path << " " << why << ": no ghost for its level" << std::endl;
        return nullptr;
    }
    std::unique_ptr<Script> run = readRun(*text, why);
    if (run == nullptr)
        std::cout << "Best run: " << path << " is damaged (" << why
                  << "): no ghost for its level, the next best run replaces it" << std::endl;
    return run;
}

// The pointer belongs to the map: it dangles once keep replaces that entry, the folder changes or
// reset runs. Null means there is no usable run.
const Script* BestRuns::best(const std::string& level, Kind kind) {
    followFolder();
    const auto key = std::make_pair(level, kind);
    auto it = known.find(key);
    if (it == known.end()) {
        const std::string path = fileFor(level, kind);
        // A failed read is stored as null, so a missing or damaged file is tried, and reported,
        // once rather than at every call.
        it = known.emplace(key, path.empty() ? nullptr : readFile(path)).first;
    }
    return it->second.get();
}

// Replaces the entry without comparing the runs, so the caller decides whether this one is better.
void BestRuns::keep(const std::string& level, const Script& run, Kind kind) {
    followFolder();
    known[std::make_pair(level, kind)] = std::make_unique<Script>(run);
    const std::string path = fileFor(level, kind);
    if (path.empty()) return;
    const std::string failure = replacePlayerFile(scores.folderPath(), path, InputScript::format(run));
    if (!failure.empty())
        std::cout << "Best run: cannot save " << path << " (" << failure
                  << "): the run is kept for this session only" << std::endl;
}

BestRuns::GhostChoice BestRuns::ghostChoice() {
    followFolder();
    if (ghost) return *ghost;
    // Set before any reading, so every early return and every unreadable file leaves a valid
    // choice that later calls reuse.
    ghost = GhostChoice::bestScore;
    const std::string& folder = scores.folderPath();
    if (folder.empty()) return *ghost;
    const std::string path = folder + "/" + ghostFile;
    std::string why;
    const std::optional<std::string> text = readText(path, 16, why);
    bool understood = false;
    for (const GhostChoice choice : {GhostChoice::bestScore, GhostChoice::bestTime, GhostChoice::hidden}) {
        if (text && *text == choiceText(choice)) {
            ghost = choice;
            understood = true;
        }
    }
    if (!understood && (text || !why.empty()))
        std::cout << "Ghost: " << path
                  << R"( does not say "shown", "fastest" or "hidden": the best score's ghost is shown)"
                  << std::endl;
    return *ghost;
}

void BestRuns::setGhostChoice(GhostChoice choice) {
    // Must come before the assignment: a folder change noticed later would clear the new choice.
    followFolder();
    ghost = choice;
    const std::string& folder = scores.folderPath();
    if (folder.empty()) return;
    const std::string path = folder + "/" + ghostFile;
    const std::string failure = replacePlayerFile(folder, path, choiceText(choice));
    if (!failure.empty())
        std::cout << "Ghost: cannot save " << path << " (" << failure
                  << "): the choice is kept for this session only" << std::endl;
}

}  // namespace Brinmoor
