#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/ScreenManager.h"
#include "platform/ofGraphics.h"
#include "screens/Game.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/Panel.h"
#include "screens/PauseScreen.h"

using namespace Brinmoor;

namespace {

// The screen an overlay sits on: counts what the manager does to it.
class Below : public GameScreen {
public:
    void unloadContent() override { unloads += 1; }
    void handleInput(InputState&) override { inputs += 1; }
    int unloads = 0;
    int inputs = 0;
};

// Overlays on a stack over a game screen, with the veil and the game's font
// in the data folder.
class OverlayTest : public SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        writePicture(PauseScreen::veil);
        std::filesystem::create_directories(root + "/Fonts");
        std::filesystem::copy_file(std::string(BRINMOOR_DATA_DIR) + "Fonts/verdana.ttf",
                                   root + "/Fonts/verdana.ttf");
        m.addScreen(below);
        m.applyChanges();
    }

    void writePicture(const std::string& name) {
        loadPicture(name);
        TextureCache::unloadTexture(name);
    }

    // A three-picture animation where the hint pictures go.
    GameSprite hint() {
        loadPictures({"hint1.png", "hint2.png", "hint3.png"});
        GameSprite s(200, 100, 200, 163, 3);
        s.frames = {"hint1.png", "hint2.png", "hint3.png"};
        return s;
    }

    const std::vector<ofDrawRecord>& drawn() const { return ofGetRecordingRenderer().records; }

    // The overlays' stack is a game's, for the level's end to go back to its menu.
    Game game;
    ScreenManager& m = game.screenManager;
    InputState in;
    Below below;
};

void expectVeil(const ofDrawRecord& r) {
    EXPECT_EQ("Textures//fade_overlay.png", r.name);
    EXPECT_EQ(ofColor(255, 255, 255, 128), r.color);
    EXPECT_EQ(0, r.x);
    EXPECT_EQ(0, r.y);
    EXPECT_EQ(4, r.w) << "drawn at its own size";
    EXPECT_EQ(4, r.h);
}

}  // namespace

// A button held, or pressed since the last update, closes the overlay.
// mousePosition answers (0, 0, 0) for "no button", so a press in the
// window's very corner does not count while the input has no anchor yet.
TEST_F(OverlayTest, OnlyAPressSinceTheLastUpdateAwayFromTheCornerCloses) {
    struct Case {
        const char* what;
        std::function<void(InputState&)> act;
        bool closes;
    } cases[] = {
        {"nothing pressed", [](InputState&) {}, false},
        {"a key", [](InputState& i) { i.keyPressed(13); }, false},
        {"pressed and let go before the update",
         [](InputState& i) {
             i.mousePressed(300, 200);
             i.mouseReleased();
         },
         true},
        {"pressed and let go before an earlier update",
         [](InputState& i) {
             i.mousePressed(300, 200);
             i.mouseReleased();
             i.endFrame();
         },
         false},
        {"held in the corner", [](InputState& i) { i.mousePressed(0, 0); }, false},
        {"held in the corner with an anchor",
         [](InputState& i) {
             i.anchor = Vector(5, 0, 0);
             i.mousePressed(0, 0);
         },
         true},
        {"held", [](InputState& i) { i.mousePressed(300, 200); }, true},
    };
    for (const Case& c : cases) {
        m.clearAll();
        m.addScreen(below);
        m.applyChanges();
        InputState input;
        PauseScreen pause("Click to go on", GameSprite());
        m.addScreen(pause);
        m.applyChanges();
        c.act(input);
        m.update(1, input);
        if (c.closes) {
            EXPECT_EQ(std::vector<GameScreen*>{&below}, m.screens) << c.what;
            continue;
        }
        ASSERT_EQ((std::vector<GameScreen*>{&below, &pause}), m.screens) << c.what;
        EXPECT_EQ(TransitionOn, pause.state) << c.what << ": stays on without a transition";
        EXPECT_EQ(Hidden, below.state) << c.what << ": covers the game";
    }
    EXPECT_EQ(0, below.inputs);
}

