// The gameplay screen's own work: a click's push on the snowflake with its
// cap, the marker under the pressed point, the score with its flash, and the
// overlays the level's events open.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/InputState.h"
#include "core/ScreenManager.h"
#include "screens/Game.h"
#include "screens/GameplayScreen.h"

using namespace Brinmoor;

namespace {

class GameplayScreenTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        screen.world.introRunning = false;
        RigidBody* body = screen.world.physics.addBody(500, 300, 20, 20, 1.0f);
        screen.world.snowflake.width = 20;
        screen.world.snowflake.height = 20;
        screen.world.snowflake.body = body;
    }

    RigidBody& body() { return *screen.world.snowflake.body; }

    // A press `distance` pixels straight left of the snowflake's centre on
    // screen: a push of 70 to the right.
    void pressLeftOfSnowflake(int distance) {
        const int cx = 510 - screen.world.camera.x;
        const int cy = 310 - screen.world.camera.y;
        input.mousePressed(cx - distance, cy);
    }

    std::vector<const ofDrawRecord*> texts() const {
        std::vector<const ofDrawRecord*> found;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
            if (r.kind == ofDrawRecord::Kind::Text) found.push_back(&r);
        return found;
    }

    GameplayScreen screen;
    InputState input;
};

TEST_F(GameplayScreenTest, AClickPushesTheSnowflakeAwayFromThePressUpToTheCap) {
    struct Case {
        const char* what;
        Vector before;
        Vector after;
    };
    const double s = 250 / std::hypot(70.0, 250.0);
    const Case cases[] = {
        {"at rest", Vector(0, 0, 0), Vector(70, 0, 0)},
        {"over the cap", Vector(200, 0, 0), Vector(250, 0, 0)},
        {"exactly the cap is kept", Vector(180, 0, 0), Vector(250, 0, 0)},
        {"capped in the new direction", Vector(0, -250, 0), Vector(70 * s, -250 * s, 0)},
        {"against the motion", Vector(-100, 0, 0), Vector(-30, 0, 0)},
    };
    for (const Case& c : cases) {
        body().momentum = c.before;
        pressLeftOfSnowflake(100);
        screen.handleInput(input);
        EXPECT_NEAR(c.after.x, body().momentum.x, 1e-9) << c.what;
        EXPECT_NEAR(c.after.y, body().momentum.y, 1e-9) << c.what;
        EXPECT_NEAR(c.after.x, body().velocity.x, 1e-9) << c.what << ": velocity follows, mass 1";
        EXPECT_FALSE(input.clickPending) << c.what;
        input.mouseReleased();
    }
}

TEST_F(GameplayScreenTest, AClickPushesOnceAndNotDuringTheIntro) {
    pressLeftOfSnowflake(100);
    screen.handleInput(input);
    screen.handleInput(input);
    EXPECT_EQ(70, body().momentum.x) << "one press, one push";

    input.mouseReleased();
    screen.world.introRunning = true;
    body().momentum = Vector(250, 0, 0);
    pressLeftOfSnowflake(100);
    screen.handleInput(input);
    EXPECT_EQ(250, body().momentum.x);
    EXPECT_FALSE(input.clickPending) << "the press is taken all the same";
}

TEST_F(GameplayScreenTest, TheMarkerStaysOnThePressedLevelPointWhileTheCameraScrolls) {
    screen.world.camera.x = 100;
    input.mousePressed(300, 200);
    screen.handleInput(input);
    EXPECT_EQ(300, screen.tapMarker.x);
    EXPECT_EQ(200, screen.tapMarker.y);
    screen.world.camera.x = 150;
    screen.handleInput(input);
    EXPECT_EQ(250, screen.tapMarker.x);

    screen.draw(1);
    const ofDrawRecord& marker = ofGetRecordingRenderer().records.back();
    EXPECT_EQ(ofDrawRecord::Kind::Circle, marker.kind);
    EXPECT_EQ(250, marker.x);
    EXPECT_EQ(20, marker.w);

    input.endFrame();
    input.mouseReleased();
    screen.handleInput(input);
    EXPECT_EQ(0, screen.tapMarker.x) << "no marker once released";
}

// Events raised in a frame open their overlays in the order raised, once the
// stack's walk is over: a hint with its text and picture, the level's end
// with the score, counted for the level's title.
TEST_F(GameplayScreenTest, TheLevelsEventsOpenTheirOverlaysAfterTheWalk) {
    // A game's level, whose end records the best in the game's files.
    Game game;
    screen.linkTo(&game);
    ScreenManager manager;
    screen.levelData.title = "Plain";
    screen.levelCompleteScreen.levelName = "Plain";
    manager.screens.push_back(&screen);
    screen.manager = &manager;
    GameSprite picture(200, 100, 200, 163, 1);
    picture.frames = {"hint.png"};
    screen.world.events.raise({LevelEvent::Kind::hintEntered, 0, "Tap the screen", picture});
    screen.world.events.raise({LevelEvent::Kind::goalReached, 900, "", GameSprite()});
    screen.world.introStartFrame = 1;

    screen.update(2, false, true);
    ASSERT_EQ(1u, manager.screens.size()) << "nothing opens inside the walk";
    manager.applyChanges();
    ASSERT_EQ(3u, manager.screens.size());
    const auto& hint = dynamic_cast<const PauseScreen&>(*manager.screens[1]);
    EXPECT_EQ("Tap the screen", hint.message);
    EXPECT_EQ(std::vector<std::string>{"hint.png"}, hint.sprite.frames);
    EXPECT_EQ(&screen.levelCompleteScreen, manager.screens[2]);
    EXPECT_EQ(900, screen.levelCompleteScreen.score);
    EXPECT_EQ(std::optional<int>(900), screen.levelCompleteScreen.best) << "recorded as it opened";
    EXPECT_TRUE(screen.world.events.empty());
    manager.clearAll();
    manager.applyChanges();
}

