// The shipped content, read the way the game reads it: every file the game
// names exists and decodes, pictures have the sizes they are drawn at and a
// real alpha channel where they take part in contacts, and every level loads
// without a message.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameSound.h"
#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "level/LevelData.h"
#include "platform/ofImage.h"
#include "platform/ofTrueTypeFont.h"
#include "platform/ofUtils.h"
#include "screens/CreditsScreen.h"
#include "screens/Game.h"
#include "screens/GameplayScreen.h"
#include "screens/MenuEntry.h"
#include "screens/MenuScreen.h"
#include "screens/PauseScreen.h"
#include "screens/PlayerPauseScreen.h"

using namespace Brinmoor;

namespace {

// Points the data path at the shipped data folder, then pushes pictures, sounds, fonts and levels
// through the game's own loading classes. Two helpers serve the tests: one decodes a picture and
// reports failure without stopping, the other judges its alpha. Tables inside the tests and above
// them say what to load and what to expect, so new content is covered by adding a row. Loader
// messages go to stdout, which is why the tests capture it and treat text there as evidence.
class ContentTest : public testing::Test {
protected:
    // Runs before each test, so none depends on a root that an earlier test left behind.
    void SetUp() override { ofSetDataPathRoot(BRINMOOR_DATA_DIR); }

    // Loads a picture and fails the test (not the run) when it is unusable.
    static ofPixels load(const std::string& path) {
        ofImage image;
        // GoogleTest allows one stdout capture at a time and aborts on a second, so a caller must
        // end its own capture before calling this.
        testing::internal::CaptureStdout();
        const bool ok = image.loadImage(path);
        const std::string out = testing::internal::GetCapturedStdout();
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The pixels
        // are therefore returned even after a failure, and the caller decides whether it can go on
        // with them.
        EXPECT_TRUE(ok) << out;
        return image.getPixelsRef();
    }

    // Solid where the object is, see-through around it, as contacts need.
    static void expectContactAlpha(const std::string& path, const ofPixels& px) {
        // Each pixel adds to exactly one of the two counts, split at alpha 200: 200 is solid,
        // while 199 is clear although it may be plainly visible. A fully opaque picture leaves
        // clear at 0 and fails, and one with no pixels fails both checks.
        int solid = 0, clear = 0;
        for (int y = 0; y < px.getHeight(); ++y)
            for (int x = 0; x < px.getWidth(); ++x) {
                const int a = px.getColor(x, y).a;
                solid += a >= 200;
                clear += a < 200;
            }
        EXPECT_GT(solid, 0) << path << " has no solid pixel";
        EXPECT_GT(clear, 0) << path << " has no transparent pixel";
    }
};

// What one picture must satisfy. The height is only looked at when the width is not 0, and
// contacts asks for the alpha check.
struct Picture {
    const char* name;
    int width;  // 0: any size
    int height;
    bool contacts;
};

// A row such as intro1.png must be exactly 960 by 640 and skips the alpha check; snow4c.png may
// have any size but needs both solid and clear pixels.
const Picture pictures[] = {
    {"snow4c.png", 0, 0, true},
    {"snow3hurt2.png", 0, 0, true},
    {"snow3veryhurt.png", 0, 0, true},
    {"firefs.png", 0, 0, true},
    {"fire2fs.png", 0, 0, true},
    {"fire3fs.png", 0, 0, true},
    {"smoke1.png", 0, 0, true},
    {"smoke2.png", 0, 0, true},
    {"smoke3.png", 0, 0, true},
    {"shovel.png", 0, 0, true},
    {"star.png", 0, 0, true},
    {"star2.png", 0, 0, true},
    {"icesmall.png", 0, 0, true},
    {"aah.png", 0, 0, false},
    {"polefs.png", 0, 0, true},
    {"polefs2.png", 0, 0, false},
    {"cloudfix.png", 0, 0, false},
    {"kid1c.png", 0, 0, false},
    {"kid2.png", 0, 0, false},
    {"kid3.png", 0, 0, false},
    {"kid4.png", 0, 0, false},
    {"cabin.png", 0, 0, false},
    {"tree.png", 0, 0, true},
    {"snowtree.png", 0, 0, true},
    {"fan1.png", 0, 0, false},
    {"fan2.png", 0, 0, false},
    {"fan3.png", 0, 0, false},
    {"intro1.png", 960, 640, false},
    {"intro2.png", 960, 640, false},
    {"intro3b.png", 960, 640, false},
    {"intro4.png", 960, 640, false},
    {"intro5.png", 960, 640, false},
    {"intro6.png", 960, 640, false},
    {"impulse_msg_1.png", 200, 163, false},
    {"impulse_msg_2.png", 200, 163, false},
    {"impulse_msg_3.png", 200, 163, false},
    {"impulse2_msg_1.png", 200, 163, false},
    {"impulse2_msg_2.png", 200, 163, false},
    {"impulse2_msg_3.png", 200, 163, false},
    {"impulse3_msg_1.png", 200, 163, false},
    {"impulse3_msg_2.png", 200, 163, false},
    {"impulse3_msg_3.png", 200, 163, false},
    {"intro4_click.png", 960, 640, false},
    {"impulse_msg_1_click.png", 200, 163, false},
    {"impulse_msg_2_click.png", 200, 163, false},
    {"impulse_msg_3_click.png", 200, 163, false},
    {"fade_overlay.png", 960, 640, false},
    {"hurt_prompt2.png", 960, 640, false},
    {"skybg2.png", 960, 640, false},
};

}  // namespace

