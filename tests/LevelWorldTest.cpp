// The level world on its own: what the set-up builds from a level, the tile
// grid, the frame's phases and what a world leaves behind when it goes.

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "SpriteTestSupport.h"
#include "core/ScreenManager.h"
#include "screens/GameplayScreen.h"
#include "sprites/CabinSprite.h"
#include "sprites/CollectSprite.h"
#include "sprites/FireSprite.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/Kid1cSprite.h"
#include "sprites/Kid2Sprite.h"
#include "sprites/Kid3Sprite.h"
#include "sprites/Kid4Sprite.h"
#include "sprites/NorthPoleSprite.h"
#include "sprites/ShovelSprite.h"
#include "sprites/SmokeSprite.h"
#include "sprites/SnowTreeSprite.h"
#include "sprites/TreeSprite.h"
#include "sprites/VentSprite.h"
#include "world/LevelWorld.h"

using namespace Brinmoor;

namespace {

// Builds levels in memory, feeds them to a LevelWorld and checks the result through the world's
// public fields. The tests start from this plain level, whose 4000 by 2000 area and 500-unit tiles
// give 8 columns and 4 rows, and then change the fields a case is about. Tiles and sprites come in
// through two separate calls, loadTiles and setUpLevel; play then runs by calling update with
// frame numbers counted from introStartFrame. Sprite numbers, collision proxies and physics bodies
// are handed out in build order, so many of the expected values are positions in that order.
LevelData plainLevel(std::uint32_t width = 4000, std::uint32_t height = 2000) {
    LevelData level;
    level.fileName = "level1.xml";
    level.title = "Plain";
    level.levelWidth = width;
    level.levelHeight = height;
    level.tileWidth = 500;
    level.tileHeight = 500;
    level.snowflakeWidth = 64;
    level.snowflakeHeight = 64;
    level.startX = 100;
    level.startY = 50;
    return level;
}

// Gives every object the same place and size, so tests that use it can tell objects apart by kind
// and order alone. The second pair is the size: a sprite built from it is 30 wide.
template <typename Object>
Object placed(ObjectKind kind) {
    return Object(kind, IntPair{10, 20}, IntPair{30, 40}, 0.0f);
}

// Checkpoint's constructor takes one more argument, a bool, so the general template can't build
// it.
template <>
Checkpoint placed<Checkpoint>(ObjectKind kind) {
    return Checkpoint(kind, IntPair{10, 20}, IntPair{30, 40}, 0.0f, true);
}

// Adds nothing to SpriteTest; it gives these tests a suite name of their own.
class LevelWorldTest : public SpriteTest {
protected:
};

TEST_F(LevelWorldTest, AnEmptyLevelStillGetsItsPlayerBordersCloudZonesAndIntro) {
    LevelWorld world;
    world.loadTiles(plainLevel());
    world.setUpLevel(plainLevel());

    EXPECT_EQ(0, world.snowflake.id);
    EXPECT_EQ(100, world.snowflake.x);
    ASSERT_NE(nullptr, world.snowflake.body);
    // Each row is x, y, width, height. The borders are strips one unit thick lying just inside the
    // level, so the right one starts at 4000 - 1 = 3999 and the bottom one at 2000 - 1 = 1999.
    const int expected[4][4] = {{0, 0, 1, 2000}, {0, 0, 4000, 1}, {3999, 0, 1, 2000}, {0, 1999, 4000, 1}};
    for (int i = 0; i < 4; ++i) {
        const BorderSprite& b = world.borders[i];
        EXPECT_EQ(i + 1, b.id) << "border " << i;
        EXPECT_EQ(expected[i][0], b.x) << "border " << i;
        EXPECT_EQ(expected[i][1], b.y) << "border " << i;
        EXPECT_EQ(expected[i][2], b.width) << "border " << i;
        EXPECT_EQ(expected[i][3], b.height) << "border " << i;
        // The borders hold bodies 1 to 4 of this world's own array and the count below is 5, which
        // leaves body 0 to the snowflake. Adding a body ahead of the borders would shift these
        // addresses.
        EXPECT_EQ(b.body, &world.physics.bodies[i + 1]) << "border " << i;
        // The enum's values run from 1 to 4 in the order the borders are built, so reordering
        // either one breaks the match.
        EXPECT_EQ(static_cast<LevelEdge>(i + 1), b.edge) << "border " << i << ": left, top, right, bottom";
    }
    EXPECT_EQ(-100, world.cloud.x);
    EXPECT_TRUE(world.obstacles.empty());
    EXPECT_TRUE(world.scenery.empty());
    EXPECT_EQ(5, world.physics.bodyCount);
    // One proxy for the snowflake, four for the borders and four for the tutorial zones. The cloud
    // and the intro take none.
    EXPECT_EQ(1 + 4 + 4, world.collisions.proxyCount);
    EXPECT_EQ("Tap the screen", world.triggerZones[0].text);
    EXPECT_EQ(TriggerZone::Kind::push, world.triggerZones[3].kind);
    // The zone must point at the events of the world that owns it, or what it raises would land
    // elsewhere.
    EXPECT_EQ(&world.events, world.triggerZones[2].events);
    EXPECT_EQ(960, world.intro.width);
    EXPECT_EQ(640, world.intro.height);
    EXPECT_EQ(199, world.intro.frameDuration);
    // The snowflake's pictures are made at its size; the third child is there too.
    EXPECT_EQ(64, TextureCache::getTexture("snow3veryhurt.png").width);
    EXPECT_TRUE(TextureCache::contains("kid3.png"));
}

// The four tutorial zones are the first level's alone, whatever hints its
// file might carry; any other level gets a zone per hint of its own instead.
TEST_F(LevelWorldTest, TutorialZonesBelongToTheFirstLevelAndOtherLevelsBringTheirHints) {
    // A hint is text, picture, position and size. The first has no picture and the second has one,
    // so both forms pass through the set-up.
    const LevelHint hints[] = {{"Drop down", "", {300, 400}, {50, 60}},
                               {"Rest on ice", "impulse3_msg_1.png", {700, 80}, {90, 100}}};
    // The file name decides which zones are made: level1.xml with hints still gets the four
    // tutorial texts, while an empty name counts as another level and uses its hints. Without
    // hints such a level has no zones at all.
    const struct {
        const char* file;
        bool withHints;
        std::vector<std::string> texts;
    } cases[] = {
        {"level1.xml", false, {"Tap the screen", "Avoid Hot Obstacles", "Cool Down on the Cube", ""}},
        {"level1.xml", true, {"Tap the screen", "Avoid Hot Obstacles", "Cool Down on the Cube", ""}},
        {"level3.xml", true, {"Drop down", "Rest on ice"}},
        {"level3.xml", false, {}},
        {"", true, {"Drop down", "Rest on ice"}}};
    for (const auto& c : cases) {
        LevelData level = plainLevel();
        level.fileName = c.file;
        if (c.withHints) level.hints.assign(std::begin(hints), std::end(hints));
        LevelWorld world;
        // Set-up runs here without loadTiles, since zones depend on the level's data and not on
        // its grid.
        world.setUpLevel(level);
        const std::string label = std::string(c.file) + (c.withHints ? " with hints" : "");
        // Stops the test on a wrong count, because the loop below indexes triggerZones by the
        // expected number.
        ASSERT_EQ(c.texts.size(), world.triggerZones.size()) << label;
        for (std::size_t i = 0; i < c.texts.size(); ++i) {
            const TriggerZone& zone = world.triggerZones[i];
            EXPECT_EQ(c.texts[i], zone.text) << label << " zone " << i;
            EXPECT_EQ(&world.events, zone.events) << label;
            EXPECT_TRUE(zone.isTrigger) << label;
        }
        // Each zone adds exactly one proxy to the snowflake and four borders: 9 in all for the
        // tutorial, 7 for two hints, 5 for none.
        EXPECT_EQ(1 + 4 + c.texts.size(), static_cast<std::size_t>(world.collisions.proxyCount)) << label;
        // Two texts occur just in the cases that use the hints, so this picks those out and checks
        // that every field of the second hint reached its zone.
        if (c.texts.size() == 2) {
            const TriggerZone& second = world.triggerZones[1];
            EXPECT_EQ(TriggerZone::Kind::hint, second.kind);
            EXPECT_EQ("impulse3_msg_1.png", second.picture);
            EXPECT_EQ(700, second.x);
            EXPECT_EQ(80, second.y);
            EXPECT_EQ(90, second.width);
            EXPECT_EQ(100, second.height);
            EXPECT_TRUE(world.triggerZones[0].picture.empty());
        }
    }
}

TEST_F(LevelWorldTest, TheCameraStartsCentredOnTheSnowflakeInsideTheLevel) {
    struct Case {
        int startX, startY, cameraX, cameraY;
    };
    // The view is 960 by 640 and the snowflake 64 square. A start at 2000,1000 gives 2000 + 32 -
    // 480 = 1552 and 1000 + 32 - 320 = 712. Near the far corner the camera stops at 4000 - 960 =
    // 3040 and 2000 - 640 = 1360, and near the origin it stops at 0.
    const Case cases[] = {{0, 0, 0, 0}, {3900, 1900, 3040, 1360}, {2000, 1000, 1552, 712}};
    for (const Case& c : cases) {
        LevelData level = plainLevel();
        level.startX = c.startX;
        level.startY = c.startY;
        LevelWorld world;
        // Comes before the set-up because loadTiles gives the camera its level and view sizes,
        // which the limits on its position are worked out from.
        world.loadTiles(level);
        world.setUpLevel(level);
        EXPECT_EQ(c.cameraX, world.camera.x) << "start " << c.startX << "," << c.startY;
        EXPECT_EQ(c.cameraY, world.camera.y) << "start " << c.startX << "," << c.startY;
    }
}

TEST_F(LevelWorldTest, EachLevelObjectBecomesItsSpriteInFileListOrder) {
    LevelData level = plainLevel();
    using K = ObjectKind;
    // The heater sits second on purpose: it is dropped, and the sprites after it must close the
    // gap without changing order.
    for (const K kind : {K::fire, K::heater, K::star, K::smoke, K::shovel, K::snowtree, K::tree})
        level.obstacles.push_back(placed<Obstacle>(kind));
    for (const K kind : {K::icecube, K::northpole, K::northpole2})
        level.checkpoints.push_back(placed<Checkpoint>(kind));
    for (const K kind : {K::kid1c, K::kid2, K::kid3, K::kid4, K::cabin, K::tree, K::snowtree, K::northpole,
                         K::northpole2, K::fan})
        level.backgroundObjects.push_back(placed<BackgroundObject>(kind));
    // Out-of-range alphas, one on each side. By the time the sprites exist they read 255 and 0, as
    // checked below for scenery 7 and 9.
    level.backgroundObjects[7].setAlpha(300);
    level.backgroundObjects[9].setAlpha(-4);
    LevelWorld world;
    world.loadTiles(level);
    world.setUpLevel(level);

    // The heater has no sprite.
    const std::vector<const std::type_info*> obstacles = {
        &typeid(FireSprite),    &typeid(CollectSprite),   &typeid(SmokeSprite),
        &typeid(ShovelSprite),  &typeid(SnowTreeSprite),  &typeid(TreeSprite),
        &typeid(IceCubeSprite), &typeid(NorthPoleSprite), &typeid(NorthPoleSprite)};
    // Seven obstacles less the heater, then three checkpoints, make 9. Checkpoints share the
    // obstacles list and come after every obstacle.
    ASSERT_EQ(obstacles.size(), world.obstacles.size());
    for (std::size_t i = 0; i < obstacles.size(); ++i)
        EXPECT_EQ(*obstacles[i], typeid(*world.obstacles[i])) << "obstacle " << i;
    // Both poles are the same class, so the type check above can't tell them apart; their first
    // picture does.
    EXPECT_EQ("polefs.png", world.obstacles[7]->frames[0]);
    EXPECT_EQ("polefs2.png", world.obstacles[8]->frames[0]);
    // The snowflake is 0, the borders 1 to 4 and the cloud 5, which makes the first obstacle 6.
    EXPECT_EQ(6, world.obstacles[0]->id) << "right after the cloud";
    EXPECT_EQ(30, world.obstacles[0]->width);

    const std::vector<const std::type_info*> scenery = {
        &typeid(Kid1cSprite),     &typeid(Kid2Sprite), &typeid(Kid3Sprite),     &typeid(Kid4Sprite),
        &typeid(CabinSprite),     &typeid(TreeSprite), &typeid(SnowTreeSprite), &typeid(NorthPoleSprite),
        &typeid(NorthPoleSprite), &typeid(VentSprite)};
    ASSERT_EQ(scenery.size(), world.scenery.size());
    for (std::size_t i = 0; i < scenery.size(); ++i)
        EXPECT_EQ(*scenery[i], typeid(*world.scenery[i])) << "scenery " << i;
    EXPECT_EQ(255, world.scenery[7]->alpha);
    EXPECT_EQ(0, world.scenery[9]->alpha);

    // Each sprite's kind, which traces name, is the TYPE it was placed with.
    std::vector<std::string> placedTypes, builtKinds;
    // Both lists are filled in the order obstacles, checkpoints, background objects, so they can
    // be compared whole. The heater is left out here because no sprite was built for it.
    for (const Obstacle& o : level.obstacles)
        if (o.kind != K::heater) placedTypes.emplace_back(typeName(o.kind));
    for (const Checkpoint& o : level.checkpoints) placedTypes.emplace_back(typeName(o.kind));
    for (const BackgroundObject& o : level.backgroundObjects) placedTypes.emplace_back(typeName(o.kind));
    for (const auto& sprite : world.obstacles) builtKinds.emplace_back(sprite->kindName());
    for (const auto& sprite : world.scenery) builtKinds.emplace_back(sprite->kindName());
    EXPECT_EQ(placedTypes, builtKinds);

    // Registered: the snowflake, every obstacle and checkpoint once, the
    // borders and the zones; scenery never.
    EXPECT_EQ(1 + 9 + 4 + 4, world.collisions.proxyCount);
    // Compares addresses, so a piece of scenery would be found even if the total count happened to
    // be right.
    for (int i = 0; i < world.collisions.proxyCount; ++i) {
        const Collider* s = world.collisions.proxies[i].collider;
        for (const auto& decoration : world.scenery) EXPECT_NE(decoration.get(), s);
    }
}

TEST_F(LevelWorldTest, TheTileGridFollowsTheLevelAndTileSizes) {
    struct Case {
        const char* what;
        std::uint32_t width, height, tileWidth, tileHeight;
        const char* title;
        std::size_t rows, columns;
    };
    // Columns and rows come from whole division: 4100 / 500 is still 8. A refused grid is empty,
    // not partly built. In the last case the count is 65536 * 65536 = 2^32, which wraps to 0 in 32
    // bits, so a limit checked on a 32-bit product would let it through.
    const Case cases[] = {
        {"whole tiles", 4000, 2000, 500, 500, "Plain", 4, 8},
        {"a partial column gets no tile", 4100, 2000, 500, 500, "Plain", 4, 8},
        {"tile width 0", 4000, 2000, 0, 500, "Plain", 0, 0},
        {"tile height 0", 4000, 2000, 500, 0, "Plain", 0, 0},
        {"no title", 4000, 2000, 500, 500, "", 0, 0},
        {"a title that leaves the folder", 4000, 2000, 500, 500, "..", 0, 0},
        {"far too many tiles", 65536, 65536, 1, 1, "Plain", 0, 0},
    };
    for (const Case& c : cases) {
        LevelData level = plainLevel(c.width, c.height);
        level.tileWidth = c.tileWidth;
        level.tileHeight = c.tileHeight;
        level.title = c.title;
        LevelWorld world;
        // Output is captured around loadTiles alone, so whatever is said comes from building the
        // grid.
        testing::internal::CaptureStdout();
        world.loadTiles(level);
        const std::string said = testing::internal::GetCapturedStdout();
        ASSERT_EQ(c.rows, world.tiles.size()) << c.what;
        EXPECT_EQ(c.rows * c.columns, world.tileCount()) << c.what;
        EXPECT_EQ(c.rows == 0, !said.empty()) << c.what << ": a grid that is refused says so";
        // The camera gets its sizes even when the grid is refused, so the rest of the level can
        // still be placed and viewed.
        EXPECT_EQ(c.width, world.camera.levelWidth) << c.what;
        EXPECT_EQ(960u, world.camera.width) << c.what;
        // Drawing a world without its grid draws no tile and divides by nothing.
        world.introRunning = false;
        // Set by hand together with the ended intro, so that draw takes the play path with tiles
        // still unread, including the cases whose tile width or height is 0.
        world.tilesPending = true;
        world.draw();
    }
}

TEST_F(LevelWorldTest, TilesAreNamedRowThenColumnAndReadColumnsFirst) {
    // 1300 / 100 gives 13 columns and 1200 / 100 gives 12 rows, enough for both indexes to reach
    // two digits.
    LevelData level = plainLevel(1300, 1200);
    level.tileWidth = 100;
    level.tileHeight = 100;
    LevelWorld world;
    world.loadTiles(level);
    ASSERT_EQ(12u, world.tiles.size());
    ASSERT_EQ(13u, world.tiles[0].size());
    EXPECT_EQ("Levels//Plain//background112.png", world.tiles[1][12]->backgroundFile);
    // The name joins row and column with nothing between them: row 1, column 12 and row 11, column
    // 2 both give 112. Two tiles may therefore share one picture once an index reaches 10.
    EXPECT_EQ(world.tiles[1][12]->backgroundFile, world.tiles[11][2]->backgroundFile);
    EXPECT_EQ("Levels//Plain//map112.png", world.tiles[11][2]->foregroundFile);
    // The column sets x and the row sets y: column 12 lies at 1200 and row 1 at 100, although the
    // grid is indexed row first.
    EXPECT_EQ(1200, world.tiles[1][12]->x);
    EXPECT_EQ(100, world.tiles[1][12]->y);
}

TEST_F(LevelWorldTest, TilesReadDownEachColumnInTurn) {
    // Foregrounds take sprite numbers as they load: down the first column,
    // then the next, as the one-pass load at play does.
    LevelData level = plainLevel(200, 200);
    level.tileWidth = 100;
    level.tileHeight = 100;
    const std::string dir = root + "/Levels/Plain/";
    std::filesystem::create_directories(dir);
    const ofPixels px = [] {
        ofPixels p;
        p.allocate(2, 2);
        return p;
    }();
    // The first digit is the row and the second the column. A tile needs both its background and
    // its map picture.
    for (const char* cell : {"00", "01", "10", "11"}) {
        ASSERT_TRUE(ofSavePngFile(dir + "background" + cell + ".png", px));
        ASSERT_TRUE(ofSavePngFile(dir + "map" + cell + ".png", px));
    }
    LevelWorld world;
    world.loadTiles(level);
    // The argument limits how many tiles are read in one call. Two tiles finish column 0, so tile
    // 1,0 is loaded and tile 0,1 is not; reading along rows would give the opposite.
    world.loadPendingTiles(2);
    EXPECT_TRUE(world.tiles[1][0]->loaded);
    EXPECT_FALSE(world.tiles[0][1]->loaded);
    world.loadPendingTiles(2);
    // Together the three checks fix the numbering as 0,0 then 1,0 then 0,1 then 1,1. Sprite
    // numbers follow the reading order, so a change of order would renumber the foregrounds.
    EXPECT_LT(world.tiles[0][0]->foreground.id, world.tiles[1][0]->foreground.id);
    EXPECT_LT(world.tiles[1][0]->foreground.id, world.tiles[0][1]->foreground.id);
    EXPECT_LT(world.tiles[0][1]->foreground.id, world.tiles[1][1]->foreground.id);
}

// Reading tiles is the update's work: the first play frame reads what the
// intro had no time for, and each play frame tries a tile in view that could
// not be read. Drawing reads, registers and says nothing, however often.
TEST_F(LevelWorldTest, TilesAreReadByPlayFramesAndDrawingChangesNothing) {
    LevelData level = plainLevel(200, 200);
    level.tileWidth = 100;
    level.tileHeight = 100;
    level.snowflakeWidth = 8;
    level.snowflakeHeight = 8;
    const std::string dir = root + "/Levels/Plain/";
    std::filesystem::create_directories(dir);
    ofPixels px;
    px.allocate(2, 2);
    for (const char* cell : {"00", "01", "10", "11"}) {
        // Tile 1,1 gets a map but no background, which makes it the one tile that can't be loaded
        // fully.
        if (std::string(cell) != "11") {
            ASSERT_TRUE(ofSavePngFile(dir + "background" + cell + ".png", px));
        }
        ASSERT_TRUE(ofSavePngFile(dir + "map" + cell + ".png", px));
    }
    LevelWorld world;
    testing::internal::CaptureStdout();
    world.loadTiles(level);
    world.setUpLevel(level);
    testing::internal::GetCapturedStdout();
    // The intro's length is counted from this frame, so setting it by hand makes frame 1 +
    // introFrames the first play frame without running the ones between.
    world.introStartFrame = 1;
    // Taken before any tile is read, so the growth seen later is the foregrounds' alone.
    const int registered = world.collisions.proxyCount;

    testing::internal::CaptureStdout();
    world.update(1 + LevelWorld::introFrames);
    const std::string firstFrame = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, firstFrame.find(MapTile::loadError)) << firstFrame;
    EXPECT_TRUE(world.tiles[0][0]->loaded && world.tiles[0][1]->loaded && world.tiles[1][0]->loaded);
    EXPECT_FALSE(world.tiles[1][1]->loaded);
    // All four count, tile 1,1 as well: its map could be read even though its background couldn't.
    EXPECT_EQ(registered + 4, world.collisions.proxyCount) << "every foreground once";
    const int numbered = world.spritesNumbered();