// Counted in frames, not draws: drawing a frame again changes nothing.
TEST_F(GameplayScreenTest, ANewScoreShowsEnlargedForTenFrames) {
    std::filesystem::create_directories(root + "/Fonts");
    std::filesystem::copy_file(std::string(BRINMOOR_DATA_DIR) + "Fonts/Stanberry.ttf",
                               root + "/Fonts/Stanberry.ttf");
    screen.scoreFont.loadFont("Fonts//Stanberry.ttf", 24);
    screen.scoreFlashFont.loadFont("Fonts//Stanberry.ttf", 30);
    screen.showScore = true;

    int frame = 0;
    // A frame under an overlay, so the level itself stands still, drawn
    // twice. The score is drawn last, on top of its ring.
    auto frameAndRead = [this, &frame] {
        screen.update(++frame, false, true);
        ofGetRecordingRenderer().clear();
        screen.drawScore();
        const ofDrawRecord first = *texts().back();
        ofGetRecordingRenderer().clear();
        screen.drawScore();
        EXPECT_EQ(first.x, texts().back()->x) << "frame " << frame << " drawn again";
        return first;
    };
    EXPECT_EQ(30, frameAndRead().x) << "the first score is not a change";
    screen.world.snowflake.score = 100;
    for (int i = 0; i < 10; ++i) {
        const ofDrawRecord r = frameAndRead();
        EXPECT_EQ(26, r.x) << "frame " << i;
        EXPECT_EQ(ofColor(0, 160, 255, 255), r.color);
        EXPECT_EQ(i <= 5 ? "Score: 100" : "Score: 200", r.text);
        if (i == 5) screen.world.snowflake.score = 200;  // a change restarts the count
    }
    for (int i = 0; i < 6; ++i) EXPECT_EQ(26, frameAndRead().x);
    const ofDrawRecord settled = frameAndRead();
    EXPECT_EQ(30, settled.x);
    EXPECT_EQ(ofColor(0, 80, 255, 255), settled.color);
    EXPECT_EQ("Score: 200", settled.text);
}

// The score's blues stand about 3:1 on the night sky, so each is ringed
// three pixels deep, beneath it, in a colour it stands 4.5:1 or more
// against: white for the deep blue, dark for the bright blue of a new score.
TEST_F(GameplayScreenTest, TheScoreIsRingedInAColourItStandsOutAgainst) {
    std::filesystem::create_directories(root + "/Fonts");
    std::filesystem::copy_file(std::string(BRINMOOR_DATA_DIR) + "Fonts/Stanberry.ttf",
                               root + "/Fonts/Stanberry.ttf");
    screen.scoreFont.loadFont("Fonts//Stanberry.ttf", 24);
    screen.scoreFlashFont.loadFont("Fonts//Stanberry.ttf", 30);
    // WCAG's relative luminance and contrast ratio.
    const auto luminance = [](const ofColor& c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const auto contrast = [&](const ofColor& a, const ofColor& b) {
        const double la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    // The score, the clock beside it and a split ahead or behind: each text
    // is drawn last in its colour over ring copies in another.
    for (const int shown : {0, 1, 2}) {
        const bool enlarged = shown == 1;
        SCOPED_TRACE(enlarged ? "enlarged" : shown == 2 ? "with splits" : "normal");
        screen.scoreFlashFrames = enlarged ? 5 : 0;
        for (const bool ahead : {true, false}) {
            screen.splitFrames = shown == 2 ? 10 : 0;
            screen.splitText = ahead ? "-1.00" : "+1.00";
            screen.splitAhead = ahead;
            ofGetRecordingRenderer().clear();
            screen.drawScore();
            std::map<std::string, std::vector<const ofDrawRecord*>> byText;
            for (const ofDrawRecord* r : texts()) byText[r->text].push_back(r);
            ASSERT_EQ(shown == 2 ? 3u : 2u, byText.size());
            EXPECT_EQ(1u, byText.count("0:00.00")) << "the clock";
            for (const auto& [text, drawn] : byText) {
                ASSERT_GT(drawn.size(), 8u) << text;
                const ofDrawRecord& score = *drawn.back();
                int around = 0;
                for (std::size_t i = 0; i + 1 < drawn.size(); ++i) {
                    const ofDrawRecord& ring = *drawn[i];
                    EXPECT_NE(score.color, ring.color) << text;
                    EXPECT_GE(contrast(score.color, ring.color), 4.5) << text;
                    const double dx = ring.x - score.x, dy = ring.y - score.y;
                    EXPECT_LE(dx * dx + dy * dy, 9.0) << "within three pixels";
                    around += dx != 0 || dy != 0;
                }
                EXPECT_EQ(static_cast<int>(drawn.size()) - 1, around) << "every ring copy is offset";
            }
        }
    }
}

}  // namespace
