// The whole game, headless: the real application object from the title menu
// through the intro, play, a tutorial hint and the level's end back to the
// menu, on a small level written by the test.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "BrinmoorApp.h"
#include "GameFlowFixture.h"
#include "TestData.h"
#include "core/InputPictures.h"
#include "core/TextureCache.h"
#include "physics/PixelMask.h"
#include "platform/ofAppHeadlessWindow.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImage.h"
#include "platform/ofRenderer.h"
#include "platform/ofSoundPlayer.h"
#include "screens/LevelCompleteScreen.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/NorthPoleSprite.h"

using namespace Brinmoor;

namespace {

using gameflow::enterKey;
using gameflow::GameFlowTest;

TEST_F(GameFlowTest, TheTitleMenuOpensAndPlayLoadsTheLevel) {
    window.begin(&app);
    run(1);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
    ASSERT_EQ(5u, app.game.menu.entries.size());
    EXPECT_EQ("Play", app.game.menu.entries[0].text);
    EXPECT_EQ("Levels", app.game.menu.entries[1].text);
    EXPECT_EQ("Options", app.game.menu.entries[2].text);
    EXPECT_EQ("Credits", app.game.menu.entries[3].text);
    EXPECT_EQ("Exit", app.game.menu.entries[4].text);
    EXPECT_EQ("skybg2.png", drawnTextures().at(0));

    pressKey(enterKey);
    const int playFrame = frame();
    EXPECT_EQ((std::vector<std::string>{"menu", "gameplay"}), stackNames());
    EXPECT_TRUE(app.game.menu.isExiting);
    EXPECT_EQ(1, plays("Audio//menu-select.mp3"));

    // The level as built from the file: the heater adds nothing, the
    // background pole is scenery at full opacity, ids start with the
    // snowflake and the four borders.
    LevelWorld& w = world();
    EXPECT_EQ(0, w.snowflake.id);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(i + 1, w.borders[i].id);
    EXPECT_EQ(2399, w.borders[2].x);
    EXPECT_EQ(1199, w.borders[3].y);
    EXPECT_EQ(0, w.cloud.x);
    ASSERT_EQ(4u, w.obstacles.size());
    ASSERT_EQ(1u, w.scenery.size());
    EXPECT_NE(nullptr, dynamic_cast<NorthPoleSprite*>(w.scenery[0].get()));
    EXPECT_EQ(255, w.scenery[0]->alpha);
    EXPECT_EQ(2u, w.tiles.size());
    EXPECT_EQ(4u, w.tiles[0].size());
    EXPECT_EQ(199, w.intro.frameDuration);
    EXPECT_EQ(5, body().momentum.x) << "the level's starting push, until the intro holds it";

    // The intro starts with the next update and plays its music.
    run(1);
    EXPECT_EQ(playFrame + 1, w.introStartFrame);
    EXPECT_EQ(1, plays("Audio//intro.mp3"));
    EXPECT_EQ((std::vector<std::string>{"intro1.png"}), drawnTextures());
}

// While the title menu waits, every level's pictures are made ready on the
// side; Play then takes those rather than read the files again. Pictures
// changed on disk after that show it: the level keeps what was prepared.
TEST_F(GameFlowTest, PlayTakesThePicturesTheMenuMadeReady) {
    window.begin(&app);
    runUntilMenuContentReady();
    ASSERT_TRUE(app.game.menu.levelContentReady) << "the menu got every picture ready within the time";
    EXPECT_FALSE(TextureCache::contains("intro1.png")) << "made ready is not loaded yet";
    for (const char* name : {"intro1.png", "star.png"})
        data.writePng(std::string("Textures/") + name, testdata::solid(8, 8, ofColor(9, 9, 9)));

    pressKey(enterKey);
    EXPECT_EQ((std::vector<std::string>{"intro1.png"}), drawnTextures())
        << "the slide hides the leaving menu, which is not drawn";
    EXPECT_EQ(4, ofGetRecordingRenderer().records.front().textureWidth);
    for (const char* name : {"intro1.png", "star.png"}) {
        EXPECT_EQ(4, TextureCache::getTexture(name).width) << name;
        EXPECT_EQ(255, TextureCache::getTexture(name).alpha) << name;
    }
}

// A picture the menu made ready is not decoded again behind it: a second
// copy would be held for nobody, and the second thread, which holds only a
// few pictures ahead, would wait on those instead of decoding the level's
// tiles during the intro.
TEST_F(GameFlowTest, PicturesTheMenuMadeReadyAreNotDecodedTwice) {
    window.begin(&app);
    runUntilMenuContentReady();
    ASSERT_TRUE(app.game.menu.levelContentReady) << "the menu got every picture ready within the time";
    for (const char* name : {"intro1.png", "intro2.png", "intro6.png", "star.png", "polefs.png"}) {
        const std::string path = std::string("Textures//") + name;
        EXPECT_TRUE(TextureCache::isPrepared(path)) << name;
        EXPECT_FALSE(ofImageStillDecoding(path)) << name << " was asked for again";
        ofPixels second;
        EXPECT_EQ(ofPrefetchState::unknown, ofTakeDecodedImage(path, second)) << name << " was decoded again";
    }
}

// Stands in for a graphics card: gives every upload an id and notes the
// frame it came in and the picture's width, and the frame each picture was
// first drawn in.
class UploadNotingRenderer : public ofRecordingRenderer {
public:
    void beginFrame(const ofColor& background) override {
        ofRecordingRenderer::beginFrame(background);
        ++frame;
    }
    void drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                     const ofColor& color) override {
        ofRecordingRenderer::drawTexture(texture, x, y, w, h, color);
        firstDrawn.emplace(texture.getName(), frame);
    }
    unsigned int uploadTexture(const ofPixels& pixels) override {
        uploadFrames.emplace(pixels.getWidth(), frame);
        return ++lastId;
    }