    testing::internal::CaptureStdout();
    // Drawing repeatedly must leave output, proxies, sprite numbers and loaded flags as they were.
    // A read hidden in draw would show up as another error message or a higher count.
    for (int draw = 0; draw < 3; ++draw) world.draw();
    EXPECT_EQ("", testing::internal::GetCapturedStdout());
    EXPECT_EQ(registered + 4, world.collisions.proxyCount);
    EXPECT_EQ(numbered, world.spritesNumbered());
    EXPECT_FALSE(world.tiles[1][1]->loaded);

    testing::internal::CaptureStdout();
    world.update(2 + LevelWorld::introFrames);
    const std::string nextFrame = testing::internal::GetCapturedStdout();
    const std::string error = MapTile::loadError;
    ASSERT_NE(std::string::npos, nextFrame.find(error)) << "tried again on the next play frame";
    // Searches again from just past the first match, so a second message in the same frame fails
    // the test.
    EXPECT_EQ(std::string::npos, nextFrame.find(error, nextFrame.find(error) + 1)) << "once";
}

TEST_F(LevelWorldTest, ACollectedStarLeavesAfterItsUpdateAndTheNextSpriteStillUpdates) {
    loadPictures(
        {"star.png", "star2.png", "firefs.png", "snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"});
    LevelWorld world;
    // The world is filled by hand instead of by setUpLevel. The snowflake stands at x 3000, far
    // from the objects between 10 and 110, so no contact disturbs the result.
    world.snowflake = SnowflakeSprite(3000, 10, 20, 20);
    world.snowflake.body = world.physics.addBody(3000, 10, 20, 20, 1.0f);
    world.obstacles.push_back(std::make_unique<CollectSprite>(10, 10, 20, 20));
    // Two collected stars stand side by side because removal shifts the list: a loop that erased
    // the first and still moved on would skip the second.
    world.obstacles.push_back(std::make_unique<CollectSprite>(50, 10, 20, 20));
    world.obstacles.push_back(std::make_unique<FireSprite>(90, 10, 20, 20));
    static_cast<CollectSprite&>(*world.obstacles[0]).collected = true;
    static_cast<CollectSprite&>(*world.obstacles[1]).collected = true;
    // The address stays valid when the list shrinks, since the unique_ptr moves and the sprite
    // itself does not.
    GameSprite* fire = world.obstacles[2].get();
    world.introStartFrame = 1;

    world.update(1 + LevelWorld::introFrames);
    ASSERT_EQ(1u, world.obstacles.size());
    EXPECT_EQ(fire, world.obstacles[0].get());
    EXPECT_EQ(1 + LevelWorld::introFrames, fire->lastTime) << "the sprite after the stars updated this frame";
    // The removed stars move to this list and are not destroyed, since a collision proxy refers to
    // its sprite by pointer.
    EXPECT_EQ(2u, world.collected.size()) << "kept alive for the collision system";
}

