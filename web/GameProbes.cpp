// What the page's tests may read of the running game, as one line of JSON:
// the screen stack from the bottom, whether the intro is still running, and
// the camera, the snowflake's box, body and score (of the run being watched,
// when one is), the level's title and the title menu's best and progress
// lines. Built into the browser game only.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "BrinmoorApp.h"
#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "platform/ofAppRunner.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/OptionsScreen.h"
#include "screens/PauseScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

using namespace Brinmoor;

namespace {

// The page's one game: the running app's.
Game* runningGame() {
    auto* app = dynamic_cast<BrinmoorApp*>(ofGetAppPtr());
    return app != nullptr ? &app->game : nullptr;
}

std::string screenName(const Game& game, GameScreen* s) {
    if (s == &game.menu) return "menu";
    if (s == &game.menu.levels) return "levels";
    if (s == &game.menu.gameplay || s == &game.menu.levels.gameplay) return "gameplay";
    if (s == &game.replay.level) return "watched";
    if (dynamic_cast<LevelCompleteScreen*>(s)) return "level complete";
    if (dynamic_cast<PauseScreen*>(s)) return "pause";
    if (s == &game.menu.options) return "options";
    return "other";
}

std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.17g", v);
    return text;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* brinmoorState() {
    static std::string json;
    json = "{\"screens\":[";
    const Game* game = runningGame();
    if (game == nullptr) {
        json += "]}";
        return json.c_str();
    }
    bool first = true;
    for (GameScreen* s : game->screenManager.screens) {
        json += (first ? "\"" : ",\"") + screenName(*game, s) + "\"";
        first = false;
    }
    // A run being watched plays on a level of its own.
    const GameplayScreen& level = game->replay.isWatching()            ? game->replay.level
                                  : game->menu.levels.gameplay.manager ? game->menu.levels.gameplay
                                                                       : game->menu.gameplay;
    const LevelWorld& world = level.world;
    json += "],\"intro\":";
    json += world.introRunning ? "true" : "false";
    if (const RigidBody* body = world.snowflake.body) {
        json += ",\"position\":[" + number(body->position.x) + "," + number(body->position.y) + "]";
        json += ",\"momentum\":[" + number(body->momentum.x) + "," + number(body->momentum.y) + "]";
    }
    json += ",\"camera\":[" + std::to_string(world.camera.x) + "," + std::to_string(world.camera.y) + "]";
    json += ",\"snowflake\":[" + std::to_string(world.snowflake.x) + "," + std::to_string(world.snowflake.y) +
            "," + std::to_string(world.snowflake.width) + "," + std::to_string(world.snowflake.height) + "]";
    json += ",\"score\":" + std::to_string(world.snowflake.score);
    // The clock's play frames, and the time the level-complete panel took.
    json += ",\"playFrames\":" + std::to_string(level.playFrames);
    json += ",\"clock\":" + std::to_string(level.levelCompleteScreen.frames);
    json += std::string(",\"journey\":") + (level.inJourney() ? "true" : "false");
    json += ",\"level\":\"" + level.levelData.title + "\"";
    json += ",\"menuBest\":\"" + game->menu.bestLine + "\"";
    json += ",\"menuProgress\":\"" + game->menu.progressLine + "\"";
    // The player's settings as they reach the game: the key line, the music's volume.
    json += ",\"keyLine\":\"" + game->menu.keyLine + "\"";
    json += ",\"musicVolume\":" + number(ofSoundGetGroupVolume(ofSoundGroup::music)) + "}";
    return json.c_str();
}

// Starts a level at once, as brinmoor-sim --level does, for a replay of any
// level to play from the same first frame. Only while the title menu is on
// the stack; the level's pictures must be at hand (Module.loadContentPack).
extern "C" EMSCRIPTEN_KEEPALIVE int brinmoorPlayLevel(const char* file) {
    Game* game = runningGame();
    if (game == nullptr || game->menu.manager == nullptr || !playLevelNow(*game, file)) return 0;
    game->screenManager.applyChanges();
    return 1;
}

// The language the game speaks ("" for English) and one of its words, the
// credits' title, for the page's language test.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brinmoorLanguage() {
    static std::string said;
    said = translations().language() + "|" + _("Credits");
    return said.c_str();
}
