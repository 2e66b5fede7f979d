#include <algorithm>
#include <exception>
#include <iostream>

#include "RunVerifier.h"
#include "SimApp.h"
#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/Digest.h"
#include "core/GameVersion.h"
#include "core/LevelProgress.h"
#include "level/Journey.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"
#include "screens/MenuScreen.h"

namespace Brinmoor::Server {

namespace {

bool refuse(Verdict& verdict, Verdict::Outcome outcome, std::string why) {
    verdict.outcome = outcome;
    verdict.why = std::move(why);
    return false;
}

std::string levelPath(const std::string& file) {
    return ofToDataPath("Levels//" + file);
}

}  // namespace

std::vector<KnownLevel> journeyBoard() {
    std::vector<KnownLevel> levels;
    for (const JourneyLevel& level : journeyLevels()) {
        KnownLevel known{level.file, journeyTitle(level), fileDigest(levelPath(level.file))};
        if (known.title.empty() || known.digest.empty()) {
            std::cerr << "brinmoor-server: " << levelPath(level.file)
                      << " cannot be read: that level has no leaderboard" << std::endl;
            continue;
        }
        levels.push_back(std::move(known));
    }
    return levels;
}

bool admit(const std::string& text, const std::vector<KnownLevel>& levels, const VerifyLimits& limits,
           Script& run, const KnownLevel*& level, Verdict& verdict) {
    std::string why;
    std::unique_ptr<Script> parsed = BestRuns::readRun(text, why);
    if (parsed == nullptr)
        return refuse(verdict, Verdict::Outcome::notARun, "not a recorded run (" + why + ")");
    run = std::move(*parsed);
    // The header names the level by its file or its title; either is looked
    // up among the server's own levels and nowhere else.
    const auto found = std::find_if(levels.begin(), levels.end(), [&](const KnownLevel& known) {
        return known.file == run.level || known.title == run.level;
    });
    if (found == levels.end())
        return refuse(verdict, Verdict::Outcome::unknownLevel, "this server keeps no board for that level");
    level = &*found;
    verdict.level = found->title;
    verdict.digest = found->digest;
    if (run.digest != found->digest)
        return refuse(verdict, Verdict::Outcome::otherVersion,
                      "the run was recorded on another version of " + found->file + " (this server has " +
                          found->digest + ")");
    if (run.version != gameVersion())
        return refuse(verdict, Verdict::Outcome::otherVersion,
                      "the run was recorded by another version of the game (this server checks runs of " +
                          std::string(gameVersion()) + ")");
    if (!run.events.empty() && run.events.back().frame > limits.maxFrames)
        return refuse(verdict, Verdict::Outcome::tooLong,
                      "the run is longer than " + std::to_string(limits.maxFrames) + " frames");
    return true;
}

GameRunVerifier::GameRunVerifier(std::vector<KnownLevel> levels, VerifyLimits limits)
    : known(std::move(levels)), limits(limits) {}

Verdict GameRunVerifier::verify(const std::string& text) {
    Verdict verdict;
    Script run;
    const KnownLevel* level = nullptr;
    if (!admit(text, known, limits, run, level, verdict)) return verdict;
    return play(run, *level);
}

Verdict GameRunVerifier::play(const Script& run, const KnownLevel& level) {
    Verdict verdict;
    verdict.level = level.title;
    verdict.digest = level.digest;
    const std::lock_guard<std::mutex> lock(gameInUse);
    // The file on disk is the one the board was opened for, or the replay
    // would be of another level.
    if (fileDigest(levelPath(level.file)) != level.digest) {
        refuse(verdict, Verdict::Outcome::otherVersion,
               "the server's copy of " + level.file + " has changed since it started");
        return verdict;
    }
    // Every check starts as a new game with no player records; being
    // session-only, they never reach a disk.
    bestScores.reset();
    bestRuns.reset();
    levelProgress.reset();

    ofAppHeadlessWindow window;
    ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    Sim::SimApp app(run.events);
    // The menu outlives the check: whatever happens in it, the next check
    // finds the menu as a new game has it.
    struct MenuReset {
        Sim::SimApp& app;
        ~MenuReset() {
            app.screenManager.clearAll();
            mainMenu = MenuScreen();
        }
    } menuReset{app};
    app.level = level.file;
    app.opening = run.opening;
    const int lastEvent = run.events.empty() ? 0 : run.events.back().frame;
    const int stop = std::min(limits.maxFrames, lastEvent + limits.settleFrames);
    const auto start = std::chrono::steady_clock::now();
    window.begin(&app);
    int frame = 0;
    for (; frame < stop && (app.reached & Sim::LevelCompleted) == 0; ++frame) {
        window.runFrame();
        if ((frame & 63) == 63 && std::chrono::steady_clock::now() - start > limits.maxTime) break;
    }
    verdict.runFrames = frame;
    GameplayScreen* game = app.gameplay();
    if ((app.reached & Sim::LevelCompleted) != 0 && game != nullptr) {
        const Script recorded = game->levelCompleteScreen.run;
        verdict.outcome = Verdict::Outcome::finished;
        verdict.score = game->levelCompleteScreen.score;
        verdict.frames = game->playFrames;
        verdict.run = InputScript::format(recorded);
    } else if (frame < stop) {
        refuse(verdict, Verdict::Outcome::timedOut,
               "the run could not be checked within " + std::to_string(limits.maxTime.count()) + " ms");
    } else {
        refuse(verdict, Verdict::Outcome::unfinished, "the run does not reach the level's end");
    }
    return verdict;
}

}  // namespace Brinmoor::Server