TEST_F(LevelWorldTest, TheIntroHoldsTheSnowflakeAndACoveredScreenStandsStill) {
    GameplayScreen screen(plainLevel());
    LevelWorld& world = screen.world;
    world.snowflake.body = world.physics.addBody(100, 50, 64, 64, 1.0f);
    // An arbitrary momentum that the intro must overwrite; the first uncovered update replaces it
    // with 250 across and 0 down.
    world.snowflake.body->momentum = Vector(-3, 7, 0);

    // The last argument says whether the screen is covered. A covered update leaves
    // introStartFrame at 0, which stands for a level not yet started.
    screen.update(5, false, true);
    EXPECT_EQ(0, world.introStartFrame) << "covered: the level has not started";
    screen.update(6, false, false);
    EXPECT_EQ(6, world.introStartFrame);
    EXPECT_EQ(250, world.snowflake.body->momentum.x);
    EXPECT_EQ(0, world.snowflake.body->momentum.y);
    EXPECT_EQ(1u, ofSoundPlayLog().size()) << "the intro's music";

    // One frame short of the full length, so the intro still runs and the score stays hidden.
    screen.update(6 + LevelWorld::introFrames - 1, false, false);
    EXPECT_TRUE(world.introRunning);
    EXPECT_FALSE(screen.showScore);
    // Covered frames still count towards the intro's length.
    screen.update(6 + LevelWorld::introFrames, false, true);
    EXPECT_TRUE(world.introRunning);
    // The length is measured from frame numbers, not from updates that ran. The covered frame
    // before this one did no work, yet the intro ends at once here.
    screen.update(6 + LevelWorld::introFrames + 1, false, false);
    EXPECT_FALSE(world.introRunning);
    EXPECT_TRUE(screen.showScore);
}

