// What the page's tests may ask of the game's leaderboard: send a run, read
// a level's top list and world best, and what is known of them, and what the
// screens show of it, as one line of JSON each. Built into the browser game
// only.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "BrinmoorApp.h"
#include "core/Leaderboard.h"
#include "platform/ofAppRunner.h"
#include "screens/Game.h"
#include "screens/GameplayScreen.h"
#include "screens/LevelSelectScreen.h"

using Brinmoor::Leaderboard;

namespace {

Leaderboard* board() {
    auto* app = dynamic_cast<BrinmoorApp*>(ofGetAppPtr());
    return app != nullptr ? &app->game.leaderboard : nullptr;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void brinmoorLeaderboardSend(const char* level, const char* run) {
    if (Leaderboard* b = board()) b->send(level, run);
}

extern "C" EMSCRIPTEN_KEEPALIVE void brinmoorLeaderboardRead(const char* level) {
    if (Leaderboard* b = board()) {
        b->readTop(level, false);
        b->fetchWorldBest(level);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* brinmoorLeaderboardState(const char* level) {
    static std::string text;
    nlohmann::json state = nlohmann::json::object();
    if (const Leaderboard* b = board()) {
        const Leaderboard::Top& top = b->top(level, false);
        nlohmann::json names = nlohmann::json::array();
        for (const Brinmoor::LeaderboardEntry& entry : top.entries) names.push_back(entry.name);
        const std::string* best = b->worldBestRun(level);
        state = {{"enabled", b->enabled()},
                 {"requests", b->requestsMade()},
                 {"inFlight", b->inFlight()},
                 {"unsent", b->unsent()},
                 {"rank", b->rankLine(level)},
                 {"top", static_cast<int>(top.state)},
                 {"names", names},
                 {"bestRun", best != nullptr ? *best : ""}};
    }
    text = state.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}

// The leaderboard as the screens show it: the level-complete panel's row
// (offered, or the line in its place), the level select's world column
// (its lists, the race and its line), and the level in play's world ghost.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brinmoorRaceState() {
    static std::string text;
    auto* app = dynamic_cast<BrinmoorApp*>(ofGetAppPtr());
    nlohmann::json state = nlohmann::json::object();
    if (app != nullptr) {
        const Brinmoor::Game& game = app->game;
        const Brinmoor::LevelSelectScreen& levels = game.menu.levels;
        const Brinmoor::GameplayScreen& level =
            levels.gameplay.manager != nullptr ? levels.gameplay : game.menu.gameplay;
        const Brinmoor::LevelCompleteScreen& panel = level.levelCompleteScreen;
        state = {{"panel",
                  {{"row", panel.boardRow}, {"offered", panel.offer.offered}, {"line", panel.offer.line}}},
                 {"levels",
                  {{"column", levels.worldColumn},
                   {"selected", levels.selected},
                   {"byScore", levels.world.byScore},
                   {"byTime", levels.world.byTime},
                   {"line", levels.world.line},
                   {"race", game.raceWorldBest},
                   {"raceLine", levels.raceLine()}}},
                 {"ghost",
                  {{"world", level.worldGhost.hasPath()},
                   {"shown", level.showWorldGhost},
                   {"own", level.ghost.hasPath()},
                   {"playFrames", level.playFrames}}}};
    }
    text = state.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return text.c_str();
}
