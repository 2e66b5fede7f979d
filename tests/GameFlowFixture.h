#pragma once

// The whole game, headless, on a small level written by the test: the real
// application object with the real screens, driven frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "TestData.h"
#include "core/BestScores.h"
#include "core/TextureCache.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "testApp.h"

namespace gameflow {

using namespace Brinmoor;

inline constexpr int enterKey = 13;

// 2400 by 1200 in tiles of 600: wide enough for the first hint zone at x 1200.
inline const char* const testLevel = R"(<LEVEL>
  <TITLE>Test</TITLE>
  <WIDTH>2400</WIDTH>
  <HEIGHT>1200</HEIGHT>
  <TILES><WIDTH>600</WIDTH><HEIGHT>600</HEIGHT></TILES>
  <SNOWFLAKE><WIDTH>20</WIDTH><HEIGHT>20</HEIGHT><VELOCITY_X>5</VELOCITY_X><VELOCITY_Y>0</VELOCITY_Y></SNOWFLAKE>
  <STARTPOINT><X>200</X><Y>100</Y></STARTPOINT>
  <ENDPOINT><X>2200</X><Y>1000</Y></ENDPOINT>
  <CHECKPOINT><TYPE>northpole</TYPE><X>2200</X><Y>1000</Y><WIDTH>60</WIDTH><HEIGHT>60</HEIGHT></CHECKPOINT>
  <CHECKPOINT><TYPE>icecube</TYPE><X>400</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></CHECKPOINT>
  <OBSTACLE><TYPE>fire</TYPE><X>1000</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <OBSTACLE><TYPE>heater</TYPE><X>700</X><Y>900</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <OBSTACLE><TYPE>star</TYPE><X>1000</X><Y>600</Y><WIDTH>40</WIDTH><HEIGHT>40</HEIGHT></OBSTACLE>
  <BACKGROUNDOBJECT><TYPE>northpole</TYPE><X>100</X><Y>1000</Y><WIDTH>60</WIDTH><HEIGHT>60</HEIGHT><ALPHA>300</ALPHA></BACKGROUNDOBJECT>
</LEVEL>
)";

inline const char* const pictures[] = {"snow4c.png",        "snow3hurt2.png",
                                       "snow3veryhurt.png", "firefs.png",
                                       "fire2fs.png",       "fire3fs.png",
                                       "icesmall.png",      "polefs.png",
                                       "polefs2.png",       "cloudfix.png",
                                       "star.png",          "star2.png",
                                       "fade_overlay.png",  "levelcomplete.png",
                                       "skybg2.png",        "impulse_msg_1.png",
                                       "impulse_msg_2.png", "impulse_msg_3.png",
                                       "intro1.png",        "intro2.png",
                                       "intro3b.png",       "intro4.png",
                                       "intro5.png",        "intro6.png",
                                       "hurt_prompt2.png",  "aah.png"};

class GameFlowTest : public testing::Test {
protected:
    void SetUp() override {
        data.writeText("Levels/level1.xml", testLevel);
        for (const char* name : pictures)
            data.writePng(std::string("Textures/") + name, testdata::solid(4, 4, white));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 4; ++c) {
                const std::string cell = std::to_string(r) + std::to_string(c) + ".png";
                data.writePng("Levels/Test/background" + cell, testdata::solid(6, 6, ofColor(40, 60, 120)));
                data.writePng("Levels/Test/map" + cell, testdata::solid(6, 6, ofColor(0, 0, 0, 0)));
            }
        std::filesystem::copy(std::string(BRINMOOR_DATA_DIR) + "Fonts", data.path() + "Fonts");
        TextureCache::reset();
        GameSprite::resetIdCounter();
        ofSoundPlayLog().clear();
        ofSetSoundPlayLogging(true);
        bestScores.reset();
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    }

    void TearDown() override {
        // The menu outlives the test: drop its level while this data is here.
        app.screenManager.clearAll();
        mainMenu = MenuScreen();
        ofSetSoundPlayLogging(false);
        ofSoundPlayLog().clear();
        TextureCache::reset();
        bestScores.reset();
        ofSoundSetPaused(false);
        ofSoundSetMuted(false);
    }

    void run(int count) {
        for (int i = 0; i < count; ++i) window.runFrame();
    }
    int frame() const { return app.frameNumber; }

    void pressKey(int key) {
        app.keyPressed(key);
        run(1);
        app.keyReleased(key);
    }
    // A press held over one frame, then released.
    void click(int x, int y) {
        app.mousePressed(x, y, 0);
        run(1);
        app.mouseReleased(x, y, 0);
    }

    GameplayScreen& game() { return mainMenu.gameplay; }
    LevelWorld& world() { return mainMenu.gameplay.world; }
    RigidBody& body() { return *world().snowflake.body; }

    // From start-up to the first play frame.
    void startPlaying() {
        window.begin(&app);
        run(1);
        pressKey(enterKey);
        run(LevelWorld::introFrames + 1);
        ASSERT_FALSE(world().introRunning);
    }

    // Puts the snowflake at rest over a sprite; the next play frame touches it.
    void placeOver(const GameSprite& sprite) {
        body().position = Vector(sprite.x + sprite.width / 2 - 10, sprite.y + sprite.height / 2 - 10, 1);
        body().momentum = Vector(0, 0, 0);
        body().velocity = Vector(0, 0, 0);
    }

    template <typename Kind>
    Kind* findObstacle() {
        for (auto& sprite : world().obstacles)
            if (auto* found = dynamic_cast<Kind*>(sprite.get())) return found;
        return nullptr;
    }

    std::vector<std::string> stackNames() {
        std::vector<std::string> names;
        for (GameScreen* s : app.screenManager.screens) {
            if (s == &mainMenu)
                names.push_back("menu");
            else if (s == &game())
                names.push_back("gameplay");
            else if (dynamic_cast<LevelCompleteScreen*>(s))
                names.push_back("level complete");
            else if (dynamic_cast<PauseScreen*>(s))
                names.push_back("pause");
        }
        return names;
    }

    int plays(const std::string& sound) {
        const auto& log = ofSoundPlayLog();
        return static_cast<int>(std::count(log.begin(), log.end(), sound));
    }

    // Names of the textures the last frame drew, in order.
    static std::vector<std::string> drawnTextures() {
        std::vector<std::string> names;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Texture)
                names.push_back(std::filesystem::path(r.name).filename());
        return names;
    }

    const ofColor white{255, 255, 255, 255};
    testdata::TempDataDir data;
    ofAppHeadlessWindow window;
    testApp app;
};

}  // namespace gameflow
