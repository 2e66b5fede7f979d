#pragma once

#include <array>
#include <memory>
#include <vector>

#include "core/GameSound.h"
#include "core/GameTexture.h"
#include "level/LevelData.h"
#include "physics/CollisionSystem.h"
#include "physics/PhysicsWorld.h"
#include "sprites/BorderSprite.h"
#include "sprites/CloudSprite.h"
#include "sprites/IntroSprite.h"
#include "sprites/LevelEvents.h"
#include "sprites/SnowflakeSprite.h"
#include "sprites/TriggerZone.h"
#include "world/Camera.h"
#include "world/HazardOutlines.h"
#include "world/MapTile.h"

namespace Brinmoor {

// Everything a running level holds, and its frame: the intro, then play
// frames of one simulation step, the sprites' updates, the camera, the
// collision pass under the game's contact rules, and the reading of the
// tiles that come into view. Drawing only draws: a frame may be drawn twice,
// or not at all, without changing the game. The collision system, the bodies
// and the sprites' events refer to things in here by address, so a world is
// filled in place and never moved once loaded; a copy is a level of its own,
// whose links all lead into the copy, and plays on alone from where the
// original stood. Pictures stay shared through the cache, read only. The
// world numbers its sprites
// in the order it builds them, from 0 for each level: contacts are reported
// in the order of those numbers.
class LevelWorld {
public:
    static constexpr int introFrames = 1199;
    static constexpr double maxMomentum = 250.0;
    // Tiles read per intro frame: the reading is spread over the intro so
    // that no frame stalls on a picture when play begins.
    static constexpr int tilesPerIntroFrame = 1;
    // Rows of a large picture handed to the graphics card per frame: a slide
    // whole is a frame's budget on a software OpenGL, a tenth of it is not.
    static constexpr int uploadRowsPerFrame = 64;
    // Obstacles whose collision masks are made per intro frame, once the
    // tiles and pictures are in: a few dozen microseconds each at most.
    static constexpr std::size_t masksPerIntroFrame = 8;
    // A grid beyond this many tiles is refused: far more than the collision
    // table could take, and a malformed level must not exhaust memory.
    static constexpr std::size_t maxTiles = 4096;

    LevelWorld() = default;
    LevelWorld(const LevelWorld& other);
    // Frees this world's content, then copies the other's state. Worlds are
    // copied only before they load, so there is no content to copy.
    LevelWorld& operator=(const LevelWorld& other);
    ~LevelWorld();

    void update(int frame);
    void draw();
    // The outlines of what is in view, made ready outside the draw.
    void prepareOutlines();
    // Whether draw shows nothing but an opaque intro slide over all the view.
    bool introCoversView() const;

    static const char* const introMusicFile;

    // Starts decoding the level's pictures on the second core while the
    // sounds load; setUpLevel then finds them ready.
    static void prefetchTextures();
    // A step of getting ready, a frame at a time while the title menu waits,
    // what every level starts with: its pictures and sounds are decoded on
    // the second core, the pictures made into textures, and the intro's
    // slides handed to the graphics card, so that setting up a level finds
    // them done. A level set up before they are all ready reads the rest
    // itself, as without this. True once everything is ready.
    static bool prepareContent();
    // Hands an intro slide to the graphics card and, the intro only drawing
    // it, lets its memory copy go.
    static void uploadSlide(GameTexture& slide);
    // The same a band of rows a call; true once the card holds all of it.
    static bool uploadSlideRows(GameTexture& slide);
    void loadIntroMusic();
    // Builds the grid of unloaded tiles and sets up the camera.
    void loadTiles(const LevelData& levelData);
    // Textures, the snowflake and its body, borders, cloud, one sprite per
    // level object, the hint zones and the intro. The first level's four
    // tutorial zones are its own; any other level gets one zone per hint in
    // its file.
    void setUpLevel(const LevelData& levelData);

    // Loads up to `count` tiles that are still unread, in the order of the
    // one-pass load (columns outer), so foregrounds register in the same order.
    void loadPendingTiles(std::size_t count);
    std::size_t tileCount() const { return tileColumns * tiles.size(); }
    // Whether every tile has been read (or tried), as the intro reads them.
    bool tilesRead() const { return nextTileToLoad >= tileCount(); }
    // Whether the next unread tile's pictures are still being decoded ahead.
    bool nextTileDecoding() const;

    SnowflakeSprite snowflake;
    CloudSprite cloud;
    Camera camera;
    IntroSprite intro;
    // The level's opening, before play: while it runs the snowflake waits.
    // The story's slides (with their music) take introFrames; a shorter
    // opening is a title card the screen above draws, and 0 frames goes
    // straight into play. skipOpening ends it at the next update.
    bool introRunning = true;
    int openingFrames = introFrames;
    bool openingIsStory = true;
    bool openingSkipped = false;
    void skipOpening() { openingSkipped = introRunning; }
    // Filled once before the collision system learns their addresses.
    std::vector<TriggerZone> triggerZones;
    PhysicsWorld physics;
    CollisionSystem collisions;
    std::vector<std::unique_ptr<GameSprite>> scenery;
    std::vector<std::unique_ptr<GameSprite>> obstacles;
    // Fire, smoke and stars are drawn in their high-contrast outlines.
    bool drawOutlines = false;
    HazardOutlines outlines;
    std::vector<std::vector<std::unique_ptr<MapTile>>> tiles;  // rows, then columns
    bool tilesPending = false;
    bool levelTexturesPending = false;
    bool masksPending = false;
    std::array<BorderSprite, 4> borders;
    int introStartFrame = 0;
    GameSound introMusic;
    // Collected stars leave `obstacles` but the collision system still refers
    // to them, so the world keeps them until it goes.
    std::vector<std::unique_ptr<GameSprite>> collected;
    // What the level's sprites raised for the screen showing it.
    LevelEvents events;
    // The contacts and melts of the last update, for tools that trace a run.
    // A reload keeps them: a restart's frame is traced like any other.
    FrameMoments moments;

    // How many sprites this level has numbered so far: the next one's number.
    int spritesNumbered() const { return nextSpriteId; }

private:
    // Centre of a sprite's extent, truncated toward zero as the camera expects.
    static int centreOf(int position, int size) { return static_cast<int>(position + size * 0.5); }

    void playFrame(int frame);
    void updateObstacles(int frame);
    void readTilesInView();
    void drawTiles(int offsetX, int offsetY) const;
    void releaseContent();
    void number(GameSprite& sprite) { sprite.id = nextSpriteId++; }
    // Points a copy's links (bodies, colliders, events) at its own parts.
    void relinkCopyOf(const LevelWorld& original);
    void dropShownSlides(int upTo);
    void uploadNextSlide(int shown);
    // Hands the first of the level's pictures the graphics card lacks to it;
    // false once it holds them all.
    static bool uploadLevelTexture();
    // Makes the collision masks of the snowflake's pictures and of the next
    // `count` obstacles' at their drawn sizes; false once every obstacle's
    // are made.
    bool buildSpriteMasks(std::size_t count);

    std::size_t tileColumns = 0;
    std::size_t nextTileToLoad = 0;
    std::size_t nextMaskSprite = 0;
    int slidesDropped = 0;
    int nextSpriteId = 0;
};

}  // namespace Brinmoor
