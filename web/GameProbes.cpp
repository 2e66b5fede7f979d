// What the page's tests may read of the running game, as one line of JSON:
// the screen stack from the bottom, whether the intro is still running, and
// the camera, the snowflake's box, body and score (of the run being watched,
// when one is), the level's title and the title menu's best and progress
// lines. Built into the browser game only.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

using namespace Brinmoor;

namespace {

std::string screenName(GameScreen* s) {
    if (s == &mainMenu) return "menu";
    if (s == &mainMenu.levels) return "levels";
    if (s == &mainMenu.gameplay || s == &mainMenu.levels.gameplay) return "gameplay";
    if (s == &runReplay.level) return "watched";
    if (dynamic_cast<LevelCompleteScreen*>(s)) return "level complete";
    if (dynamic_cast<PauseScreen*>(s)) return "pause";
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
    // Whichever of the menu, the level-select screen, their levels and a
    // watched run is on the stack knows the manager.
    ScreenManager* manager = nullptr;
    for (GameScreen* s :
         {static_cast<GameScreen*>(&mainMenu), static_cast<GameScreen*>(&mainMenu.gameplay),
          static_cast<GameScreen*>(&mainMenu.levels), static_cast<GameScreen*>(&mainMenu.levels.gameplay),
          static_cast<GameScreen*>(&runReplay.level)})
        if (manager == nullptr) manager = s->manager;
    if (manager != nullptr) {
        bool first = true;
        for (GameScreen* s : manager->screens) {
            json += (first ? "\"" : ",\"") + screenName(s) + "\"";
            first = false;
        }
    }
    // A run being watched plays on a level of its own.
    const GameplayScreen& level = runReplay.isWatching()             ? runReplay.level
                                  : mainMenu.levels.gameplay.manager ? mainMenu.levels.gameplay
                                                                     : mainMenu.gameplay;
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
    json += ",\"level\":\"" + level.levelData.title + "\"";
    json += ",\"menuBest\":\"" + mainMenu.bestLine + "\"";
    json += ",\"menuProgress\":\"" + mainMenu.progressLine + "\"}";
    return json.c_str();
}

// Starts a level at once, as brinmoor-sim --level does, for a replay of any
// level to play from the same first frame. Only while the title menu is on
// the stack; the level's pictures must be at hand (Module.loadContentPack).
extern "C" EMSCRIPTEN_KEEPALIVE int brinmoorPlayLevel(const char* file) {
    ScreenManager* manager = mainMenu.manager;
    if (manager == nullptr || !playLevelNow(*manager, file)) return 0;
    manager->applyChanges();
    return 1;
}

// The language the game speaks ("" for English) and one of its words, the
// credits' title, for the page's language test.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brinmoorLanguage() {
    static std::string said;
    said = translations().language() + "|" + _("Credits");
    return said.c_str();
}
