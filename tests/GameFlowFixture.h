#pragma once

// The whole game, headless, on the small test level: the real
// application object with the real screens, driven frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BrinmoorApp.h"
#include "SmallLevel.h"
#include "TestData.h"
#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/LevelProgress.h"
#include "core/TextureCache.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImage.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"

namespace gameflow {

using namespace Brinmoor;

inline constexpr int enterKey = 13;

class GameFlowTest : public testing::Test {
protected:
    void SetUp() override {
        testdata::writeSmallLevel(data);
        TextureCache::reset();
        ofSoundPlayLog().clear();
        ofSetSoundPlayLogging(true);
        ofSetupOpenGL(&window, 960, 640, OF_WINDOW);
    }

    void TearDown() override {
        // Pictures asked of the second thread and never taken would hold its
        // few places, and the next test's menu would wait on them for good.
        ofClearPrefetchedImages();
        ofSetSoundPlayLogging(false);
        ofSoundPlayLog().clear();
        TextureCache::reset();
        ofSoundSetPaused(false);
        ofSoundSetMuted(false);
    }

    void run(int count) {
        for (int i = 0; i < count; ++i) window.runFrame();
    }
    int frame() const { return app.frameNumber; }
    // Menu frames until the level's content is ready (the second core
    // decodes it), for at most about five seconds.
    void runUntilMenuContentReady() {
        for (int i = 0; i < 5000 && !app.game.menu.levelContentReady; ++i) {
            run(1);
            if (!app.game.menu.levelContentReady) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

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

    GameplayScreen& game() { return app.game.menu.gameplay; }
    LevelWorld& world() { return app.game.menu.gameplay.world; }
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
        for (GameScreen* s : app.game.screenManager.screens) {
            if (s == &app.game.menu)
                names.push_back("menu");
            else if (s == &game())
                names.push_back("gameplay");
            else if (dynamic_cast<LevelCompleteScreen*>(s))
                names.push_back("level complete");
            else if (dynamic_cast<PauseScreen*>(s))
                names.push_back("pause");
            else if (s == &app.game.menu.options)
                names.push_back("options");
        }
        return names;
    }

    int plays(const std::string& sound) {
        const auto& log = ofSoundPlayLog();
        return static_cast<int>(std::count(log.begin(), log.end(), sound));
    }

    // The texts the last frame drew, in order.
    static std::vector<std::string> drawnTexts() {
        std::vector<std::string> texts;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text) texts.push_back(r.text);
        return texts;
    }

    // Names of the textures the last frame drew, in order.
    static std::vector<std::string> drawnTextures() {
        std::vector<std::string> names;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Texture)
                names.push_back(std::filesystem::path(r.name).filename());
        return names;
    }

    // The player's files in a folder of the test's own ("player" in its
    // data), the first start's lines kept out of the output.
    std::string usePlayerFolder() {
        const std::string folder = data.path() + "player";
        testing::internal::CaptureStdout();
        app.game.files.scores.useFolder(folder);
        testing::internal::GetCapturedStdout();
        return folder;
    }

    testdata::TempDataDir data;
    ofAppHeadlessWindow window;
    BrinmoorApp app;
};

}  // namespace gameflow