TEST_F(LevelWorldTest, AWorldNumbersItsSpritesAsItBuildsThemFromZeroForEachLevel) {
    LevelData level = plainLevel();
    level.obstacles = {placed<Obstacle>(ObjectKind::fire), placed<Obstacle>(ObjectKind::star)};
    level.checkpoints = {placed<Checkpoint>(ObjectKind::icecube)};
    GameplayScreen screen(level);
    LevelWorld& world = screen.world;
    // Checks the whole numbering, so it can be used after the first load and again after a reload.
    // Inserting any sprite into the build order shifts every number after it.
    const auto expectBuildOrder = [&world](const char* when) {
        // Contacts come in this order: the snowflake and the borders first.
        EXPECT_EQ(0, world.snowflake.id) << when;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(1 + i, world.borders[i].id) << when;
        EXPECT_EQ(5, world.cloud.id) << when;
        ASSERT_EQ(3u, world.obstacles.size()) << when;
        EXPECT_EQ(6, world.obstacles[0]->id) << when;
        EXPECT_EQ(7, world.obstacles[1]->id) << when;
        EXPECT_EQ(8, world.obstacles[2]->id) << when;
        // The cube holds a second sprite that takes its own number: the cube is 8, its bubble 9,
        // and the zones therefore start at 10.
        EXPECT_EQ(9, static_cast<const IceCubeSprite&>(*world.obstacles[2]).refreshing.id)
            << when << ": the cube's bubble right after it";
        ASSERT_EQ(4u, world.triggerZones.size()) << when;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(10 + i, world.triggerZones[i].id) << when;
        EXPECT_EQ(14, world.intro.id) << when;
        // Numbers 0 to 14 are taken, so the counter stands at 15.
        EXPECT_EQ(15, world.spritesNumbered()) << when;
    };
    world.loadTiles(level);
    world.setUpLevel(level);
    expectBuildOrder("first load");

    // Assigning a fresh world over a loaded one frees the old level first.
    screen = GameplayScreen(level);
    // The reference still names the screen's own member, which the assignment replaced in place,
    // so it now sees an empty world whose numbering is back at 0.
    EXPECT_TRUE(world.tiles.empty());
    EXPECT_EQ(0, world.collisions.proxyCount);
    EXPECT_EQ(0, world.spritesNumbered());
    world.loadTiles(level);
    world.setUpLevel(level);
    expectBuildOrder("loaded again");

    // Another world's sprites take nothing from this one's numbers.
    LevelWorld other;
    other.loadTiles(level);
    other.setUpLevel(level);
    EXPECT_EQ(0, other.snowflake.id);
    // The counter belongs to each world. A shared one would have moved on while the other level
    // was built.
    EXPECT_EQ(15, world.spritesNumbered());
}