TEST_F(ContentTest, EveryPictureDecodesAtItsSizeWithAlphaWhereItTouches) {
    for (const Picture& p : pictures) {
        const std::string path = std::string("Textures//") + p.name;
        const ofPixels px = load(path);
        // Ends the test at the first picture without pixels, since the size and alpha checks need
        // them. The EXPECT failures below let the loop go on, so one run can report several wrong
        // pictures.
        ASSERT_TRUE(px.isAllocated()) << path;
        if (p.width != 0) {
            EXPECT_EQ(p.width, px.getWidth()) << path;
            EXPECT_EQ(p.height, px.getHeight()) << path;
        }
        if (p.contacts) expectContactAlpha(path, px);
    }
}

TEST_F(ContentTest, EverySoundPlays) {
    const char* sounds[] = {
        "menu-nav.mp3",
        "menu-select.mp3",
        "intro.mp3",
        "level-completed.mp3",
        "ouch.mp3",
        "hey.mp3",
        "refreshing.mp3",
        "melt.mp3",
        "collectableFirst.mp3",
        "collectableSecond.mp3",
        "collectableThird.mp3",
        "collectableFourth.mp3",
        "collectableFifth.mp3",
        "collectableSixth.mp3",
        "collectableSeventh.mp3",
    };
    for (const char* name : sounds) {
        testing::internal::CaptureStdout();
        Brinmoor::GameSound sound(std::string("Audio//") + name, false);
        // Fetching the text also ends the capture, which has to happen on each pass before the
        // next clip starts a new one.
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << name;
        // Asked separately from the silence above, because a constructor that prints nothing has
        // not thereby proved that it loaded anything.
        EXPECT_TRUE(sound.isLoaded()) << name;
        sound.play();
        EXPECT_TRUE(sound.getIsPlaying()) << name;
        sound.stop();
    }
}

// The fonts as the screens themselves load them, at the sizes they choose:
// each must load and have a drawable glyph for every character the game
// writes with it.
TEST_F(ContentTest, EveryFontLoadsAtTheSizesTheGameUsesWithEveryGlyphItDraws) {
    TextureCache::setBasePath("Textures//");
    MenuEntry entry("Play", nullptr);
    Game owner;
    MenuScreen menu(owner, "Brinmoor");
    menu.loadContent();
    ScreenManager manager;
    // The gameplay screen gets no direct loadContent call here, unlike the other screens; it goes
    // in through the manager, and its fonts and world are read only after applyChanges.
    manager.addScreen(menu.gameplay);
    manager.applyChanges();
    const GameplayScreen& game = menu.gameplay;
    PlayerPauseScreen pause;
    pause.loadContent();
    CreditsScreen credits;
    credits.loadContent();
    std::string creditLines;
    // The lines are joined without regard to how they are drawn, so both the text font and the
    // heading font must cover all the credits' characters.
    for (const CreditsScreen::Line& line : CreditsScreen::lines()) creditLines += line.text;
    PauseScreen hint("Tap the screen", GameSprite());
    hint.loadContent();

    std::string hintLines;
    for (const TriggerZone& e : game.world.triggerZones) hintLines += e.text;
    // Without this, a world with no hint text would quietly shrink the overlay row to its fixed
    // words and the test would still pass.
    ASSERT_FALSE(hintLines.empty());
    const std::string digits = "0123456789";
    // Only which characters occur in the text matters, not their order: "Score: 0123456789" stands
    // for any score. The fonts are held by reference, so the screens above must outlive this
    // table.
    const struct {
        const char* what;
        const ofTrueTypeFont& font;
        std::string text;
    } fonts[] = {
        {"score", game.scoreFont, "Score: " + digits},
        {"enlarged score", game.scoreFlashFont, "Score: " + digits},
        {"menu entries", entry.font, "Play Exit"},
        {"title", menu.titleFont, "Brinmoor"},
        {"menu small print", menu.smallFont, std::string(MenuScreen::keyHelp) + "Best: " + digits},
        {"overlay lines", hint.font, hintLines + "Score: " + digits + "    Best: New best!"},
        {"pause panel title", pause.titleFont, PlayerPauseScreen::text},
        {"pause panel entries", pause.entryFont,
         std::string(PlayerPauseScreen::entryNames[0]) + PlayerPauseScreen::entryNames[1] +
             PlayerPauseScreen::entryNames[2]},
        {"signs and the watching banner's help", game.signFont,
         "Sound off Ghost hidden Any key, click or tap stops"},
        {"credits", credits.textFont, creditLines},
        {"credits headings", credits.headingFont, creditLines},
        {"credits title", credits.titleFont, std::string(CreditsScreen::title) + CreditsScreen::back},
    };
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.what);
        ASSERT_TRUE(f.font.isLoaded()) << f.font.getPath();
        EXPECT_GT(f.font.getSize(), 0);
        for (const char c : f.text) {
            // Looks up one byte at a time. The cast keeps a byte above 127 from turning into a
            // negative index where char is signed.
            const ofTrueTypeFont::Glyph* g = f.font.glyph(static_cast<unsigned char>(c));
            // Must stop here on null, as the lines below read through the pointer.
            ASSERT_NE(nullptr, g) << "no glyph for '" << c << "'";
            EXPECT_GT(g->advance, 0) << "'" << c << "'";
            // A space moves the pen but has nothing to draw, so it needs an advance and no
            // picture. For the rest, the product is 0 as soon as either side is.
            if (c != ' ') {
                EXPECT_GT(g->width * g->height, 0) << "'" << c << "' has no picture";
            }
        }
    }
    manager.clearAll();
}

