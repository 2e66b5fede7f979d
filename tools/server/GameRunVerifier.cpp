#include <algorithm>
#include <exception>
#include <initializer_list>
#include <iostream>

#include "RunVerifier.h"
#include "SimApp.h"
#include "core/BestRuns.h"
#include "core/Digest.h"
#include "core/GameVersion.h"
#include "level/Journey.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofUtils.h"
#include "screens/GameplayScreen.h"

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
    // A slowed run plays the same frames, so only its header tells it; the
    // game keeps such runs apart from the player's own bests, and the boards
    // keep them off.
    if (!run.assisted.empty())
        return refuse(verdict, Verdict::Outcome::assisted,
                      "the run was played slowed down (" + run.assisted +
                          " %), and the boards rank only runs at full speed");
    if (!run.events.empty() && run.events.back().frame > limits.maxFrames)
        return refuse(verdict, Verdict::Outcome::tooLong,
                      "the run is longer than " + std::to_string(limits.maxFrames) + " frames");
    return true;
}

GameRunVerifier::GameRunVerifier(std::vector<KnownLevel> levels, VerifyLimits limits)
    : known(std::move(levels)), limits(limits), window(std::make_unique<ofAppHeadlessWindow>()) {
    ofSetupOpenGL(window.get(), 960, 640, OF_WINDOW);
}

struct GameRunVerifier::Trunk {
    std::unique_ptr<Sim::SimApp> game;
    std::map<int, std::unique_ptr<Sim::SimApp>> snapshots;  // by frame
};

GameRunVerifier::~GameRunVerifier() = default;

Verdict GameRunVerifier::verify(const std::string& text) {
    Verdict verdict;
    Script run;
    const KnownLevel* level = nullptr;
    if (!admit(text, known, limits, run, level, verdict)) return verdict;
    return play(run, *level);
}

// The hints a run names as banners, as a line of its header.
std::string bannersOf(const Script& run) {
    std::string line;
    for (int hint : run.banners) line += " " + std::to_string(hint);
    return line;
}

Sim::SimApp& GameRunVerifier::startOf(const KnownLevel& level, const Script& run) {
    // A level opens as the run says, and shows as banners the hints the run
    // says the player had seen: every other hint stops the level.
    std::unique_ptr<Sim::SimApp>& start = starts[level.file + "\n" + run.opening + "\n" + bannersOf(run)];
    if (start == nullptr) {
        if (starts.size() > maxStarts) {
            // A trunk copies its start: both go together.
            starts.clear();
            trunks.clear();
            return startOf(level, run);
        }
        start = std::make_unique<Sim::SimApp>();
        start->level = level.file;
        start->opening = run.opening;
        start->banners = run.banners;
        start->setup();
    }
    return *start;
}

std::unique_ptr<Sim::SimApp> GameRunVerifier::gameFor(const Script& run, const KnownLevel& level, int stop) {
    const std::vector<InputEvent>& events = run.events;
    auto fresh = [&] {
        auto game = std::make_unique<Sim::SimApp>(startOf(level, run));
        for (const InputEvent& event : events) game->schedule(event);
        return game;
    };
    if (!limits.fromSnapshots) return fresh();
    // The run's inputs of its first frame (the key that chose the level,
    // going up), and the frame before its next input.
    std::size_t group = 0;
    while (group < events.size() && events[group].frame == 1) ++group;
    const int before = group < events.size() ? events[group].frame - 1 : lastSnapshot;
    // Never past the frame where the check stops.
    const int at = std::min({before, lastSnapshot, stop}) / snapshotEvery * snapshotEvery;
    if (at == 0) return fresh();

    std::string key = level.file + "\n" + run.opening + "\n" + bannersOf(run) + "\n";
    for (std::size_t i = 0; i < group; ++i) key += InputScript::format(events[i]) + "\n";
    std::unique_ptr<Trunk>& trunk = trunks[key];
    if (trunk == nullptr) {
        // Each trunk holds a few games: an unbounded mix of first inputs must
        // not grow the memory without end.
        if (trunks.size() > maxTrunks) {
            trunks.clear();
            return gameFor(run, level, stop);
        }
        trunk = std::make_unique<Trunk>();
        trunk->game = std::make_unique<Sim::SimApp>(startOf(level, run));
        for (std::size_t i = 0; i < group; ++i) trunk->game->schedule(events[i]);
    }
    // The trunk goes forward only: a copy kept where this run needs one, or
    // the latest kept before it.
    // A trunk that reached the level's end with no input goes no further:
    // a copy past that would not be where a run stands.
    Sim::SimApp& played = *trunk->game;
    if (at >= played.frameNumber && trunk->snapshots.size() < maxSnapshots) {
        while (played.frameNumber < at && (played.reached & Sim::LevelCompleted) == 0)
            played.runFrameUnseen();
        if (played.frameNumber == at && (played.reached & Sim::LevelCompleted) == 0)
            trunk->snapshots[at] = std::make_unique<Sim::SimApp>(played);
    }
    auto kept = trunk->snapshots.upper_bound(at);
    if (kept == trunk->snapshots.begin()) return fresh();
    --kept;
    auto game = std::make_unique<Sim::SimApp>(*kept->second);
    for (std::size_t i = group; i < events.size(); ++i) game->schedule(events[i]);
    return game;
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
    const int lastEvent = run.events.empty() ? 0 : run.events.back().frame;
    const int stop = std::min(limits.maxFrames, lastEvent + limits.settleFrames);
    const std::unique_ptr<Sim::SimApp> game = gameFor(run, level, stop);
    Sim::SimApp& app = *game;
    const auto start = std::chrono::steady_clock::now();
    int frame = app.frameNumber;
    for (; frame < stop && (app.reached & Sim::LevelCompleted) == 0; ++frame) {
        // Drawing never changes the game: a check skips it.
        app.runFrameUnseen();
        if ((frame & 63) == 63 && std::chrono::steady_clock::now() - start > limits.maxTime) break;
    }
    verdict.runFrames = frame;
    GameplayScreen* played = app.gameplay();
    if ((app.reached & Sim::LevelCompleted) != 0 && played != nullptr) {
        verdict.outcome = Verdict::Outcome::finished;
        verdict.score = played->levelCompleteScreen.score;
        verdict.frames = played->playFrames;
        verdict.run = InputScript::format(played->levelCompleteScreen.run);
    } else if (frame < stop) {
        refuse(verdict, Verdict::Outcome::timedOut,
               "the run could not be checked within " + std::to_string(limits.maxTime.count()) + " ms");
    } else {
        refuse(verdict, Verdict::Outcome::unfinished, "the run does not reach the level's end");
    }
    return verdict;
}

}  // namespace Brinmoor::Server