// What a frame leaves of a level, as a trace would show it.
std::string stateOf(LevelWorld& world, int frame) {
    // The body may be null before a set-up, in which case the momentum is left out of the text.
    const RigidBody* body = world.snowflake.body;
    std::string state = std::to_string(world.snowflake.x) + "," + std::to_string(world.snowflake.y);
    if (body != nullptr)
        state += " m " + std::to_string(body->momentum.x) + "," + std::to_string(body->momentum.y);
    state +=
        " green " + std::to_string(world.snowflake.green) + " score " + std::to_string(world.snowflake.score);
    state += " camera " + std::to_string(world.camera.x) + "," + std::to_string(world.camera.y);
    state += " obstacles " + std::to_string(world.obstacles.size());
    // Asks for the moments of this one frame, so contacts and respawns are compared at the frame
    // in which they happen and not just by their later effects.
    for (const FrameMoment& moment : world.moments.take(frame))
        state +=
            moment.kind == FrameMoment::Kind::respawn ? " respawn" : std::string(" touched ") + moment.other;
    return state;
}

// A level of two tiles with ground along their bottom, fires and stars: a
// copy taken in play goes on as the original would have, pushed the same
// way, and neither notices when the other goes.
TEST_F(LevelWorldTest, ACopyTakenInPlayGoesOnAloneAsTheOriginalWould) {
    loadPictures({"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png", "firefs.png", "fire2fs.png",
                  "fire3fs.png", "star.png", "star2.png", "icesmall.png"});
    // 1000 by 500 with 500-unit tiles makes one row of two columns, the cells 00 and 01 saved
    // below.
    LevelData level = plainLevel(1000, 500);
    level.obstacles = {Obstacle(ObjectKind::fire, IntPair{400, 330}, IntPair{60, 60}, 0.0f),
                       Obstacle(ObjectKind::star, IntPair{250, 300}, IntPair{40, 40}, 0.0f),
                       Obstacle(ObjectKind::star, IntPair{700, 200}, IntPair{40, 40}, 0.0f)};
    level.checkpoints = {Checkpoint(ObjectKind::icecube, IntPair{800, 380}, IntPair{50, 50}, 0.0f, true)};
    const std::string dir = root + "/Levels/Plain/";
    std::filesystem::create_directories(dir);
    ofPixels sky, ground;
    sky.allocate(500, 500);
    ground.allocate(500, 500);
    for (int y = 0; y < 500; ++y)
        for (int x = 0; x < 500; ++x) {
            sky.setColor(x, y, ofColor(20, 30, 90, 255));
            // The map picture is opaque from y 440 down and fully see-through above, which gives
            // each tile a strip of ground 60 units high.
            ground.setColor(x, y, ofColor(250, 250, 250, y >= 440 ? 255 : 0));
        }
    for (const char* cell : {"00", "01"}) {
        ASSERT_TRUE(ofSavePngFile(dir + "background" + cell + ".png", sky));
        ASSERT_TRUE(ofSavePngFile(dir + "map" + cell + ".png", ground));
    }
    testing::internal::CaptureStdout();
    // Held by pointer so that it can be destroyed partway through the run, while the copy and the
    // control world live on.
    auto original = std::make_unique<LevelWorld>();
    // The control: it gets the same set-up and pushes but is never copied, so its state is the
    // expected one throughout.
    LevelWorld alone;
    for (LevelWorld* world : {original.get(), &alone}) {
        world->loadTiles(level);
        world->setUpLevel(level);
        world->introStartFrame = 1;
    }
    int frame = 1 + LevelWorld::introFrames;
    // Pushes now and then, the same for every world, as taps would give.
    const auto play = [&frame](std::initializer_list<LevelWorld*> worlds) {
        for (LevelWorld* world : worlds) {
            // Pushes on every 20th frame, alternating sides: frame 40 adds -60 across and frame 60
            // adds 90, both with -120 upwards. Without them the snowflake might settle and the
            // worlds would agree for lack of movement.
            if (frame % 20 == 0 && world->snowflake.body != nullptr)
                world->snowflake.body->momentum =
                    world->snowflake.body->momentum + Vector(frame % 40 == 0 ? -60 : 90, -120, 0);
            world->update(frame);
        }
    };
    // The worlds first play 39 frames together, so the copy is made from a level in motion with
    // its tiles already read.
    for (; frame < 40 + LevelWorld::introFrames; ++frame) {
        play({original.get(), &alone});
        ASSERT_EQ(stateOf(alone, frame), stateOf(*original, frame)) << "frame " << frame;
    }

    // A world is full of pointers into itself: bodies held by sprites, events held by zones,
    // colliders held by proxies. The copy must point at its own parts, or it would move the
    // original's and fail once that is gone.
    LevelWorld copy(*original);
    int contacts = 0;
    for (int step = 0; step < 300; ++step, ++frame) {
        // Halfway through, the original goes: the copy holds nothing of it.
        if (step == 150) original.reset();
        // For the first 150 steps all three worlds run; after that the pointer is null and just
        // the copy and the control go on.
        if (original)
            play({original.get(), &copy, &alone});
        else
            play({&copy, &alone});
        const std::string expected = stateOf(alone, frame);
        // Shows that taking a copy didn't disturb the original either, for as long as it exists.
        if (original) {
            const std::string before = stateOf(*original, frame);
            ASSERT_EQ(expected, before) << "the original at frame " << frame;
        }
        const std::string copied = stateOf(copy, frame);
        ASSERT_EQ(expected, copied) << "the copy at frame " << frame;
        // Counts the contacts in the control's text. Equal states would prove little if the
        // snowflake had touched nothing, so the total must be above 0 at the end.
        for (auto at = expected.find("touched"); at != std::string::npos;
             at = expected.find("touched", at + 1))
            contacts += 1;
    }
    testing::internal::GetCapturedStdout();
    EXPECT_GT(contacts, 0) << "the run touched something";
    EXPECT_GT(copy.collisions.proxyCount, 6) << "the tiles' ground is registered";
}

}  // namespace