    int frame = 0;
    unsigned int lastId = 0;
    std::map<int, int> uploadFrames;  // by picture width: the first upload's frame
    std::map<std::string, int> firstDrawn;
};

// The menu hands the graphics card the first slide alone, the one the Enter
// frame shows; the intro hands over each other slide before it shows, and a
// slide on the card keeps no memory copy. The sprites' pictures reach the
// card during the intro too; those the collision masks read keep their
// memory copies, the overlays' pictures lose theirs once play starts. The
// score's glyphs reach it during the intro as well.
TEST_F(GameFlowTest, SlidesReachTheGraphicsCardOneAheadOfTheirShowing) {
    // Slide n is 10 + n pixels wide, so an upload tells which slide it was.
    for (int n = 0; n < IntroSprite::slideCount; ++n)
        data.writePng(std::string("Textures/") + forPlayersInput(IntroSprite::slides[n]),
                      testdata::solid(10 + n, 8, ofColor(20, 40, 60, 255)));
    UploadNotingRenderer card;
    window.begin(&app);
    ofSetRenderer(&card);
    runUntilMenuContentReady();
    ASSERT_TRUE(app.game.menu.levelContentReady) << "the menu got every picture ready within the time";
    EXPECT_EQ(1u, card.uploadFrames.count(10)) << "the first slide is on the card before Enter";
    for (int n = 1; n < IntroSprite::slideCount; ++n)
        EXPECT_EQ(0u, card.uploadFrames.count(10 + n)) << "slide " << n + 1 << " waits for the intro";
    EXPECT_EQ(1u, card.uploadFrames.size()) << "the sprites' pictures wait for the intro too";

    pressKey(enterKey);
    const GameTexture& first = TextureCache::getTexture(IntroSprite::slides[0]);
    EXPECT_TRUE(first.isUploaded());
    ASSERT_NE(nullptr, first.getPixelsPtr());
    EXPECT_FALSE(first.getPixelsPtr()->isAllocated()) << "the uploaded slide's memory copy went";
    const auto drawnPictures =
        std::count_if(card.records.begin(), card.records.end(),
                      [](const ofDrawRecord& r) { return r.kind == ofDrawRecord::Kind::Texture; });
    ASSERT_EQ(1, drawnPictures) << "the slide is still known opaque: the menu under it is left out";
    EXPECT_EQ("Textures//intro1.png", card.records[0].name);

    std::map<std::string, bool> keptPixels;
    for (int i = 0; i < LevelWorld::introFrames + 1; ++i) {
        run(1);
        for (const char* name : {"star.png", "firefs.png", "polefs.png"}) {
            const ofTexture& picture = TextureCache::getTexture(name);
            if (picture.isUploaded()) keptPixels.emplace(name, picture.getPixelsPtr()->isAllocated());
        }
    }
    ASSERT_FALSE(world().introRunning);
    for (int n = 0; n < IntroSprite::slideCount; ++n) {
        const std::string name = forPlayersInput(IntroSprite::slides[n]);
        ASSERT_EQ(1u, card.uploadFrames.count(10 + n)) << name << " was uploaded once";
        ASSERT_EQ(1u, card.firstDrawn.count("Textures//" + name)) << name << " was shown";
        EXPECT_LT(card.uploadFrames[10 + n], card.firstDrawn["Textures//" + name])
            << name << " reached the card before the frame that shows it";
    }
    for (const char* name : {"star.png", "firefs.png", "polefs.png"}) {
        ASSERT_EQ(1u, keptPixels.count(name)) << name << " reached the card during the intro";
        EXPECT_TRUE(keptPixels[name]) << name << " keeps its pixels for the collision masks";
    }
    // The score's glyphs, plain and flashing, are there before the first
    // play frame draws them.
    for (const ofTrueTypeFont* font :
         {&app.game.menu.gameplay.scoreFont, &app.game.menu.gameplay.scoreFlashFont}) {
        EXPECT_TRUE(font->getAtlas().isUploaded()) << font->getSize() << " point score";
        EXPECT_EQ(1u, card.uploadFrames.count(static_cast<int>(font->getAtlas().getWidth())));
    }
    // The overlays only draw theirs: once play starts, the card's copy is all.
    for (const char* name : {SnowflakeSprite::hurtPrompt}) {
        const ofTexture& picture = TextureCache::getTexture(name);
        EXPECT_TRUE(picture.isUploaded()) << name;
        ASSERT_NE(nullptr, picture.getPixelsPtr()) << name;
        EXPECT_FALSE(picture.getPixelsPtr()->isAllocated()) << name;
    }
    ofSetRenderer(nullptr);
}

