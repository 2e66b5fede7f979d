// What the page's tests may read of the running game, as one line of JSON:
// the screen stack from the bottom, whether the intro is still running, and
// the camera, the snowflake's box, body and score (of the run being watched,
// when one is), and the title menu's best line. Built into the browser game only.

#include <emscripten.h>

#include <cstdio>
#include <string>

#include "core/ScreenManager.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/RunReplay.h"

using namespace Brinmoor;

namespace {

std::string screenName(GameScreen* s) {
    if (s == &mainMenu) return "menu";
    if (s == &mainMenu.gameplay) return "gameplay";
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
    // The menu leaves the manager when play starts; the level is then on it.
    ScreenManager* manager = mainMenu.manager            ? mainMenu.manager
                             : mainMenu.gameplay.manager ? mainMenu.gameplay.manager
                                                         : runReplay.level.manager;
    if (manager != nullptr) {
        bool first = true;
        for (GameScreen* s : manager->screens) {
            json += (first ? "\"" : ",\"") + screenName(s) + "\"";
            first = false;
        }
    }
    // A run being watched plays on a level of its own.
    const LevelWorld& world = runReplay.isWatching() ? runReplay.level.world : mainMenu.gameplay.world;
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
    json += ",\"menuBest\":\"" + mainMenu.bestLine + "\"}";
    return json.c_str();
}