// The intro hides what is below it only while its slide is opaque, drawn
// at full opacity over all of the view.
TEST_F(LevelWorldTest, TheIntroCoversTheViewOnlyWithAnOpaqueSlideOverAllOfIt) {
    struct Case {
        const char* what;
        bool seeThroughPixel;
        int alpha;
        int cameraX;
        bool introRunning;
        bool covers;
    };
    // Each case after the first changes one thing. A single pixel at alpha 254 or a slide alpha of
    // 254 is enough to stop covering, while moving the camera by 10 is not, because the slide is
    // placed in the window and not in the level.
    const Case cases[] = {
        {"opaque slide over the view", false, 255, 0, true, true},
        {"one see-through pixel", true, 255, 0, true, false},
        {"faded", false, 254, 0, true, false},
        {"the camera looking elsewhere moves no slide", false, 255, 10, true, true},
        {"after the intro", false, 255, 0, false, false},
    };
    for (const Case& c : cases) {
        // The cache is shared by all worlds and every case rewrites intro1.png, so a picture kept
        // from the case before would give the wrong answer. The reset is followed by setting the
        // base path again.
        TextureCache::reset();
        TextureCache::setBasePath("Textures//");
        ofPixels pixels;
        pixels.allocate(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) pixels.setColor(x, y, ofColor(10, 20, 30, 255));
        if (c.seeThroughPixel) pixels.setColor(7, 7, ofColor(10, 20, 30, 254));
        ASSERT_TRUE(ofSavePngFile(root + "/Textures/intro1.png", pixels));
        TextureCache::loadTexture("intro1.png");
        LevelWorld world;
        // Gives the camera its 960 by 640 view, which the slide's size is compared with.
        world.loadTiles(plainLevel());
        world.intro = IntroSprite(0, 0, 960, 640);
        world.intro.alpha = c.alpha;
        world.camera.x = c.cameraX;
        world.camera.y = 0;
        world.introRunning = c.introRunning;
        EXPECT_EQ(c.covers, world.introCoversView()) << c.what;
    }
}

