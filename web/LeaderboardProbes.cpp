// What the page's tests may ask of the game's leaderboard: send a run, read
// a level's top list and world best, and what is known of them, as one line
// of JSON. Built into the browser game only.

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "BrinmoorApp.h"
#include "core/Leaderboard.h"
#include "platform/ofAppRunner.h"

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