// Every collision mask play would make at the snowflake's first brush with
// a picture is made during the intro: with the pictures' memory copies gone
// after it, the masks are still there, the same as made from the pixels.
TEST_F(GameFlowTest, TheIntroMakesTheSpritesCollisionMasks) {
    window.begin(&app);
    run(1);
    pressKey(enterKey);
    run(LevelWorld::introFrames - 1);
    ASSERT_TRUE(world().introRunning);
    struct Shape {
        GameTexture* picture;
        int width, height;
        PixelMask made;
    };
    std::vector<Shape> shapes;
    std::vector<const GameSprite*> sprites{&world().snowflake};
    for (const auto& obstacle : world().obstacles) sprites.push_back(obstacle.get());
    for (const GameSprite* sprite : sprites)
        for (const std::string& name : sprite->frames) {
            GameTexture& picture = TextureCache::getTexture(name);
            ASSERT_NE(nullptr, picture.getPixelsPtr()) << name;
            shapes.push_back({&picture, sprite->width, sprite->height,
                              PixelMask(*picture.getPixelsPtr(), sprite->width, sprite->height)});
        }
    ASSERT_GT(shapes.size(), 4u);
    for (Shape& shape : shapes) shape.picture->releasePixels();
    for (const Shape& shape : shapes) {
        const PixelMask& kept = PixelMask::of(*shape.picture, shape.width, shape.height);
        EXPECT_EQ(shape.made.getWidth(), kept.getWidth()) << shape.picture->getName();
        EXPECT_EQ(shape.made.hasSolid(), kept.hasSolid()) << shape.picture->getName();
    }
}