// The intro fills the window wherever the snowflake starts: a level that
// starts low once drew it shifted up by the camera, over a strip of the
// window's clear colour.
TEST_F(LevelWorldTest, TheIntroFillsTheWindowWhereverTheLevelStarts) {
    ofPixels pixels;
    pixels.allocate(8, 8);
    ASSERT_TRUE(ofSavePngFile(root + "/Textures/intro1.png", pixels));
    // At 50 the centred camera would lie above the level and stays at 0; at 1800 it would be 1800
    // + 32 - 320 = 1512 and stops at 2000 - 640 = 1360.
    for (const int startY : {50, 1800}) {
        LevelData level = plainLevel();
        level.startY = startY;
        LevelWorld world;
        world.loadTiles(level);
        world.setUpLevel(level);
        TextureCache::loadTexture("intro1.png");
        // Adds 1 for the high start, where the camera rightly stays at 0, so the check has force
        // for the low start: there the camera must have moved, or the test would show nothing.
        ASSERT_NE(0, world.camera.y + (startY == 50 ? 1 : 0)) << "the camera looks for the low start";
        // Drops earlier records so that the loop sees this one draw alone.
        ofGetRecordingRenderer().clear();
        world.draw();
        bool slideDrawn = false;
        for (const ofDrawRecord& r : ofGetRecordingRenderer().records) {
            // Every picture drawn must fill the window from 0,0, so a tile or sprite showing up
            // during the intro would fail here too.
            if (r.kind != ofDrawRecord::Kind::Texture) continue;
            slideDrawn = true;
            EXPECT_EQ(0, r.x) << "start at " << startY;
            EXPECT_EQ(0, r.y) << "start at " << startY;
            EXPECT_EQ(960, r.w) << "start at " << startY;
            EXPECT_EQ(640, r.h) << "start at " << startY;
        }
        // Without this flag a draw that recorded no picture would pass, since the loop would check
        // nothing.
        EXPECT_TRUE(slideDrawn) << "start at " << startY;
    }
}
