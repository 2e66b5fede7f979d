#include "world/LevelWorld.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "core/TextureCache.h"
#include "physics/PixelMask.h"
#include "platform/ofImage.h"
#include "platform/ofSoundPlayer.h"
#include "sprites/CollectSprite.h"
#include "sprites/NorthPoleSprite.h"
#include "world/ContactRules.h"

namespace Brinmoor {

LevelWorld& LevelWorld::operator=(const LevelWorld& other) {
    if (this == &other) return *this;
    releaseContent();
    snowflake = other.snowflake;
    cloud = other.cloud;
    camera = other.camera;
    intro = other.intro;
    introRunning = other.introRunning;
    openingFrames = other.openingFrames;
    openingIsStory = other.openingIsStory;
    openingSkipped = other.openingSkipped;
    triggerZones = other.triggerZones;
    physics = other.physics;
    collisions = other.collisions;
    tilesPending = other.tilesPending;
    levelTexturesPending = other.levelTexturesPending;
    masksPending = other.masksPending;
    borders = other.borders;
    introStartFrame = other.introStartFrame;
    introMusic = other.introMusic;
    events = LevelEvents();
    snowflake.moments = &moments;
    nextSpriteId = other.nextSpriteId;
    return *this;
}

namespace {

std::vector<std::unique_ptr<GameSprite>> cloneAll(const std::vector<std::unique_ptr<GameSprite>>& sprites) {
    std::vector<std::unique_ptr<GameSprite>> copies;
    copies.reserve(sprites.size());
    for (const auto& sprite : sprites) copies.push_back(sprite->clone());
    return copies;
}

}  // namespace

LevelWorld::LevelWorld(const LevelWorld& other)
    : snowflake(other.snowflake),
      cloud(other.cloud),
      camera(other.camera),
      intro(other.intro),
      introRunning(other.introRunning),
      triggerZones(other.triggerZones),
      physics(other.physics),
      collisions(other.collisions),
      scenery(cloneAll(other.scenery)),
      obstacles(cloneAll(other.obstacles)),
      tilesPending(other.tilesPending),
      levelTexturesPending(other.levelTexturesPending),
      masksPending(other.masksPending),
      borders(other.borders),
      introStartFrame(other.introStartFrame),
      introMusic(other.introMusic),
      collected(cloneAll(other.collected)),
      events(other.events),
      moments(other.moments),
      tileColumns(other.tileColumns),
      nextTileToLoad(other.nextTileToLoad),
      nextMaskSprite(other.nextMaskSprite),
      slidesDropped(other.slidesDropped),
      nextSpriteId(other.nextSpriteId) {
    tiles.resize(other.tiles.size());
    for (std::size_t r = 0; r < tiles.size(); ++r)
        for (const auto& tile : other.tiles[r])
            tiles[r].push_back(tile ? std::make_unique<MapTile>(*tile) : nullptr);
    relinkCopyOf(other);
}

void LevelWorld::relinkCopyOf(const LevelWorld& original) {
    std::unordered_map<const Collider*, GameSprite*> counterparts;
    const auto pair = [&counterparts](const GameSprite& theirs, GameSprite& mine) {
        counterparts[&theirs] = &mine;
    };
    pair(original.snowflake, snowflake);
    pair(original.cloud, cloud);
    pair(original.intro, intro);
    for (std::size_t i = 0; i < borders.size(); ++i) pair(original.borders[i], borders[i]);
    for (std::size_t i = 0; i < triggerZones.size(); ++i)
        pair(original.triggerZones[i], triggerZones[i]);
    for (std::size_t i = 0; i < obstacles.size(); ++i) pair(*original.obstacles[i], *obstacles[i]);
    for (std::size_t i = 0; i < scenery.size(); ++i) pair(*original.scenery[i], *scenery[i]);
    for (std::size_t i = 0; i < collected.size(); ++i) pair(*original.collected[i], *collected[i]);
    for (std::size_t r = 0; r < tiles.size(); ++r)
        for (std::size_t c = 0; c < tiles[r].size(); ++c) {
            if (!tiles[r][c]) continue;
            pair(original.tiles[r][c]->foreground, tiles[r][c]->foreground);
            if (tiles[r][c]->collisionSystem != nullptr) tiles[r][c]->collisionSystem = &collisions;
        }
    collisions.relink(
        [&counterparts](const Collider* theirs) -> Collider* { return counterparts.at(theirs); });

    // Bodies sit in a fixed table, so a body's place in the copy's is its place in the original's.
    for (const auto& entry : counterparts) {
        GameSprite& mine = *entry.second;
        for (std::size_t at = 0; at < physics.bodies.size(); ++at)
            if (mine.body == &original.physics.bodies[at]) mine.body = &physics.bodies[at];
    }
    snowflake.moments = &moments;
    for (TriggerZone& zone : triggerZones) zone.events = &events;
    for (auto* sprites : {&obstacles, &scenery, &collected})
        for (auto& sprite : *sprites)
            if (auto* pole = dynamic_cast<NorthPoleSprite*>(sprite.get())) pole->events = &events;
}

LevelWorld::~LevelWorld() {
    releaseContent();
}

void LevelWorld::releaseContent() {
    // Pictures decoded ahead for tiles this world never read are not needed.
    if (nextTileToLoad < tileCount()) ofClearPrefetchedImages();
    obstacles.clear();
    scenery.clear();
    collected.clear();
    tiles.clear();
    tileColumns = 0;
    nextTileToLoad = 0;
    nextMaskSprite = 0;
    slidesDropped = 0;
    events = LevelEvents();
    nextSpriteId = 0;
}

const char* const LevelWorld::introMusicFile = "Audio//intro.mp3";

// The story's tune is music: it follows the music's volume.
void LevelWorld::loadIntroMusic() {
    introMusic = GameSound(introMusicFile, false);
    introMusic.setGroup(ofSoundGroup::music);
}

void LevelWorld::update(int frame) {
    moments.start(frame);
    if (introStartFrame == 0) {
        introStartFrame = frame;
        if (openingIsStory) introMusic.play();
    }
    const int elapsed = frame - introStartFrame;
    if (elapsed >= openingFrames || openingSkipped) {
        // The story's music ends with a story cut short, and however short
        // the opening was, the snowflake enters moving right.
        if (introRunning && openingSkipped) introMusic.stop();
        if (introRunning && snowflake.body != nullptr) snowflake.body->momentum = Vector(maxMomentum, 0, 0);
        // The ground is all there before the first step, as a full story
        // leaves it, however little time the opening had to read it.
        if (introRunning && tilesPending) {
            loadPendingTiles(tileCount());
            tilesPending = false;
        }
        playFrame(frame);
        return;
    }
    if (openingIsStory) {
        intro.update(elapsed);
        dropShownSlides(intro.frame);
        uploadNextSlide(intro.frame);
    }
    ofSoundUpdate();
    // The snowflake enters the level moving right, whatever the level gave it.
    if (snowflake.body != nullptr) snowflake.body->momentum = Vector(maxMomentum, 0, 0);
    // A tile is read once the second core has decoded its pictures: reading
    // it sooner would decode them here, in the frame. Only as long as the
    // intro has a frame to spare for each tile still unread, though: every
    // tile is read by the intro's end whatever the second core managed.
    bool readTile = false;
    if (tilesPending && !tilesRead()) {
        const std::size_t tilesLeft =
            (tileCount() - nextTileToLoad + tilesPerIntroFrame - 1) / tilesPerIntroFrame;
        const bool timeToWait = static_cast<std::size_t>(openingFrames - elapsed) > tilesLeft;
        readTile = !timeToWait || !nextTileDecoding();
    }
    if (readTile) loadPendingTiles(tilesPerIntroFrame);
    // The sprites' pictures, one a frame, in the frames no tile is read, so
    // the first play frame does not wait on them.
    else if (levelTexturesPending)
        levelTexturesPending = uploadLevelTexture();
    // Then the sprites' collision masks, made otherwise at the snowflake's
    // first brush with each picture: up to 60 us in that play frame.
    else if (masksPending)
        masksPending = buildSpriteMasks(masksPerIntroFrame);
}

bool LevelWorld::buildSpriteMasks(std::size_t count) {
    const auto build = [](const GameSprite& sprite) {
        for (const std::string& name : sprite.frames)
            if (TextureCache::contains(name))
                (void)PixelMask::of(TextureCache::getTexture(name), sprite.width, sprite.height);
    };
    if (nextMaskSprite == 0) build(snowflake);
    const std::size_t end = std::min(obstacles.size(), nextMaskSprite + count);
    for (; nextMaskSprite < end; ++nextMaskSprite) build(*obstacles[nextMaskSprite]);
    return nextMaskSprite < obstacles.size();
}

void LevelWorld::uploadSlide(GameTexture& slide) {
    slide.prepare();
    slide.releasePixelsOnceUploaded();
}

bool LevelWorld::uploadSlideRows(GameTexture& slide) {
    if (!slide.prepareRows(uploadRowsPerFrame)) return false;
    slide.releasePixelsOnceUploaded();
    return true;
}

// The slide after the one shown reaches the graphics card while this one
// shows, a band of rows a frame, not all of them while the menu waits. One
// that shows this frame without being there yet goes whole.
void LevelWorld::uploadNextSlide(int shown) {
    const int count = static_cast<int>(intro.frames.size());
    for (int slide = std::max(shown, 0); slide <= shown + 1 && slide < count; ++slide) {
        if (!TextureCache::contains(intro.frames[slide])) continue;
        GameTexture& picture = TextureCache::getTexture(intro.frames[slide]);
        if (picture.isUploaded()) continue;
        if (slide == shown)
            uploadSlide(picture);
        else
            (void)uploadSlideRows(picture);
    }
}

// The intro never goes back to a slide, and a level shows it once: the
// pictures already shown make room for the level's tiles.
void LevelWorld::dropShownSlides(int upTo) {
    const int count = std::min(upTo, static_cast<int>(intro.frames.size()));
    for (; slidesDropped < count; ++slidesDropped) TextureCache::unloadTexture(intro.frames[slidesDropped]);
}

void LevelWorld::playFrame(int frame) {
    if (introRunning) dropShownSlides(static_cast<int>(intro.frames.size()));
    introRunning = false;
    physics.step();
    snowflake.update(frame);
    camera.follow(centreOf(snowflake.x, snowflake.width), centreOf(snowflake.y, snowflake.height));
    cloud.update(frame);
    updateObstacles(frame);
    for (auto& sprite : scenery) sprite->update(frame);
    ContactRules::resolve(collisions);
    readTilesInView();
}

// Tiles the intro had no time for, then any tile in view that could not be
// read before (its foreground is registered on the first try only). This
// ends the play frame so that the frame's drawing finds them ready and the
// foregrounds join the collision pass from the next frame on.
void LevelWorld::readTilesInView() {
    if (tilesPending) {
        loadPendingTiles(tileCount());
        tilesPending = false;
    }
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
    camera.visibleTiles(firstRow, lastRow, firstColumn, lastColumn);
    const int rows = static_cast<int>(tiles.size());
    const int columns = static_cast<int>(tileColumns);
    for (int r = std::max(firstRow, 0); r <= lastRow && r < rows; ++r)
        for (int c = std::max(firstColumn, 0); c <= lastColumn && c < columns; ++c) {
            MapTile& tile = *tiles[r][c];
            if (!tile.loaded && !tile.load(collisions, nextSpriteId))
                std::cout << MapTile::loadError << std::endl;
        }
}

// Every obstacle is updated exactly once; a star collected by now leaves the
// list right after its update and the walk goes on with the one after it.
void LevelWorld::updateObstacles(int frame) {
    std::size_t i = 0;
    while (i < obstacles.size()) {
        GameSprite& obstacle = *obstacles[i];
        obstacle.update(frame);
        // Only stars are collectable; a cast that searched the type of every
        // obstacle each frame cost a tenth of a play frame.
        if (obstacle.isCollectable && static_cast<const CollectSprite&>(obstacle).collected) {
            collected.push_back(std::move(obstacles[i]));
            obstacles.erase(obstacles.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

void LevelWorld::draw() {
    const int offsetX = -camera.x;
    const int offsetY = -camera.y;
    // The intro fills the window, wherever the camera already looks for the
    // snowflake's start: drawn by the camera, a level that starts low showed
    // it shifted up over a strip of the clear colour.
    if (introRunning) {
        if (openingIsStory) intro.draw(0, 0);
        return;
    }
    drawTiles(offsetX, offsetY);
    for (auto& sprite : scenery)
        if (camera.isVisible(sprite->x, sprite->y, sprite->width, sprite->height))
            sprite->draw(offsetX, offsetY);
    cloud.draw(offsetX, offsetY);
    for (auto& sprite : obstacles) {
        if (!camera.isVisible(sprite->x, sprite->y, sprite->width, sprite->height)) continue;
        if (drawOutlines && HazardOutlines::isOutlined(*sprite)) outlines.draw(*sprite, offsetX, offsetY);
        sprite->draw(offsetX, offsetY);
    }
    snowflake.draw(offsetX, offsetY);
}

void LevelWorld::prepareOutlines() {
    for (const auto& sprite : obstacles)
        if (HazardOutlines::isOutlined(*sprite) &&
            camera.isVisible(sprite->x, sprite->y, sprite->width, sprite->height))
            outlines.prepare(*sprite);
}

bool LevelWorld::introCoversView() const {
    const std::string* slide = intro.currentFrameName();
    if (!introRunning || !openingIsStory || slide == nullptr || !TextureCache::contains(*slide)) return false;
    const GameTexture& picture = TextureCache::getTexture(*slide);
    // As the sprite draws it: its own rectangle, in the window.
    const double left = static_cast<double>(intro.x);
    const double top = static_cast<double>(intro.y);
    return intro.width != 0 && intro.height != 0 && intro.alpha == 255 && picture.isOpaque() && left <= 0 &&
           top <= 0 && left + intro.width >= camera.width && top + intro.height >= camera.height;
}

void LevelWorld::drawTiles(int offsetX, int offsetY) const {
    int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
    camera.visibleTiles(firstRow, lastRow, firstColumn, lastColumn);
    // The camera's ranges come from the level's sizes, the grid from the same
    // sizes; the bounds keep a grid that was refused from being read.
    const int rows = static_cast<int>(tiles.size());
    const int columns = static_cast<int>(tileColumns);
    for (int r = std::max(firstRow, 0); r <= lastRow && r < rows; ++r)
        for (int c = std::max(firstColumn, 0); c <= lastColumn && c < columns; ++c)
            tiles[r][c]->draw(offsetX, offsetY);
}

bool LevelWorld::nextTileDecoding() const {
    const std::size_t rows = tiles.size();
    const MapTile& tile = *tiles[nextTileToLoad % rows][nextTileToLoad / rows];
    return ofImageStillDecoding(tile.foregroundFile) || ofImageStillDecoding(tile.backgroundFile);
}

void LevelWorld::loadPendingTiles(std::size_t count) {
    const std::size_t rows = tiles.size();
    const std::size_t total = tileCount();
    for (; count > 0 && nextTileToLoad < total; ++nextTileToLoad, --count) {
        const std::size_t column = nextTileToLoad / rows;
        const std::size_t row = nextTileToLoad % rows;
        MapTile& tile = *tiles[row][column];
        tile.load(collisions, nextSpriteId);
        // Uploaded with the reading, so the frame that first shows the tile
        // does not wait for it either; the memory copy of the background,
        // which nothing reads back, then goes.
        tile.texture.prepare();
        tile.texture.releasePixelsOnceUploaded();
        if (tile.hasForeground && !tile.foregroundMerged && !tile.foreground.frames.empty())
            TextureCache::getTexture(tile.foreground.frames[0]).prepare();
    }
}

}  // namespace Brinmoor