TEST_F(GameFlowTest, TheIntroHoldsTheSnowflakeThenPlayBeginsOnTime) {
    window.begin(&app);
    run(1);
    pressKey(enterKey);
    run(1);
    const int start = world().introStartFrame;
    const Vector startPosition = body().position;

    run(LevelWorld::introFrames - 1);  // through frame start + 1198
    EXPECT_TRUE(world().introRunning);
    EXPECT_EQ(start + LevelWorld::introFrames - 1, frame());
    EXPECT_EQ(startPosition.x, body().position.x) << "no simulation step during the intro";
    EXPECT_EQ(250, body().momentum.x);
    EXPECT_EQ(0, body().momentum.y);
    EXPECT_EQ((std::vector<std::string>{"intro6.png"}), drawnTextures());
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "the menu has left";
    EXPECT_TRUE(world().tiles[1][3]->loaded) << "tiles are read while the intro runs";

    run(1);  // frame start + 1199: the first play frame
    EXPECT_FALSE(world().introRunning);
    EXPECT_GT(body().momentum.y, 0) << "the first step pulls the snowflake down";
    EXPECT_EQ(body().momentum.x, body().velocity.x);
    EXPECT_TRUE(game().showScore);
    // Tiles first, the snowflake last, then the score.
    const std::vector<std::string> drawn = drawnTextures();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ("background00.png", drawn.front());
    EXPECT_EQ("snow4c.png", drawn.back());
    const ofDrawRecord& last = ofGetRecordingRenderer().records.back();
    EXPECT_EQ(ofDrawRecord::Kind::Text, last.kind);
    EXPECT_EQ("Score: 0", last.text);
}

TEST_F(GameFlowTest, ATapPushesTheSnowflakeWithinTheCap) {
    startPlaying();
    body().momentum = Vector(240, 0, 0);
    // Pressed left of the snowflake: pushed to the right, past the cap.
    const int sx = world().snowflake.x - world().camera.x;
    const int sy = world().snowflake.y - world().camera.y;
    app.mousePressed(sx - 100, sy + 10, 0);
    run(1);
    EXPECT_NEAR(250.0, body().momentum.length(), 1e-9);
    EXPECT_GT(body().momentum.x, 240.0);
    EXPECT_DOUBLE_EQ(body().momentum.x, body().velocity.x);
    // The marker shows where the button is held, until it is released.
    const ofDrawRecord& marker = ofGetRecordingRenderer().records.back();
    EXPECT_EQ(ofDrawRecord::Kind::Circle, marker.kind);
    EXPECT_EQ(ofColor(0, 0, 0, 40), marker.color);
    app.mouseReleased(0, 0, 0);
    run(1);
    EXPECT_NE(ofDrawRecord::Kind::Circle, ofGetRecordingRenderer().records.back().kind);
}

TEST_F(GameFlowTest, AStarScoresAndAFireHeats) {
    startPlaying();
    CollectSprite* star = findObstacle<CollectSprite>();
    ASSERT_NE(nullptr, star);
    placeOver(*star);
    run(1);
    EXPECT_EQ(100, world().snowflake.score);
    EXPECT_EQ(1, plays("Audio//collectableFirst.mp3"));
    run(1);
    EXPECT_EQ(nullptr, findObstacle<CollectSprite>()) << "a collected star leaves the level";
    EXPECT_EQ(3u, world().obstacles.size());
    const ofDrawRecord* score = nullptr;
    for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
        if (r.kind == ofDrawRecord::Kind::Text) score = &r;
    ASSERT_NE(nullptr, score);
    EXPECT_EQ("Score: 100", score->text);
    EXPECT_EQ(26, score->x) << "a new score is shown enlarged";

    FireSprite* fire = findObstacle<FireSprite>();
    ASSERT_NE(nullptr, fire);
    placeOver(*fire);
    const int greenBefore = world().snowflake.green;
    run(1);
    EXPECT_EQ(greenBefore - 40, world().snowflake.green);
}

TEST_F(GameFlowTest, AHintFreezesTheLevelUntilAClick) {
    startPlaying();
    body().position = Vector(1250, 100, 1);
    body().momentum = Vector(0, 0, 0);
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "pause"}), stackNames());
    EXPECT_EQ("Tap the screen", dynamic_cast<PauseScreen&>(*app.game.screenManager.screens.back()).message);

    const Vector frozen = body().position;
    run(30);
    EXPECT_EQ(frozen.x, body().position.x);
    EXPECT_EQ(frozen.y, body().position.y);
    EXPECT_EQ("fade_overlay.png", drawnTextures().at(drawnTextures().size() - 2))
        << "the veil over the level";

    click(100, 100);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames());
    run(2);
    EXPECT_NE(frozen.y, body().position.y) << "the level runs again";
    EXPECT_FALSE(world().triggerZones[0].armed);
    body().position = Vector(1250, 100, 1);
    run(2);
    EXPECT_EQ((std::vector<std::string>{"gameplay"}), stackNames()) << "a hint shows once";
}