// A button already held when the overlay appears closes it at once, and the
// press stays pending for the game below to take.
TEST_F(OverlayTest, HeldButtonClosesInTheFirstUpdateAndLeavesThePressPending) {
    in.mousePressed(300, 200);
    PauseScreen pause("Click to go on", GameSprite());
    m.addScreen(pause);
    m.applyChanges();
    m.update(1, in);
    EXPECT_EQ(std::vector<GameScreen*>{&below}, m.screens);
    EXPECT_TRUE(in.clickPending);
    m.update(2, in);
    EXPECT_EQ(1, below.inputs);
}

TEST_F(OverlayTest, DrawsTheVeilThePictureThenTheTextInWhite) {
    PauseScreen pause("Click to go on", hint());
    m.addScreen(pause);
    m.applyChanges();
    ofGetRecordingRenderer().clear();
    pause.draw(1);
    ASSERT_EQ(3u, drawn().size());
    expectVeil(drawn()[0]);
    EXPECT_EQ("Textures//hint1.png", drawn()[1].name);
    EXPECT_EQ(200, drawn()[1].x);
    EXPECT_EQ(100, drawn()[1].y);
    EXPECT_EQ(200, drawn()[1].w);
    EXPECT_EQ(163, drawn()[1].h);
    EXPECT_EQ(ofDrawRecord::Kind::Text, drawn()[2].kind);
    EXPECT_EQ("Click to go on", drawn()[2].text);
    EXPECT_EQ("Fonts/verdana.ttf", drawn()[2].name);
    EXPECT_EQ(200, drawn()[2].x);
    EXPECT_EQ(300, drawn()[2].y);
}

// Without a picture or a line of text only the veil shows; the text is
// white, not in the veil's colour.
TEST_F(OverlayTest, PictureWithoutFramesAndEmptyTextDrawNothing) {
    PauseScreen textOnly("Click to go on", GameSprite());
    PauseScreen pictureOnly("", hint());
    PauseScreen veilOnly;
    for (PauseScreen* pause : {&textOnly, &pictureOnly, &veilOnly}) m.addScreen(*pause);
    m.applyChanges();
    EXPECT_TRUE(textOnly.font.isLoaded());
    EXPECT_FALSE(pictureOnly.font.isLoaded());
    EXPECT_FALSE(veilOnly.font.isLoaded());

    ofGetRecordingRenderer().clear();
    textOnly.draw(1);
    ASSERT_EQ(2u, drawn().size());
    expectVeil(drawn()[0]);
    EXPECT_EQ(ofColor(255, 255, 255, 255), drawn()[1].color);

    ofGetRecordingRenderer().clear();
    pictureOnly.draw(1);
    ASSERT_EQ(2u, drawn().size());
    EXPECT_EQ("Textures//hint1.png", drawn()[1].name);

    ofGetRecordingRenderer().clear();
    veilOnly.draw(1);
    ASSERT_EQ(1u, drawn().size());
    expectVeil(drawn()[0]);
}

// The picture's clock is a third of the frame number: a frame duration of
// 10 shows each picture for 33 frames.
TEST_F(OverlayTest, PictureAnimatesAtAThirdOfTheFrameRate) {
    PauseScreen pause("", hint());
    m.addScreen(pause);
    m.applyChanges();
    for (int frame = 1; frame <= 200; ++frame) {
        pause.update(frame, false, false);
        ASSERT_EQ((frame / 3 / 11) % 3, pause.sprite.frame) << "frame " << frame;
    }
}

// Every overlay shares the veil, read once: the end of an overlay, even a
// temporary copy, keeps it, and the next overlay draws the same picture
// instead of decoding it again.
TEST_F(OverlayTest, VeilIsReadOnceAndSharedByEveryOverlay) {
    PauseScreen pause("", GameSprite());
    { PauseScreen gone; }
    EXPECT_FALSE(TextureCache::contains(PauseScreen::veil));
    m.addScreen(pause);
    m.applyChanges();
    ASSERT_TRUE(TextureCache::contains(PauseScreen::veil));
    const ofTexture first = TextureCache::getTexture(PauseScreen::veil);
    EXPECT_EQ(PauseScreen::veilAlpha, TextureCache::getTexture(PauseScreen::veil).alpha);
    { PauseScreen copy = pause; }
    m.removeScreen(pause);
    m.applyChanges();
    PauseScreen next("", GameSprite());
    m.addScreen(next);
    m.applyChanges();
    ASSERT_TRUE(TextureCache::contains(PauseScreen::veil));
    EXPECT_TRUE(first.sharesWith(TextureCache::getTexture(PauseScreen::veil)));
    EXPECT_EQ(PauseScreen::veilAlpha, TextureCache::getTexture(PauseScreen::veil).alpha);
}

