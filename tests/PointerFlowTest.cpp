// The whole game with only a mouse or a finger, headless: "Play" clicked,
// the click that ends a level kept from choosing on the menu it brings back,
// and the on-screen buttons a touch screen gets in place of keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "core/OnScreenButtons.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/PlayerPauseScreen.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

using Button = OnScreenButtons::Button;

class PointerFlowTest : public gameflow::GameFlowTest {
protected:
    // The middle of "Play" on the title menu at rest.
    static constexpr int playX = 700;
    static constexpr int playY = 310;

    // Pressed and released between two frames, as a quick tap arrives.
    void tap(int x, int y) {
        app.mousePressed(x, y, 0);
        app.mouseReleased(x, y, 0);
        run(1);
    }
    // The middle of a shown button.
    void tapButton(Button button) {
        const std::vector<Button>& shown = app.buttons.shown;
        const auto at = std::find(shown.begin(), shown.end(), button);
        ASSERT_NE(shown.end(), at) << "button " << static_cast<int>(button) << " not shown";
        const int count = static_cast<int>(shown.size());
        const int index = static_cast<int>(at - shown.begin());
        const int left = OnScreenButtons::gameWidth - OnScreenButtons::margin -
                         count * OnScreenButtons::size - (count - 1) * OnScreenButtons::gap;
        tap(left + index * (OnScreenButtons::size + OnScreenButtons::gap) + OnScreenButtons::size / 2,
            OnScreenButtons::margin + OnScreenButtons::size / 2);
    }
    bool keyLineShown() {
        ofGetRecordingRenderer().clear();
        app.draw();
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text && r.text == MenuScreen::keyHelp) return true;
        return false;
    }
    std::vector<std::string> buttonsDrawn() {
        ofGetRecordingRenderer().clear();
        app.draw();
        std::vector<std::string> names = drawnTextures();
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const std::string& n) { return n.rfind("button_", 0) != 0; }),
                    names.end());
        return names;
    }
    // Through the intro by the clock alone, no key pressed.
    void tapPlayAndWaitOutTheIntro() {
        window.begin(&app);
        run(40);
        tap(playX, playY);
        ASSERT_EQ((std::vector<std::string>{"menu", "gameplay"}), stackNames());
        run(LevelWorld::introFrames + 1);
        ASSERT_FALSE(world().introRunning);
    }
};

TEST_F(PointerFlowTest, AClickOnPlayStartsTheLevelAndTheClickThatEndsItChoosesNothingOnTheMenu) {
    tapPlayAndWaitOutTheIntro();
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());

    // The press that closes the level's end lands where "Play" will be and
    // stays held while the menu comes back and fades in.
    app.mousePressed(playX, playY, 0);
    run(1);
    ASSERT_EQ((std::vector<std::string>{"menu"}), stackNames());
    run(60);
    app.mouseReleased(playX, playY, 0);
    run(1);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());

    tap(playX, playY);
    EXPECT_EQ((std::vector<std::string>{"menu", "gameplay"}), stackNames());
}

TEST_F(PointerFlowTest, OnATouchScreenButtonsStandInForTheKeysAndNeverPushTheSnowflake) {
    for (const char* name : {"button_pause.png", "button_restart.png", "button_sound.png", "button_muted.png",
                             "button_fullscreen.png"})
        std::filesystem::copy_file(std::string(BRINMOOR_DATA_DIR) + "Textures/" + name,
                                   data.file(std::string("Textures/") + name));
    window.setTouchScreen(true);
    window.begin(&app);
    run(40);
    EXPECT_FALSE(keyLineShown());
    EXPECT_EQ((std::vector<std::string>{"button_sound.png", "button_fullscreen.png"}), buttonsDrawn());
    tapButton(Button::fullScreen);
    EXPECT_EQ(1, window.getFullscreenToggles());
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames()) << "a button is not a press on the menu";

    tap(playX, playY);
    run(LevelWorld::introFrames + 1);
    ASSERT_FALSE(world().introRunning);
    EXPECT_EQ((std::vector<std::string>{"button_pause.png", "button_restart.png", "button_sound.png",
                                        "button_fullscreen.png"}),
              buttonsDrawn());

    // Pause, and a second tap goes on; the level stands still between.
    tapButton(Button::pause);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    const Vector momentum = body().momentum;
    const Vector position = body().position;
    run(30);
    EXPECT_EQ(position.x, body().position.x);
    EXPECT_EQ(position.y, body().position.y);
    EXPECT_EQ(momentum.x, body().momentum.x);
    tapButton(Button::pause);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    EXPECT_FALSE(app.game.input.clickPending) << "no tap left over to push the snowflake";

    // Sound off and on again, in play: no press reaches the game.
    const int presses = app.game.input.pressCount;
    tapButton(Button::sound);
    EXPECT_TRUE(ofSoundGetMuted());
    EXPECT_EQ("button_muted.png", buttonsDrawn().at(2));
    tapButton(Button::sound);
    EXPECT_FALSE(ofSoundGetMuted());
    EXPECT_EQ(presses, app.game.input.pressCount);
    EXPECT_FALSE(app.game.input.clickPending);

    tapButton(Button::restart);
    run(1);
    EXPECT_EQ(GameplayScreen::Opening::none, game().opening) << "the level starts again, straight into play";
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());

    // A key pressed: a keyboard is there, the buttons go and the key line
    // comes back; a press where a button was is the game's again.
    pressKey('x');
    EXPECT_TRUE(buttonsDrawn().empty());
    tapButton(Button::pause);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    app.game.screenManager.clearAll();
    app.game.screenManager.addScreen(app.game.menu);
    run(40);
    EXPECT_TRUE(keyLineShown());
}

TEST_F(PointerFlowTest, WithoutATouchScreenNoButtonsShowAndEveryPressIsTheGamesOwn) {
    tapPlayAndWaitOutTheIntro();
    EXPECT_TRUE(buttonsDrawn().empty());
    app.mousePressed(OnScreenButtons::gameWidth - 40, 40, 0);
    EXPECT_TRUE(app.game.input.clickPending) << "the corner is just part of the level";
    app.mouseReleased(0, 0, 0);
}

}  // namespace
