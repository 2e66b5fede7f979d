// The level world's loaders: the tile grid and the content set-up that turns
// a level file into sprites, bodies and colliders.

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>

#include "core/InputPictures.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "platform/ofAppRunner.h"
#include "platform/ofImage.h"
#include "platform/ofSoundPlayer.h"
#include "sprites/IceCubeSprite.h"
#include "sprites/NorthPoleSprite.h"
#include "world/LevelWorld.h"
#include "world/SpriteFactory.h"

namespace Brinmoor {

namespace {

constexpr const char* textureFolder = "Textures//";
constexpr int viewWidth = 960;
constexpr int viewHeight = 640;

// Pictures every level's sprites draw, loaded at their own size. "kid3.png"
// comes last: the children in the background include the third one too.
const char* const levelTextures[] = {"firefs.png",         "fire2fs.png",        "fire3fs.png",
                                     "icesmall.png",       "polefs.png",         "polefs2.png",
                                     "cloudfix.png",       "shovel.png",         "kid1c.png",
                                     "kid2.png",           "kid4.png",           "tree.png",
                                     "snowtree.png",       "cabin.png",          "smoke1.png",
                                     "smoke2.png",         "smoke3.png",         "impulse_msg_1.png",
                                     "impulse_msg_2.png",  "impulse_msg_3.png",  "impulse2_msg_1.png",
                                     "impulse2_msg_2.png", "impulse2_msg_3.png", "impulse3_msg_1.png",
                                     "impulse3_msg_2.png", "impulse3_msg_3.png", "intro1.png",
                                     "intro2.png",         "intro3b.png",        "intro4.png",
                                     "intro5.png",         "intro6.png",         "star.png",
                                     "star2.png",          "fan1.png",           "fan2.png",
                                     "fan3.png",           "hurt_prompt2.png",   "kid3.png"};

const char* const snowflakeTextures[] = {"snow4c.png", "snow3hurt2.png", "snow3veryhurt.png"};

struct TutorialZone {
    int x, y, width, height;
    const char* text;
    TriggerZone::Kind kind;
};

// The first level teaches the game with these; they are its alone. Their
// words are English here, as the traces name them, and translated as the
// levels' own hints are, where the hint is shown.
constexpr const char* tutorialLevel = "level1.xml";
const TutorialZone tutorialZones[] = {
    {1200, 0, 200, 300, NC_("level hint", "Tap the screen"), TriggerZone::Kind::tapHint},
    {2000, 0, 200, 300, NC_("level hint", "Avoid Hot Obstacles"), TriggerZone::Kind::hotHint},
    {2900, 700, 300, 300, NC_("level hint", "Cool Down on the Cube"), TriggerZone::Kind::cubeHint},
    {1650, 1500, 600, 500, "", TriggerZone::Kind::push},
};

std::string tileFile(const std::string& dir, const char* kind, std::size_t row, std::size_t column) {
    return dir + kind + std::to_string(row) + std::to_string(column) + ".png";
}

}  // namespace

void LevelWorld::loadTiles(const LevelData& levelData) {
    const std::string dir = "Levels//" + levelData.title + "//";
    camera = Camera(0, 0, viewWidth, viewHeight);
    camera.levelWidth = levelData.levelWidth;
    camera.levelHeight = levelData.levelHeight;
    camera.tileWidth = levelData.tileWidth;
    camera.tileHeight = levelData.tileHeight;
    ofSetWindowShape(static_cast<int>(camera.width), static_cast<int>(camera.height));

    tiles.clear();
    tileColumns = 0;
    nextTileToLoad = 0;
    if (levelData.tileWidth == 0 || levelData.tileHeight == 0 ||
        !LevelData::isPlainFolderName(levelData.title)) {
        std::cout << "The level has no tile size or no usable title: it is played without tiles" << std::endl;
        return;
    }
    const std::size_t columns = levelData.levelWidth / levelData.tileWidth;
    const std::size_t rows = levelData.levelHeight / levelData.tileHeight;
    if (columns * rows > maxTiles) {
        std::cout << "The level's tile grid of " << rows << " by " << columns
                  << " tiles is too large: it is played without tiles" << std::endl;
        return;
    }
    tiles.resize(rows);
    for (auto& row : tiles) row.resize(columns);
    tileColumns = rows > 0 ? columns : 0;
    const int w = static_cast<int>(levelData.tileWidth);
    const int h = static_cast<int>(levelData.tileHeight);
    std::vector<std::string> pictures;
    for (std::size_t c = 0; c < columns; ++c)
        for (std::size_t r = 0; r < rows; ++r) {
            auto& tile = tiles[r][c];
            tile = std::make_unique<MapTile>(w * static_cast<int>(c), h * static_cast<int>(r), w, h,
                                             tileFile(dir, "background", r, c), tileFile(dir, "map", r, c));
            pictures.push_back(tile->foregroundFile);
            pictures.push_back(tile->backgroundFile);
        }
    // Decoded on the second core in the order the intro reads them.
    ofPrefetchImages(pictures);
    tilesPending = true;
}

void LevelWorld::prefetchTextures() {
    std::vector<std::string> pictures;
    for (const char* name : snowflakeTextures) pictures.push_back(std::string(textureFolder) + name);
    for (const char* name : levelTextures)
        if (!TextureCache::isPrepared(std::string(textureFolder) + forPlayersInput(name)))
            pictures.push_back(std::string(textureFolder) + forPlayersInput(name));
    ofPrefetchImages(pictures);
}

bool LevelWorld::prepareContent() {
    std::vector<std::string> sounds = {introMusicFile, NorthPoleSprite::completeSoundFile};
    sounds.insert(sounds.end(), SnowflakeSprite::soundFiles.begin(), SnowflakeSprite::soundFiles.end());
    ofPrefetchSounds(sounds);
    // The snowflake's pictures are resized to each level's snowflake: they
    // are only decoded ahead, and set up with the level.
    std::vector<std::string> asked;
    for (const char* name : snowflakeTextures) asked.push_back(std::string(textureFolder) + name);
    // The intro's slides first, the first slide first: it shows in the frame
    // Play is chosen in, so it alone goes to the graphics card now; the intro
    // hands over the others a slide ahead of each (uploadNextSlide), which
    // keeps the menu's frames light.
    std::vector<std::string> pictures;
    for (const char* slide : IntroSprite::slides)
        pictures.push_back(std::string(textureFolder) + forPlayersInput(slide));
    for (const char* name : levelTextures)
        pictures.push_back(std::string(textureFolder) + forPlayersInput(name));
    const std::string firstSlide = pictures.front();
    bool ready = true;
    for (const std::string& path : pictures) {
        if (TextureCache::isPrepared(path)) continue;
        // An unreadable picture is left for the level's set-up to tell.
        const ofPrefetchState state = TextureCache::prepareTexture(path);
        if (state == ofPrefetchState::unreadable) continue;
        if (state != ofPrefetchState::taken) {
            asked.push_back(path);
            ready = false;
        }
    }
    // The first slide reaches the graphics card a band of rows a frame.
    if (GameTexture* first = TextureCache::findPrepared(firstSlide);
        first != nullptr && !uploadSlideRows(*first))
        ready = false;
    // Those queued, being decoded or decoded already are not asked twice. One
    // just taken must not be asked again: it would be decoded a second time
    // and held for nobody, and the second thread holds only a few pictures
    // before it waits for them to be taken.
    ofPrefetchImages(asked);
    return ready;
}

bool LevelWorld::uploadLevelTexture() {
    // A band of rows a frame: the overlays' pictures are as large as a slide.
    auto upload = [](const std::string& name) {
        if (!TextureCache::contains(name)) return false;
        const GameTexture& picture = TextureCache::getTexture(name);
        if (!picture.isAllocated() || picture.isUploaded()) return false;
        (void)picture.prepareRows(uploadRowsPerFrame);
        return true;
    };
    const auto isSlide = [](const char* name) {
        return std::any_of(std::begin(IntroSprite::slides), std::end(IntroSprite::slides),
                           [name](const char* slide) { return std::string(slide) == name; });
    };
    // Without a graphics card nothing is ever uploaded, and nothing is left.
    const auto underway = [](const std::string& name) {
        const GameTexture& picture = TextureCache::getTexture(name);
        return picture.isUploaded() || picture.isUploading();
    };
    for (const char* name : snowflakeTextures)
        if (upload(name)) return underway(name);
    // The slides are the intro's own to hand over, and the shown ones are gone.
    for (const char* name : levelTextures)
        if (!isSlide(name) && upload(forPlayersInput(name))) return underway(forPlayersInput(name));
    return false;
}

void LevelWorld::setUpLevel(const LevelData& level) {
    levelTexturesPending = true;
    masksPending = true;
    TextureCache::setBasePath(textureFolder);
    for (const char* name : snowflakeTextures)
        TextureCache::loadTextureSized(name, static_cast<int>(level.snowflakeWidth),
                                       static_cast<int>(level.snowflakeHeight));
    for (const char* name : levelTextures) TextureCache::loadTexture(forPlayersInput(name));

    snowflake = SnowflakeSprite(level.startX, level.startY, static_cast<int>(level.snowflakeWidth),
                                static_cast<int>(level.snowflakeHeight));
    number(snowflake);
    snowflake.moments = &moments;
    camera.follow(centreOf(snowflake.x, snowflake.width), centreOf(snowflake.y, snowflake.height));
    collisions.addCollider(&snowflake);
    snowflake.body = physics.addBody(snowflake.x, snowflake.y, snowflake.width, snowflake.height, 1.0f);
    if (snowflake.body != nullptr)
        snowflake.body->momentum = Vector(level.snowflakeVelocityX, level.snowflakeVelocityY, 0);

    const int w = static_cast<int>(level.levelWidth);
    const int h = static_cast<int>(level.levelHeight);
    borders[0] = BorderSprite(0, 0, 1, h, LevelEdge::left);
    borders[1] = BorderSprite(0, 0, w, 1, LevelEdge::top);
    borders[2] = BorderSprite(w - 1, 0, 1, h, LevelEdge::right);
    borders[3] = BorderSprite(0, h - 1, w, 1, LevelEdge::bottom);
    cloud = CloudSprite(level.startX - 200, 0, 128, 64);
    for (BorderSprite& border : borders) number(border);
    number(cloud);

    // An ice cube's bubble is numbered right after the cube, as it is built.
    auto numbered = [this](std::unique_ptr<GameSprite> sprite) {
        if (!sprite) return sprite;
        number(*sprite);
        if (auto* cube = dynamic_cast<IceCubeSprite*>(sprite.get())) number(cube->refreshing);
        return sprite;
    };
    auto addObstacle = [this, &numbered](std::unique_ptr<GameSprite> sprite) {
        sprite = numbered(std::move(sprite));
        if (!sprite) return;
        collisions.addCollider(sprite.get());
        obstacles.push_back(std::move(sprite));
    };
    for (const Obstacle& o : level.obstacles) addObstacle(obstacleSprite(o));
    for (const Checkpoint& o : level.checkpoints) addObstacle(checkpointSprite(o, &events));
    for (const BackgroundObject& o : level.backgroundObjects) {
        std::unique_ptr<GameSprite> sprite = numbered(scenerySprite(o, &events));
        if (!sprite) continue;
        sprite->setAlpha(o.getAlpha());
        scenery.push_back(std::move(sprite));
    }

    for (BorderSprite& border : borders) {
        collisions.addCollider(&border);
        border.body = physics.addBody(border.x, border.y, border.width, border.height, 1.0f);
    }
    triggerZones.clear();
    // Hints are numbered in the level's order, as a run and the player's
    // seen hints name them.
    int hints = 0;
    if (level.fileName == tutorialLevel) {
        for (const TutorialZone& z : tutorialZones) {
            triggerZones.emplace_back(z.x, z.y, z.width, z.height, z.text, z.kind, &events);
            if (z.kind != TriggerZone::Kind::push) triggerZones.back().hint = ++hints;
        }
    } else {
        for (const LevelHint& hint : level.hints) {
            if (!hint.picture.empty()) TextureCache::loadTexture(forPlayersInput(hint.picture));
            triggerZones.emplace_back(hint.position.first, hint.position.second, hint.size.first,
                                      hint.size.second, hint.text, TriggerZone::Kind::hint, &events);
            triggerZones.back().picture = hint.picture;
            triggerZones.back().hint = ++hints;
        }
    }
    // Every zone is in place before the collision system takes addresses.
    for (TriggerZone& zone : triggerZones) {
        number(zone);
        collisions.addCollider(&zone);
    }
    intro = IntroSprite(0, 0, static_cast<int>(camera.width), static_cast<int>(camera.height));
    number(intro);
    intro.frameDuration = introFrames / intro.frameCount;
}

}  // namespace Brinmoor