TEST_F(OverlayTest, MissingVeilAndFontLeaveAnOverlayThatStillCloses) {
    std::filesystem::remove(root + "/Textures/fade_overlay.png");
    std::filesystem::remove(root + "/Fonts/verdana.ttf");
    PauseScreen pause("Click to go on", GameSprite());
    testing::internal::CaptureStdout();
    m.addScreen(pause);
    m.applyChanges();
    testing::internal::GetCapturedStdout();
    ofGetRecordingRenderer().clear();
    pause.draw(1);
    EXPECT_TRUE(drawn().empty());
    in.mousePressed(300, 200);
    m.update(1, in);
    EXPECT_EQ(std::vector<GameScreen*>{&below}, m.screens);
}

TEST_F(OverlayTest, LevelCompleteClickClearsTheWholeStack) {
    Below other;
    m.addScreen(other);
    m.applyChanges();
    LevelCompleteScreen done("Level Complete");
    done.game = &game;
    m.addScreen(done);
    m.applyChanges();
    m.update(1, in);
    m.update(2, in);
    EXPECT_EQ(3u, m.screens.size()) << "no click, no change";

    in.mousePressed(300, 200);
    m.update(3, in);
    // Only the title menu comes back, once the stack's walk is over.
    ASSERT_EQ(1u, m.screens.size());
    EXPECT_EQ(&game.menu, m.screens[0]);
    EXPECT_TRUE(m.screensToUpdate.empty());
    EXPECT_EQ(1, below.unloads) << "every screen of the level is unloaded";
    EXPECT_EQ(1, other.unloads);
    EXPECT_EQ(0, below.inputs + other.inputs);
    m.clearAll();
    m.applyChanges();
}

// The panel stands over the level's own North Pole and snowflake, so it
// draws neither: a veil, a panel of its own, the stars, the words and the
// three choices. The message and the picture of a pause screen never show.
TEST_F(OverlayTest, LevelCompleteDrawsAPanelAndNoPoleOrSnowflakeOfItsOwn) {
    game.files.scores.record("", 0);  // a best to beat, so no score lines are news here
    game.files.scores.recordTime("", 600);
    std::filesystem::copy_file(std::string(BRINMOOR_DATA_DIR) + Panel::fontFile, root + "/Fonts/frabk.ttf");
    LevelCompleteScreen done("Level Complete");
    done.game = &game;
    done.frames = 1234;
    m.addScreen(done);
    m.applyChanges();
    ASSERT_TRUE(done.font.isLoaded()) << "loaded like any overlay's, so it could be drawn";
    ofGetRecordingRenderer().clear();
    done.draw(1);
    ASSERT_GE(drawn().size(), 3u);
    expectVeil(drawn()[0]);
    EXPECT_EQ("panel 560x540", drawn()[1].name);
    std::vector<std::string> texts;
    for (const ofDrawRecord& r : drawn()) {
        EXPECT_EQ(std::string::npos, r.name.find("pole")) << r.name;
        EXPECT_EQ(std::string::npos, r.name.find("snow")) << r.name;
        EXPECT_EQ(std::string::npos, r.name.find("levelcomplete")) << r.name;
        if (r.kind == ofDrawRecord::Kind::Text && (texts.empty() || texts.back() != r.text))
            texts.push_back(r.text);
    }
    for (const char* line : {"Level complete!", "Score 0   Best 0", "Time 0:20.56   Best 0:10.00",
                             "Next level", "Retry", "Levels"})
        EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), line)) << line;
    EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), "Level Complete"))
        << "the message stays unsaid";
}