TEST_F(GameFlowTest, TheNorthPoleEndsTheLevelAndAClickBringsTheMenuBackForANewPlay) {
    startPlaying();
    NorthPoleSprite* pole = findObstacle<NorthPoleSprite>();
    ASSERT_NE(nullptr, pole);
    placeOver(*pole);
    run(1);
    ASSERT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    EXPECT_EQ(1, plays("Audio//level-completed.mp3"));
    run(20);
    EXPECT_EQ((std::vector<std::string>{"gameplay", "level complete"}), stackNames());
    const std::vector<std::string> textures = drawnTextures();
    EXPECT_NE(textures.end(), std::find(textures.begin(), textures.end(), "panel 560x540"));

    // The click frees the level that owns the overlay it lands on; that must
    // wait until the overlay's handler has returned (sanitizer builds check).
    click(480, 320);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
    EXPECT_EQ(0, world().introStartFrame);
    EXPECT_TRUE(world().obstacles.empty()) << "the new level loads when played";
    EXPECT_TRUE(app.game.input.clickPending) << "the closing press is still pending";
    run(2);
    EXPECT_EQ(Active, app.game.menu.state);

    pressKey(enterKey);
    EXPECT_EQ((std::vector<std::string>{"menu", "gameplay"}), stackNames());
    EXPECT_EQ(0, world().snowflake.id);
    EXPECT_EQ(0, world().snowflake.score);
    EXPECT_EQ(200, world().snowflake.x);
    EXPECT_EQ(4u, world().obstacles.size());
    run(1);
    EXPECT_EQ(frame(), world().introStartFrame);
    EXPECT_TRUE(world().introRunning);
    EXPECT_EQ("Second", game().levelData.title) << "Play goes on with the journey";
    EXPECT_EQ(1, plays("Audio//intro.mp3")) << "the journey goes on with the level's card, not the story";

    // The second play ends like the first; the sanitizer build checks that
    // each replaced level was freed.
    run(GameplayScreen::cardFrames);
    ASSERT_FALSE(world().introRunning);
    placeOver(*findObstacle<NorthPoleSprite>());
    run(1);
    EXPECT_EQ(2, plays("Audio//level-completed.mp3"));
    click(480, 320);
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
}

// In a child process: "Exit" ends it. Before that the child plays the level
// to its end, so the program-wide objects that go with the process hold
// pictures, sounds and a level to release (sanitizer builds check that).
TEST_F(GameFlowTest, ExitEndsTheProcessWithStatusZeroWithoutAnotherFrame) {
    int pipeEnds[2];
    ASSERT_EQ(0, pipe(pipeEnds));
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        close(pipeEnds[0]);
        startPlaying();
        placeOver(*findObstacle<NorthPoleSprite>());
        run(1);
        click(480, 320);
        run(2);
        window.onFrameDrawn = [&](int drawn) { (void)!write(pipeEnds[1], &drawn, sizeof drawn); };
        pressKey('w');       // up wraps round to "Exit", the last entry
        pressKey(enterKey);  // ends the process in this frame's update
        run(5);
        _exit(3);  // not reached when "Exit" works
    }
    close(pipeEnds[1]);
    std::vector<int> drawn;
    int frameDrawn = 0;
    while (read(pipeEnds[0], &frameDrawn, sizeof frameDrawn) == sizeof frameDrawn)
        drawn.push_back(frameDrawn);
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    ASSERT_EQ(1u, drawn.size()) << "only the frame that moved the selection was drawn";
}

TEST_F(GameFlowTest, AnUnreadableLevelKeepsTheMenuAndSaysSoOnce) {
    data.writeText("Levels/level1.xml", "<LEVEL><TITLE>Test</TITLE></LEVEL>");
    window.begin(&app);
    run(1);
    testing::internal::CaptureStdout();
    app.keyPressed(enterKey);
    run(3);
    app.keyReleased(enterKey);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_EQ((std::vector<std::string>{"menu"}), stackNames());
    EXPECT_FALSE(app.game.menu.isExiting);
    EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
    EXPECT_NE(std::string::npos, said.find("cannot be played"));
}

}  // namespace