TEST_F(ContentTest, EveryLevelLoadsSilentlyWithEveryTile) {
    // A missing file would load the tutorial instead, so each names its title.
    const struct {
        const char* name;
        const char* title;
        bool hints;  // only the levels after the first carry hints of their own
    } levels[] = {
        {"level1.xml", "Snowdrift", false},  {"tutorial.xml", "Snowdrift", false},
        {"level2.xml", "Duskwood", true},    {"level3.xml", "Moonmere", true},
        {"level4.xml", "Lanternfold", true}, {"level5.xml", "Skyreach", true},
    };
    for (const auto& [name, title, hints] : levels) {
        testing::internal::CaptureStdout();
        const LevelData level(name);
        // Ends the capture before the tile loop, where load starts captures of its own.
        EXPECT_EQ("", testing::internal::GetCapturedStdout()) << name;
        EXPECT_EQ(title, level.title) << name;
        // Compares both ways: a level that loses its hints fails, and so does a first level that
        // gains some.
        EXPECT_EQ(hints, !level.hints.empty()) << name;
        // Stops before the tile arithmetic, which divides by the level's tile sizes.
        ASSERT_TRUE(level.isPlayable()) << name;
        EXPECT_FALSE(level.obstacles.empty()) << name;
        EXPECT_FALSE(level.checkpoints.empty()) << name;
        // Whole tiles only, as the division drops a remainder. A level of 128 by 64 with tiles of
        // 64 by 64 gives 1 row and 2 columns.
        const unsigned rows = level.levelHeight / level.tileHeight;
        const unsigned cols = level.levelWidth / level.tileWidth;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned c = 0; c < cols; ++c) {
                // Row first, then column, with nothing between: row 0, column 1 gives "01.png",
                // and so background01.png and map01.png in the folder named after the level's
                // title.
                const std::string tile = std::to_string(r) + std::to_string(c) + ".png";
                for (const char* layer : {"background", "map"}) {
                    const std::string path = "Levels//" + level.title + "//" + layer + tile;
                    const ofPixels px = load(path);
                    EXPECT_EQ(static_cast<int>(level.tileWidth), px.getWidth()) << path;
                    EXPECT_EQ(static_cast<int>(level.tileHeight), px.getHeight()) << path;
                }
            }
    }
}

TEST_F(ContentTest, TheLevelUsesEveryKindTheLoaderKnows) {
    const LevelData level("level1.xml");
    // Sets drop repeats, so a count below is 1 however many objects share a kind, and 0 if none
    // has it. They are kept apart because tree and snowtree are expected both as obstacles and as
    // scenery, and one must not stand in for the other.
    std::set<std::string> obstacle, background, checkpoint;
    for (const auto& o : level.obstacles) obstacle.insert(typeName(o.kind));
    for (const auto& o : level.backgroundObjects) background.insert(typeName(o.kind));
    for (const auto& o : level.checkpoints) checkpoint.insert(typeName(o.kind));
    // Every obstacle but the heater, every scenery kind but the scenery pole
    // (the decorative pole is a checkpoint), the ice cube and the North Pole.
    for (const char* k : {"smoke", "fire", "shovel", "snowtree", "tree", "star"})
        EXPECT_EQ(1u, obstacle.count(k)) << "obstacle kind " << k;
    for (const char* k : {"kid1c", "kid2", "kid3", "kid4", "cabin", "tree", "snowtree", "fan"})
        EXPECT_EQ(1u, background.count(k)) << "background kind " << k;
    EXPECT_EQ(1u, checkpoint.count("icecube"));
    EXPECT_EQ(1u, checkpoint.count("northpole"));
}
