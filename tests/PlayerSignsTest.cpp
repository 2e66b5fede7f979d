// What the game shows of the player's own doings, headless: the signs of the
// sound off and the ghost hidden, the melt, and the credits screen.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "platform/ofBaseApp.h"
#include "platform/ofSoundPlayer.h"
#include "screens/CreditsScreen.h"
#include "screens/MeltEffect.h"
#include "sprites/FireSprite.h"

using namespace Brinmoor;

namespace {

using gameflow::enterKey;

class PlayerSignsTest : public gameflow::GameFlowTest {
protected:
    static bool drawsText(const std::string& text) {
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text && r.text == text) return true;
        return false;
    }
    // The draws of a picture in the last frame.
    static std::vector<ofDrawRecord> drawsOf(const std::string& name) {
        std::vector<ofDrawRecord> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Texture && r.name == "Textures//" + name) found.push_back(r);
        return found;
    }
    static int circlesDrawn() {
        int count = 0;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Circle) count += 1;
        return count;
    }
    // Holds the snowflake on the fire until it melts; false if it never does.
    bool meltOnTheFire() {
        FireSprite* fire = findObstacle<FireSprite>();
        if (fire == nullptr) return false;
        for (int i = 0; i < 20 && world().snowflake.melts == 0; ++i) {
            placeOver(*fire);
            run(1);
        }
        return world().snowflake.melts == 1;
    }
};

// M and G each put up a sign and take it down again; the ghost's sign only
// where there is a ghost to hide, the sound's on the title menu too.
TEST_F(PlayerSignsTest, MAndGShowTheirSigns) {
    window.begin(&app);
    run(1);
    EXPECT_FALSE(drawsText("Sound off"));
    pressKey('m');
    run(1);
    EXPECT_TRUE(drawsText("Sound off")) << "on the title menu";

    pressKey(enterKey);
    run(LevelWorld::introFrames + 1);
    ASSERT_FALSE(world().introRunning);
    run(1);
    EXPECT_TRUE(drawsText("Sound off")) << "in the level";
    EXPECT_FALSE(drawsText("Ghost hidden")) << "no best run, no ghost to hide";
    pressKey('m');
    run(1);
    EXPECT_FALSE(drawsText("Sound off"));

    Script best;
    best.level = "level1.xml";
    best.digest = game().levelDigest;
    best.path = {{game().playFrames + 1, 300, 100}, {game().playFrames + 2, 304, 100}};
    std::string why;
    ASSERT_TRUE(game().ghost.load(best, game().levelDigest, why)) << why;
    game().showGhost = true;
    pressKey('g');
    run(1);
    EXPECT_TRUE(drawsText("Ghost hidden"));
    pressKey('g');
    run(1);
    EXPECT_FALSE(drawsText("Ghost hidden"));
}

// Where it melted, the snowflake's last picture fades away in meltwater with
// the melt's sound; at its start it stays away a moment, then fades back in.
TEST_F(PlayerSignsTest, AMeltIsSeenAndHeardWhereItHappenedThenTheSnowflakeComesBack) {
    startPlaying();
    ASSERT_TRUE(meltOnTheFire());
    const SnowflakeSprite& flake = world().snowflake;
    EXPECT_EQ(1, plays("Audio//melt.mp3"));
    const std::string melting = flake.frames[static_cast<std::size_t>(flake.meltFrame)];
    int lastAlpha = 256;
    for (int age = 1; age < MeltEffect::meltFrames / 2; age += 4) {
        // The camera has followed the snowflake back to its start; the
        // picture stays where the melt was.
        const float meltX = static_cast<float>(flake.meltX - game().meltEffect.viewX);
        const std::vector<ofDrawRecord> pictures = drawsOf(melting);
        bool fading = false;
        for (const ofDrawRecord& r : pictures)
            if (r.x >= meltX && r.x < meltX + flake.width && r.color.a < lastAlpha && r.color.a > 0) {
                fading = true;
                lastAlpha = r.color.a;
            }
        EXPECT_TRUE(fading) << "its picture fades where it melted, frame " << age;
        EXPECT_GE(circlesDrawn(), MeltEffect::dropCount) << "meltwater, frame " << age;
        for (const ofDrawRecord& r : drawsOf(flake.frames[static_cast<std::size_t>(flake.frame)])) {
            const bool atStart = r.x == static_cast<float>(flake.x - game().meltEffect.viewX) &&
                                 r.y == static_cast<float>(flake.y - game().meltEffect.viewY);
            if (atStart) {
                EXPECT_EQ(0, r.color.a) << "away from its start, frame " << age;
            }
        }
        run(4);
    }
    run(MeltEffect::comeBackFrames + MeltEffect::meltFrames);
    EXPECT_EQ(0, circlesDrawn()) << "the melt is over";
    bool back = false;
    for (const ofDrawRecord& r : drawsOf(flake.frames[static_cast<std::size_t>(flake.frame)]))
        back = back || r.color.a == flake.alpha;
    EXPECT_TRUE(back) << "the snowflake is drawn as before";
    EXPECT_EQ(1, plays("Audio//melt.mp3")) << "one melt, one sound";
}

// The credits say who made the game and under which licences; every way
// back leads to the title menu.
TEST_F(PlayerSignsTest, CreditsOpenFromTheMenuAndEveryWayGoesBack) {
    window.begin(&app);
    run(1);
    const int creditsEntry = 3;
    ASSERT_EQ("Credits", app.game.menu.entries[creditsEntry].text);
    const struct {
        const char* how;
        std::function<void()> act;
    } ways[] = {
        {"Esc", [this] { pressKey(OF_KEY_ESC); }},
        {"Enter", [this] { pressKey(enterKey); }},
        {"Space", [this] { pressKey(' '); }},
        {"a click on Back", [this] { click(480, 520); }},
        {"a click anywhere", [this] { click(60, 40); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        while (app.game.menu.selectedEntry != creditsEntry) pressKey(OF_KEY_DOWN);
        pressKey(enterKey);
        run(40);
        ASSERT_EQ(&app.game.menu.credits, app.game.screenManager.screens.back());
        EXPECT_TRUE(drawsText(CreditsScreen::title));
        EXPECT_TRUE(drawsText("Made by the Brinmoor developers"));
        for (const CreditsScreen::Line& line : CreditsScreen::lines())
            EXPECT_TRUE(drawsText(line.text)) << line.text;
        way.act();
        run(1);
        EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
        run(40);
    }
}

}  // namespace
