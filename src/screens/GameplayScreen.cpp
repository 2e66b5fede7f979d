#include "screens/GameplayScreen.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>

#include "core/BestRuns.h"
#include "core/BestScores.h"
#include "core/Digest.h"
#include "core/Medal.h"
#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "level/LevelWords.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "platform/ofUtils.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"
#include "sprites/IceCubeSprite.h"
#include "world/Camera.h"

namespace Brinmoor {

namespace {
// The score's blues read poorly on the level (about 3:1 on the night sky,
// near 1:1 on the hills' shadows), so each is ringed three pixels deep in a
// colour it stands 4.5:1 or more against, whatever shows behind: white for
// the deep blue, dark for the bright blue of a new score. Three pixels, so
// the ring's own soft edge stays clear of the glyphs' at every corner.
constexpr int ringDepth = 3;
const ofColor scoreColour(0, 80, 255, 255);
const ofColor scoreRing(255, 255, 255, 255);
const ofColor scoreFlashColour(0, 160, 255, 255);
const ofColor scoreFlashRing(8, 12, 36, 255);
const ofColor cardBackdrop(12, 16, 42, 255);
const ofColor cardLineColour(190, 210, 245, 255);
// The clock stands right of the widest score the levels give, so it never
// moves as the score grows; a split shows beside it. Ahead is green, behind
// a warm red, each ringed white as the score is, and each with its sign.
constexpr float clockX = 250;
constexpr float clockY = 30;
constexpr float splitX = clockX + 130;
constexpr float splitGap = 24;
const ofColor clockColour(0, 80, 255, 255);
const ofColor aheadColour(0, 110, 40, 255);
const ofColor behindColour(190, 20, 20, 255);
// The signs stand in a row under the score, clear of the corner buttons a
// touch screen shows at the top right.
constexpr int signsX = 24;
constexpr int signsY = 46;
constexpr int signGap = 8;
constexpr int signFontSize = 15;
// The banner over a watched run, at the top in the middle.
constexpr int bannerTop = 12;
constexpr int bannerHeight = 64;
constexpr int bannerPadding = 24;
constexpr int bannerTitleSize = 20;
// A seen hint's banner, low in the middle, clear of the score and the
// watched run's banner.
constexpr int hintBannerBottom = 18;
constexpr int hintBannerPadding = 14;
constexpr int hintBannerMaxWidth = 880;

void drawRinged(const ofTrueTypeFont& font, const std::string& text, float x, float y, const ofColor& colour,
                const ofColor& ring) {
    ofSetColor(ring);
    for (int dy = -ringDepth; dy <= ringDepth; ++dy)
        for (int dx = -ringDepth; dx <= ringDepth; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= ringDepth * ringDepth)
                font.drawString(text, x + static_cast<float>(dx), y + static_cast<float>(dy));
    ofSetColor(colour);
    font.drawString(text, x, y);
}
}  // namespace

std::string GameplayScreen::openingName(Opening opening) {
    switch (opening) {
        case Opening::card:
            return "card";
        case Opening::none:
            return "none";
        case Opening::story:
            break;
    }
    return "";
}

GameplayScreen::Opening GameplayScreen::openingNamed(const std::string& name) {
    if (name == "card") return Opening::card;
    if (name == "none") return Opening::none;
    return Opening::story;
}

GameplayScreen::GameplayScreen() : levelCompleteScreen("Level Complete") {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

GameplayScreen::GameplayScreen(const LevelData& data) : GameplayScreen() {
    levelData = data;
}

GameplayScreen::GameplayScreen(Game* owner, const LevelData& data) : GameplayScreen(data) {
    linkTo(owner);
}

void GameplayScreen::linkTo(Game* owner) {
    game = owner;
    levelCompleteScreen.game = owner;
}

void GameplayScreen::listScreens(std::vector<GameScreen*>& all) {
    all.push_back(this);
    all.push_back(&pauseScreen);
    all.push_back(&levelCompleteScreen);
    for (HintScreen& hint : hintScreens) all.push_back(&hint);
}

void GameplayScreen::loadContent() {
    LevelWorld::prefetchTextures();
    world.loadIntroMusic();
    world.loadTiles(levelData);
    world.setUpLevel(levelData);
    world.openingIsStory = opening == Opening::story;
    world.openingFrames = opening == Opening::story  ? LevelWorld::introFrames
                          : opening == Opening::card ? cardFrames
                                                     : 0;
    // The goal's overlay records the best score under the level's title.
    levelCompleteScreen.levelName = levelData.title;
    levelCompleteScreen.levelFile = levelData.fileName;
    levelCompleteScreen.lastLevel =
        !journeyLevels().empty() && levelData.fileName == journeyLevels().back().file;
    levelCompleteScreen.watching = watching;
    levelDigest = fileDigest(ofToDataPath("Levels//" + levelData.fileName));
    fontScale = look().textScale;
    prepareGhost();
    if (!watching && game != nullptr) game->recorder.prepare();
    loadScoreFonts(scoreFont, scoreFlashFont, fontScale);
    cardFont.loadFont("Fonts//Stanberry.ttf", 54, true, true, false, 0.3f, 72);
    cardSmallFont.loadFont("Fonts//frabk.ttf", 18, true, true, false, 0.3f, 72);
    scoreFlashFrames = 0;
    meltSound = GameSound("Audio//melt.mp3", false);
    signFont.loadFont(Panel::fontFile, look().scaled(signFontSize), true, true, false, 0.3f, 72);
    makeSigns();
    takeWorldGhost();
    if (watching) prepareWatchBanner();
    bannerFont.loadFont(Panel::fontFile, bannerTitleSize, true, true, false, 0.3f, 72);
    // The seen hints are read now, not in the frame the first hint comes.
    if (!watching && game != nullptr) game->files.progress.hints.isSeen(levelData.title, 0);
}

void GameplayScreen::prepareWatchBanner() {
    const std::string level = levelData.title.empty() ? levelData.fileName : shownTitle(levelData.title);
    watchTitle = fillIn(_("Watching: %s"), {level});
    if (!watchedRun.empty()) watchTitle += " - " + watchedRun;
    watchHelp = _("Any key, click or tap stops");
    bannerFont.loadFont(Panel::fontFile, bannerTitleSize, true, true, false, 0.3f, 72);
    const float wide = std::max(bannerFont.stringWidth(watchTitle), signFont.stringWidth(watchHelp));
    watchBanner.make(static_cast<int>(std::ceil(wide)) + 2 * bannerPadding, bannerHeight);
}

void GameplayScreen::loadScoreFonts(ofTrueTypeFont& plain, ofTrueTypeFont& flash, float scale) {
    flash.loadFont("Fonts//Stanberry.ttf", static_cast<int>(std::lround(30 * scale)), true, true, false, 0.3f,
                   72);
    plain.loadFont("Fonts//Stanberry.ttf", static_cast<int>(std::lround(24 * scale)), true, true, false, 0.3f,
                   72);
}

ScreenLook GameplayScreen::look() const {
    return manager != nullptr ? manager->look : ScreenLook();
}

std::string GameplayScreen::bestName() const {
    return look().speed < 100 ? levelData.title + LevelCompleteScreen::assistedSuffix : levelData.title;
}

// The player's looks, which the Options screen may change under the pause.
void GameplayScreen::followLook() {
    const ScreenLook now = look();
    if (now.textScale != fontScale) {
        fontScale = now.textScale;
        loadScoreFonts(scoreFont, scoreFlashFont, fontScale);
        signFont.loadFont(Panel::fontFile, now.scaled(signFontSize), true, true, false, 0.3f, 72);
        makeSigns();
        assistedSignSpeed = 0;
    }
    // The Options screen may change the language under the pause too.
    if (translations().changes() != wordsLaidOut && signFont.isLoaded()) {
        makeSigns();
        assistedSignSpeed = 0;
        if (watching) prepareWatchBanner();
        if (hintBannerLeft > 0) {
            const int left = hintBannerLeft;
            const int shown = hintBannersShown;
            showHintBanner(hintBannerText);
            hintBannerLeft = left;
            hintBannersShown = shown;
        }
    }
    world.drawOutlines = now.outlines;
    if (now.outlines) world.prepareOutlines();
    if (now.speed != assistedSignSpeed && signFont.isLoaded()) {
        assistedSignSpeed = now.speed;
        if (now.speed < 100)
            assistedSign.make(signFont, fillIn(_("Assisted: %d %% speed"), {std::to_string(now.speed)}));
    }
    if (pauseScreen.isOpen && ghost.hasPath() && game != nullptr) showGhost = game->files.runs.ghostShown();
    if (pauseScreen.isOpen && worldGhost.hasPath() && game != nullptr)
        showWorldGhost = game->files.runs.ghostShown();
}

void GameplayScreen::makeSigns() {
    wordsLaidOut = translations().changes();
    soundOffSign.make(signFont, _("Sound off"));
    ghostHiddenSign.make(signFont, _("Ghost hidden"));
    ghostFastestSign.make(signFont, _("Ghost: best time"));
}

void GameplayScreen::prepareFonts() {
    ofTrueTypeFont plain, flash, banner;
    loadScoreFonts(plain, flash);
    // The banners' type (a seen hint's, a watched run's), loaded with every level.
    banner.loadFont(Panel::fontFile, bannerTitleSize, true, true, false, 0.3f, 72);
}

void GameplayScreen::unloadContent() {
    if (!watching && game != nullptr) game->recorder.stop();
    const LevelData data = nextLevel ? *nextLevel : levelData;
    if (nextLevel) opening = Opening::card;
    const bool watched = watching;
    const Opening opened = opening;
    const std::string whose = watchedRun;
    const std::vector<int> banners = watchedBanners;
    const bool inTheJourney = journeyLevel;
    *this = GameplayScreen(game, data);
    journeyLevel = inTheJourney;
    watching = watched;
    opening = opened;
    watchedRun = whose;
    watchedBanners = banners;
}

// The ghost comes from the level's best run when that run was recorded on
// this very level file; a run from an older file would lead it through
// walls.
void GameplayScreen::prepareGhost() {
    ghost.clear();
    fastestGhost.clear();
    worldGhost.clear();
    showGhost = false;
    showFastest = false;
    showWorldGhost = false;
    worldGhostWanted = false;
    if (watching || levelData.title.empty() || game == nullptr) return;
    worldGhostWanted = game->raceWorldBest && game->leaderboard.enabled();
    BestRuns& runs = game->files.runs;
    const SnowflakeSprite& flake = world.snowflake;
    const auto load = [&](Ghost& into, const Script* run, const char* which) {
        if (run == nullptr) return;
        std::string why;
        if (!into.load(*run, levelDigest, why)) {
            std::cout << "Ghost: " << why << ", so \"" << levelData.title << "\" has no " << which
                      << " ghost until a new one" << std::endl;
            return;
        }
        if (!flake.frames.empty() && TextureCache::contains(flake.frames[0]))
            into.setPicture(TextureCache::getTexture(flake.frames[0]), flake.width, flake.height);
    };
    load(ghost, runs.best(bestName()), "best run's");
    load(fastestGhost, runs.best(bestName(), BestRuns::Kind::bestTime), "best time's");
    // The best time set by the best score's own run is the same ghost.
    const auto samePath = [](const Ghost& a, const Ghost& b) {
        if (a.path.size() != b.path.size()) return false;
        for (std::size_t i = 0; i < a.path.size(); ++i)
            if (a.path[i].x != b.path[i].x || a.path[i].y != b.path[i].y) return false;
        return true;
    };
    if (ghost.hasPath() && samePath(ghost, fastestGhost)) fastestGhost.clear();
    if (!ghost.hasPath() && !fastestGhost.hasPath()) return;
    const BestRuns::GhostChoice choice = runs.ghostChoice();
    showGhost = choice != BestRuns::GhostChoice::hidden;
    showFastest = choice == BestRuns::GhostChoice::bestTime && fastestGhost.hasPath();
}

void GameplayScreen::takeWorldGhost() {
    if (!worldGhostWanted || game == nullptr) return;
    const std::string* text = game->leaderboard.worldBestRun(levelData.title);
    if (text == nullptr) return;
    worldGhostWanted = false;
    std::string why;
    const std::unique_ptr<Script> run = BestRuns::readRun(*text, why);
    if (run == nullptr || !worldGhost.load(*run, levelDigest, why)) {
        worldGhost.clear();
        std::cout << "Ghost: the world best run of \"" << levelData.title << "\" cannot be raced: " << why
                  << std::endl;
        return;
    }
    const SnowflakeSprite& flake = world.snowflake;
    if (!flake.frames.empty() && TextureCache::contains(flake.frames[0]))
        worldGhost.setPicture(TextureCache::getTexture(flake.frames[0]), flake.width, flake.height,
                              Ghost::worldTint);
    showWorldGhost = game->files.runs.ghostChoice() != BestRuns::GhostChoice::hidden;
    const LeaderboardEntry* best = game->leaderboard.worldBest(levelData.title);
    if (best != nullptr && signFont.isLoaded())
        worldGhostSign.make(signFont, fillIn(_("Racing %s"), {toFontEncoding(best->name)}));
}

const Ghost* GameplayScreen::shownGhost() const {
    if (!showGhost) return nullptr;
    if ((showFastest || !ghost.hasPath()) && fastestGhost.hasPath()) return &fastestGhost;
    return ghost.hasPath() ? &ghost : nullptr;
}

void GameplayScreen::cycleGhost() {
    using Choice = BestRuns::GhostChoice;
    std::vector<Choice> offered;
    if (ghost.hasPath()) offered.push_back(Choice::bestScore);
    if (fastestGhost.hasPath()) offered.push_back(Choice::bestTime);
    // The world best's ghost alone: G shows it or hides it.
    if (offered.empty() && worldGhost.hasPath()) {
        showWorldGhost = !showWorldGhost;
        if (game != nullptr)
            game->files.runs.setGhostChoice(showWorldGhost ? Choice::bestScore : Choice::hidden);
        return;
    }
    if (offered.empty()) return;
    offered.push_back(Choice::hidden);
    const Choice now = !showGhost                      ? Choice::hidden
                       : shownGhost() == &fastestGhost ? Choice::bestTime
                                                       : Choice::bestScore;
    std::size_t at = 0;
    while (at < offered.size() && offered[at] != now) at += 1;
    const Choice next = offered[(at + 1) % offered.size()];
    showGhost = next != Choice::hidden;
    showFastest = next == Choice::bestTime;
    showWorldGhost = worldGhost.hasPath() && next != Choice::hidden;
    if (game != nullptr) game->files.runs.setGhostChoice(next);
}

void GameplayScreen::recordFrame(int frame, bool moved) {
    if (watching || game == nullptr) return;
    if (!started && !levelData.fileName.empty() && !levelDigest.empty())
        game->recorder.start(frame, levelData.fileName, levelDigest, openingName(opening));
    started = true;
    if (moved) game->recorder.notePosition(frame, world.snowflake.x, world.snowflake.y);
}

void GameplayScreen::update(int frame, bool, bool coveredByOtherScreen) {
    if (takePauseChoice() || takeCompleteChoice()) return;
    followLook();
    takeWorldGhost();
    // A hint above asked for the restart as it took the frame's input.
    for (HintScreen& hint : hintScreens)
        if (hint.restartAsked) {
            hint.restartAsked = false;
            restart();
        }
    levelFrames += 1;
    // Under an overlay the level stands still.
    bool moved = false;
    if (!coveredByOtherScreen) {
        const int viewX = world.camera.x;
        const int viewY = world.camera.y;
        const bool inStory = world.introRunning && opening == Opening::story;
        world.update(frame);
        // A watched run's story runs undrawn (see RunReplay), so its music
        // would play on over the level.
        if (watching && inStory && !world.introRunning) world.introMusic.stop();
        moved = !world.introRunning;
        if (moved) playFrames += 1;
        noticeMelt(viewX, viewY);
        if (moved) noticeSplits();
        if (splitFrames > 0) splitFrames -= 1;
    } else if (pauseScreen.isOpen && world.introRunning && world.introStartFrame != 0) {
        // The intro counts frame numbers; under the player's pause its start
        // moves along with them, so the slides go on where the held music does.
        world.introStartFrame += 1;
    }
    recordFrame(frame, moved);
    if (moved && hintBannerLeft > 0) hintBannerLeft -= 1;
    openOverlays();
    if (!scoreFontsPrepared) {
        // The score's glyphs reach the graphics card as the intro starts, not
        // in the first play frame (or, for the flash, at the first star).
        scoreFontsPrepared = scoreFont.getAtlas().prepareRows(LevelWorld::uploadRowsPerFrame) &&
                             scoreFlashFont.getAtlas().prepareRows(LevelWorld::uploadRowsPerFrame);
    } else if (!overlaysPrepared && world.tilesRead()) {
        PauseScreen::prepareContent();
        overlaysPrepared = true;
    } else if (overlaysPrepared && !veilPrepared) {
        veilPrepared = PauseScreen::prepareVeil();
    }
    if (!world.introRunning) showScore = true;
    // The intro handed these to the graphics card; the overlays only ever
    // draw them, so their memory copies go (the collision pictures keep theirs).
    if (!world.introRunning && !overlayCopiesReleased) {
        if (TextureCache::contains(SnowflakeSprite::hurtPrompt))
            TextureCache::getTexture(SnowflakeSprite::hurtPrompt).releasePixelsOnceUploaded();
        overlayCopiesReleased = true;
    }
    countScoreFlash();
}

// The panel sits above the level, so it has taken the frame's input before
// the level's update comes here.
bool GameplayScreen::takePauseChoice() {
    const PlayerPauseScreen::Choice choice = pauseScreen.chosen;
    pauseScreen.chosen = PlayerPauseScreen::Choice::none;
    if (manager == nullptr) return false;
    if (choice == PlayerPauseScreen::Choice::restart) {
        manager->removeScreen(pauseScreen);
        restart();
        return true;
    }
    if (choice == PlayerPauseScreen::Choice::options && game != nullptr) {
        game->menu.options.from = OptionsScreen::From::pause;
        manager->addScreen(game->menu.options);
        return false;
    }
    if (choice == PlayerPauseScreen::Choice::quit) {
        if (game != nullptr)
            returnAfterLevel(*game);
        else
            manager->clearAll();
        return true;
    }
    return false;
}

// The panel sits above the level, as the pause's does.
bool GameplayScreen::takeCompleteChoice() {
    const LevelCompleteScreen::Choice choice = levelCompleteScreen.chosen;
    levelCompleteScreen.chosen = LevelCompleteScreen::Choice::none;
    if (manager == nullptr) return false;
    // Outside a game there is nowhere to go on to: the stack is cleared.
    if (game == nullptr &&
        (choice == LevelCompleteScreen::Choice::next || choice == LevelCompleteScreen::Choice::levels)) {
        manager->clearAll();
        return true;
    }
    switch (choice) {
        case LevelCompleteScreen::Choice::retry:
            manager->removeScreen(levelCompleteScreen);
            restart();
            return true;
        case LevelCompleteScreen::Choice::next:
            // The next level's pictures not here yet: asked again each frame.
            if (!goOnAfterLevel(*game, *this, levelCompleteScreen.nextNote)) {
                levelCompleteScreen.chosen = LevelCompleteScreen::Choice::next;
                return false;
            }
            return true;
        case LevelCompleteScreen::Choice::levels:
            openLevelsAfterLevel(*game, *this);
            return true;
        case LevelCompleteScreen::Choice::back:
        case LevelCompleteScreen::Choice::none:
            break;
    }
    return false;
}

JourneyRun* GameplayScreen::journeyPlayed() const {
    if (!journeyLevel || watching || game == nullptr) return nullptr;
    JourneyRun& journey = game->menu.levels.journey;
    return journey.active ? &journey : nullptr;
}

void GameplayScreen::goOnTo(const LevelData& next) {
    nextLevel = next;
}

// Each ice cube splits the first time the snowflake touches it, against
// where the ghost's run first met it.
void GameplayScreen::noticeSplits() {
    for (const std::unique_ptr<GameSprite>& sprite : world.obstacles) {
        if (!sprite->isCheckpoint) continue;
        const auto* cube = static_cast<const IceCubeSprite*>(sprite.get());
        if (!cube->touched) continue;
        if (std::find(splitCubes.begin(), splitCubes.end(), cube->id) != splitCubes.end()) continue;
        splitCubes.push_back(cube->id);
        const int against = ghostFrameAt(cube->x, cube->y, cube->width, cube->height);
        if (against > 0) showSplit(playFrames, against);
    }
}

int GameplayScreen::ghostFrameAt(int x, int y, int width, int height) const {
    const Ghost* shown = shownGhost();
    if (shown == nullptr) return 0;
    // A contact is a touch, not an overlap: a pixel or two of slack.
    constexpr int slack = 2;
    for (std::size_t i = 0; i < shown->path.size(); ++i) {
        const PathPoint& p = shown->path[i];
        if (p.x < x + width + slack && p.x + shown->width > x - slack && p.y < y + height + slack &&
            p.y + shown->height > y - slack)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

void GameplayScreen::showSplit(int frames, int against) {
    splitText = formatSplit(frames, against);
    splitAhead = frames <= against;
    splitFrames = splitShown;
}

// The melt itself happened in the world's frame; this shows and sounds it.
void GameplayScreen::noticeMelt(int viewX, int viewY) {
    meltEffect.update();
    const SnowflakeSprite& flake = world.snowflake;
    if (flake.melts == meltsSeen) return;
    meltsSeen = flake.melts;
    const auto frame = static_cast<std::size_t>(flake.meltFrame);
    const std::string picture = frame < flake.frames.size() ? flake.frames[frame] : std::string();
    meltEffect.start(flake.meltX, flake.meltY, flake.width, flake.height, picture, viewX, viewY);
    meltSound.play();
}

// In the order the sprites raised them; each opens once the walk is over.
void GameplayScreen::openOverlays() {
    for (LevelEvent& event : world.events.take()) {
        if (manager == nullptr) continue;
        if (event.kind == LevelEvent::Kind::goalReached) {
            levelCompleteScreen.score = event.score;
            levelCompleteScreen.frames = playFrames;
            levelCompleteScreen.showJourney = false;
            if (!watching && game != nullptr) levelCompleteScreen.run = game->recorder.finish();
            levelCompleteScreen.assisted = !levelCompleteScreen.run.assisted.empty();
            if (JourneyRun* journey = journeyPlayed()) {
                journey->levelFinished(playFrames, levelCompleteScreen.run);
                if (journey->splits.size() >= journeyLevels().size()) {
                    journey->finished = true;
                    // A journey played slowed down is no best journey.
                    journey->newBest =
                        !levelCompleteScreen.assisted &&
                        game->files.runs.journey.record(game->files.scores, journey->splits, journey->runs);
                    journey->active = false;
                }
                levelCompleteScreen.showJourney = true;
            }
            // The North Pole's split: the ghost's run ends where it reached it.
            if (const Ghost* shown = shownGhost())
                showSplit(playFrames, static_cast<int>(shown->path.size()));
            manager->addScreen(levelCompleteScreen);
        } else if (showsAsBanner(event.hint)) {
            if (!watching && game != nullptr) game->recorder.noteBanner(event.hint);
            showHintBanner(event.text);
        } else {
            if (!watching && event.hint > 0 && game != nullptr)
                game->files.progress.hints.markSeen(levelData.title, event.hint);
            hintScreens.emplace_back(event.text, event.picture, padAiming);
            manager->addScreen(hintScreens.back());
        }
    }
}

bool GameplayScreen::showsAsBanner(int hint) {
    if (hint <= 0) return false;
    if (watching)
        return std::find(watchedBanners.begin(), watchedBanners.end(), hint) != watchedBanners.end();
    return game != nullptr && game->files.progress.hints.isSeen(levelData.title, hint);
}

void GameplayScreen::showHintBanner(const std::string& text) {
    const float inner = static_cast<float>(hintBannerMaxWidth - 2 * hintBannerPadding);
    hintBannerText = text;
    hintBannerLines = HintScreen::wrap(HintScreen::shownWords(text), bannerFont, inner);
    float widest = 0;
    for (const std::string& line : hintBannerLines) widest = std::max(widest, bannerFont.stringWidth(line));
    const float height = static_cast<float>(hintBannerLines.size()) * bannerFont.getLineHeight();
    hintBanner.make(static_cast<int>(std::ceil(widest)) + 2 * hintBannerPadding,
                    static_cast<int>(std::ceil(height)) + 2 * hintBannerPadding, Panel::Style::chip);
    hintBannerLeft = hintBannerFrames;
    hintBannersShown += 1;
}

// A new score flashes in the larger font for scoreFlashDraws frames.
void GameplayScreen::countScoreFlash() {
    if (!showScore) return;
    if (world.snowflake.score != lastScore) {
        lastScore = world.snowflake.score;
        scoreFlashFrames = scoreFlashDraws;
    }
    // Less motion asked for: the score changes without its flash.
    scoreFlashing = scoreFlashFrames > 0 && !look().reduceMotion;
    if (scoreFlashing) scoreFlashFrames -= 1;
}

void GameplayScreen::handleInput(InputState& input) {
    RigidBody* body = world.snowflake.body;
    const Vector camera(world.camera.x, world.camera.y, 0);
    if (body != nullptr) {
        // Whole-pixel halves, as the collision system takes the centre.
        const int halfWidth = world.snowflake.width / 2;
        const int halfHeight = world.snowflake.height / 2;
        const Vector centre(body->position.x + halfWidth, body->position.y + halfHeight, 0);
        const Vector impulse = input.takeClickImpulse(centre, camera);
        const bool pushed = impulse.x != 0 || impulse.y != 0 || impulse.z != 0;
        // A press during the intro is taken but moves nothing.
        if (pushed && !world.introRunning) {
            body->momentum = body->momentum + impulse;
            if (body->momentum.length() > LevelWorld::maxMomentum) {
                body->momentum.normalize();
                body->momentum = body->momentum * LevelWorld::maxMomentum;
            }
            body->velocity = body->momentum / body->mass;
        }
    }
    placePadMarker();
    // The marker stays on the pressed level point while the camera scrolls.
    tapMarker = input.mousePosition(camera);
    if (tapMarker.x != 0 || tapMarker.y != 0 || tapMarker.z != 0) tapMarker = tapMarker - camera;
    skipOpeningOnRequest(input);
    handleComfortKeys(input);
}

// Only once the opening has begun, so the press or key that chose the level
// on the screen before never cuts it short.
void GameplayScreen::skipOpeningOnRequest(const InputState& input) {
    if (!world.introRunning || world.introStartFrame == 0) return;
    bool asked = input.mousePressedSinceUpdate;
    for (int key = 0; key < 256 && !asked; ++key) {
        const bool levelKey = key == OF_KEY_ESC || key == 'p' || key == 'P' || key == 'r' || key == 'R' ||
                              key == 'm' || key == 'M' || key == 'g' || key == 'G';
        asked = !levelKey && input.isKeyPressed(key);
    }
    if (asked) world.skipOpening();
}

// Where the pad's push would press: on the ring, in whole game pixels like
// a click, and only once the snowflake is the player's.
void GameplayScreen::placePadMarker() {
    const RigidBody* body = world.snowflake.body;
    padMarker = Vector();
    if (!padAiming || body == nullptr || world.introRunning) return;
    // Whole-pixel halves, as for a click's push.
    const int halfWidth = world.snowflake.width / 2;
    const int halfHeight = world.snowflake.height / 2;
    const Vector centre(body->position.x + halfWidth - world.camera.x,
                        body->position.y + halfHeight - world.camera.y, 0);
    padMarker =
        Vector(std::round(centre.x + padAim.x * padRing), std::round(centre.y + padAim.y * padRing), 0);
}

// Only while the level is the top screen: a hint or the goal's overlay that
// opened in this same frame belongs to this level and keeps its say. A
// player who looks away from the game (another window, another tab) finds
// it paused on coming back.
void GameplayScreen::handleComfortKeys(InputState& input) {
    if (manager == nullptr || !manager->isOnTop(*this)) return;
    if (isPauseKey(input) || input.focusLost) {
        manager->addScreen(pauseScreen);
    } else if (input.isLetterPressed('r')) {
        restart();
    } else if (input.isLetterPressed('g')) {
        cycleGhost();
    }
}

// The screen itself lives on (it is the menu's); unloading frees its world.
void GameplayScreen::restart() {
    if (JourneyRun* journey = journeyPlayed()) journey->restarted(playFrames);
    opening = Opening::none;
    if (manager != nullptr) manager->replaceScreen(*this, *this);
}

void GameplayScreen::draw(int) {
    // Just after a melt the picture stays where it happened, though the
    // camera has followed the snowflake back to its start (those tiles were
    // in view a moment ago, so they are read). The camera is as it was once
    // drawn.
    const Camera camera = world.camera;
    if (meltEffect.holdsView()) {
        world.camera.x = meltEffect.viewX;
        world.camera.y = meltEffect.viewY;
    }
    drawLevel();
    world.camera = camera;
}

void GameplayScreen::drawLevel() {
    // The snowflake back at its start after a melt fades in; its own
    // opacity is as it was once drawn.
    SnowflakeSprite& flake = world.snowflake;
    const int alpha = flake.alpha;
    flake.alpha = alpha * meltEffect.snowflakeAlpha() / 255;
    world.draw();
    flake.alpha = alpha;
    const int offsetX = static_cast<int>(-world.camera.x);
    const int offsetY = static_cast<int>(-world.camera.y);
    meltEffect.draw(offsetX, offsetY);
    meltEffect.drawComeBack(flake.x + offsetX, flake.y + offsetY);
    if (world.introRunning) drawOpening();
    if (!world.introRunning) {
        // The world best's over the player's own: it is the one raced.
        if (Ghost* shown = shownGhost()) shown->draw(playFrames, -world.camera.x, -world.camera.y);
        if (showWorldGhost) worldGhost.draw(playFrames, -world.camera.x, -world.camera.y);
    }
    if (showScore) drawScore();
    drawSigns();
    if (hintBannerLeft > 0) drawHintBanner();
    if (watching) drawWatchBanner();
    if (tapMarker.x != 0 || tapMarker.y != 0 || tapMarker.z != 0) {
        ofSetColor(ofColor(0, 255), 40);
        ofCircle(static_cast<float>(tapMarker.x), static_cast<float>(tapMarker.y), 20);
    }
    if (padAiming && (padMarker.x != 0 || padMarker.y != 0)) {
        ofSetColor(ofColor(255, 255, 255), 200);
        ofCircle(static_cast<float>(padMarker.x), static_cast<float>(padMarker.y), 9);
        ofSetColor(ofColor(40, 90, 200), 230);
        ofCircle(static_cast<float>(padMarker.x), static_cast<float>(padMarker.y), 5);
    }
}

void GameplayScreen::drawOpening() {
    const bool touch = ofHasTouchScreen();
    const std::string skip = opening == Opening::card
                                 ? (touch ? _("Tap to start") : _("Click or press a key to start"))
                                 : (touch ? _("Tap to skip") : _("Click or press a key to skip"));
    if (opening == Opening::story) {
        ofSetColor(255, 255, 255, 200);
        cardSmallFont.drawString(skip, 940 - cardSmallFont.stringWidth(skip), 30);
        return;
    }
    if (opening != Opening::card) return;
    rects.fill(0, 0, 960, 640, cardBackdrop);
    ofSetColor(255, 255, 255, 255);
    const std::string title = shownTitle(levelData.title);
    cardFont.drawString(title, 480 - cardFont.stringWidth(title) / 2, 320);
    ofSetColor(cardLineColour);
    cardSmallFont.drawString(skip, 480 - cardSmallFont.stringWidth(skip) / 2, 400);
}

void GameplayScreen::drawSigns() {
    int x = signsX;
    const int y = signsY + static_cast<int>(std::lround((fontScale - 1) * 44));
    if (ofSoundGetMuted()) {
        soundOffSign.draw(signFont, x, y);
        x += soundOffSign.width() + signGap;
    }
    if (!world.introRunning) {
        const Ghost* shown = shownGhost();
        if (shown == nullptr && !showWorldGhost &&
            (ghost.hasPath() || fastestGhost.hasPath() || worldGhost.hasPath())) {
            ghostHiddenSign.draw(signFont, x, y);
            x += ghostHiddenSign.width() + signGap;
        } else if (shown != nullptr && shown == &fastestGhost) {
            ghostFastestSign.draw(signFont, x, y);
            x += ghostFastestSign.width() + signGap;
        }
        if (showWorldGhost && worldGhostSign.panel.isMade()) {
            worldGhostSign.draw(signFont, x, y);
            x += worldGhostSign.width() + signGap;
        }
    }
    if (assistedSignSpeed < 100 && assistedSign.panel.isMade() && !watching)
        assistedSign.draw(signFont, x, y);
}

void GameplayScreen::drawWatchBanner() {
    if (!watchBanner.isMade()) return;
    const int left = (Panel::interfaceWidth - watchBanner.width()) / 2;
    // Below the score and the clock, which a longer line would cover.
    const int top = bannerTop + static_cast<int>(std::lround(30 * fontScale));
    watchBanner.draw(left, top);
    const float middle = Panel::interfaceWidth / 2.0f;
    drawCentredText(bannerFont, watchTitle, middle, static_cast<float>(top) + 28.0f, Panel::titleColour);
    drawCentredText(signFont, watchHelp, middle, static_cast<float>(top) + 52.0f, Panel::quietColour);
}

void GameplayScreen::drawHintBanner() {
    if (!hintBanner.isMade()) return;
    const int alpha = 255 * std::min(hintBannerLeft, hintBannerFade) / hintBannerFade;
    const int left = (Panel::interfaceWidth - hintBanner.width()) / 2;
    const int top = Panel::interfaceHeight - hintBannerBottom - hintBanner.height();
    hintBanner.texture.draw(left, top, hintBanner.width(), hintBanner.height(), alpha);
    const float lineHeight = bannerFont.getLineHeight();
    float y = static_cast<float>(top + hintBannerPadding) + lineHeight * 0.8f;
    for (const std::string& line : hintBannerLines) {
        const float x = std::round(Panel::interfaceWidth / 2.0f - bannerFont.stringWidth(line) / 2);
        ofSetColor(Panel::textColour.r, Panel::textColour.g, Panel::textColour.b, alpha);
        bannerFont.drawString(line, x, y);
        y += lineHeight;
    }
}

std::string GameplayScreen::scoreLine() const {
    return fillIn(_("Score: %d"), {std::to_string(world.snowflake.score)});
}

void GameplayScreen::drawScore() {
    drawClock();
    const std::string text = scoreLine();
    // The larger text keeps the score's corner, one step lower.
    const float scaled = 30 * fontScale;
    if (scoreFlashing) {
        drawRinged(scoreFlashFont, text, 26, scaled - 4, scoreFlashColour, scoreFlashRing);
    } else {
        drawRinged(scoreFont, text, 30, scaled, scoreColour, scoreRing);
    }
}

void GameplayScreen::drawClock() {
    // In a journey the clock is the journey's, and says so; from the level's
    // end it is the journey's split there.
    const JourneyRun* ended = levelCompleteScreen.journey();
    const JourneyRun* journey = journeyPlayed();
    const bool journeyClock = ended != nullptr || journey != nullptr;
    const int shown = ended != nullptr && !ended->splits.empty() ? ended->splits.back()
                      : journey != nullptr                       ? journey->clock(playFrames)
                                                                 : playFrames;
    // TRANSLATORS: the clock of a journey (five levels in a row), as in "Journey 3:05.20".
    const std::string text =
        journeyClock ? fillIn(_("Journey %s"), {formatPlayTime(shown)}) : formatPlayTime(shown);
    // The larger text moves the clock along with the score it stands beside,
    // and a longer word for the score (flashing, at its largest) moves it on.
    const float scoreRight = 26 + scoreFlashFont.stringWidth(scoreLine());
    const float x = std::max(clockX * fontScale, std::ceil(scoreRight + splitGap * fontScale));
    const float y = clockY * fontScale;
    drawRinged(scoreFont, text, x, y, clockColour, scoreRing);
    if (splitFrames > 0 && !splitText.empty()) {
        const float splitAt = journeyClock ? x + scoreFont.stringWidth(text) + splitGap * fontScale
                                           : x + (splitX - clockX) * fontScale;
        // TRANSLATORS: a split against the best journey's, as in "-1.20 ahead".
        drawRinged(scoreFont, fillIn(splitAhead ? _("%s ahead") : _("%s behind"), {splitText}), splitAt, y,
                   splitAhead ? aheadColour : behindColour, scoreRing);
    }
}

}  // namespace Brinmoor
