#include "screens/LevelCompleteScreen.h"

#include <string>

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "level/Journey.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofContentPack.h"
#include "platform/ofGraphics.h"
#include "platform/ofPlayerStorage.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const LevelCompleteScreen::title = "Level complete!";
const char* const LevelCompleteScreen::star = "star.png";
const char* const LevelCompleteScreen::lastNextName = "Journey's end";
const std::array<const char*, LevelCompleteScreen::entryCount> LevelCompleteScreen::entryNames = {
    "Next level", "Retry", "Levels"};

namespace {
constexpr int panelLeft = (Panel::interfaceWidth - LevelCompleteScreen::panelWidth) / 2;
constexpr int rowLeft = (Panel::interfaceWidth - LevelCompleteScreen::rowWidth) / 2;
constexpr float middle = Panel::interfaceWidth / 2.0f;
constexpr float titleBaseline = LevelCompleteScreen::panelTop + 62;
constexpr int starsTop = LevelCompleteScreen::panelTop + 88;
constexpr int starSize = 56;
constexpr int starGap = 24;
constexpr float medalBaseline = LevelCompleteScreen::panelTop + 190;
constexpr float scoreBaseline = LevelCompleteScreen::panelTop + 238;
constexpr float timeBaseline = LevelCompleteScreen::panelTop + 276;
constexpr float keysBaseline = LevelCompleteScreen::panelTop + LevelCompleteScreen::panelHeight - 16;
constexpr float labelBaseline = 34;
constexpr int markerRadius = 6;
constexpr int markerInset = 22;
const ofColor newBestColour(255, 214, 90, 255);
const ofColor unlitStar(90, 100, 140, 255);
constexpr int unlitAlpha = 150;

void loadPanelFonts(ofTrueTypeFont& title, ofTrueTypeFont& line, ofTrueTypeFont& entry,
                    ofTrueTypeFont& small) {
    title.loadFont(Panel::fontFile, 40, true, true, false, 0.3f, 72);
    line.loadFont(Panel::fontFile, 22, true, true, false, 0.3f, 72);
    entry.loadFont(Panel::fontFile, 26, true, true, false, 0.3f, 72);
    small.loadFont(Panel::fontFile, 15, true, true, false, 0.3f, 72);
}

// "Best" names the best before this run when this run beat it, so the line
// says by how much the player went past it.
std::string bestLine(const std::string& what, const std::string& value,
                     const std::optional<std::string>& best, bool isNew) {
    std::string line = what + " " + value;
    if (isNew) return line + "   New best!";
    if (best) line += "   Best " + *best;
    return line;
}
}  // namespace

LevelCompleteScreen::LevelCompleteScreen(const std::string& message) : PauseScreen(message, GameSprite()) {}

void LevelCompleteScreen::prepareFonts() {
    ofTrueTypeFont a, b, c, d;
    loadPanelFonts(a, b, c, d);
}

int LevelCompleteScreen::rowTop(int index) {
    return firstRowTop + index * (rowHeight + rowGap);
}

int LevelCompleteScreen::entryAt(int x, int y) {
    if (x < rowLeft || x >= rowLeft + rowWidth) return -1;
    for (int i = 0; i < entryCount; ++i)
        if (y >= rowTop(i) && y < rowTop(i) + rowHeight) return i;
    return -1;
}

std::string LevelCompleteScreen::entryName(int index) const {
    if (index == 0 && lastLevel) return lastNextName;
    return entryNames[static_cast<std::size_t>(index)];
}

void LevelCompleteScreen::handleInput(InputState& input) {
    hovered = watching ? -1 : entryAt(input.pointerX, input.pointerY);
    const bool pressBegan = input.mousePressedSinceUpdate;
    if (watching) {
        // A watched run's end has nothing to choose: a press leaves, as before.
        const Vector position = input.mousePosition(Vector(0, 0, 0));
        if (position.x == 0 && position.y == 0 && position.z == 0) return;
        goBack();
        return;
    }
    if (pressBegan) {
        const int entry = entryAt(input.mouseX, input.mouseY);
        // A press on a row was meant for the panel: a level started again
        // never takes it for a push.
        if (entry >= 0) input.clickPending = false;
        choose(entry == 0   ? Choice::next
               : entry == 1 ? Choice::retry
               : entry == 2 ? Choice::levels
                            : Choice::back);
    } else if (input.isMenuUp()) {
        selected = (selected + entryCount - 1) % entryCount;
    } else if (input.isMenuDown()) {
        selected = (selected + 1) % entryCount;
    } else if (input.isKeyPressed(OF_KEY_RETURN) || input.isKeyPressed(' ')) {
        choose(selected == 0 ? Choice::next : selected == 1 ? Choice::retry : Choice::levels);
    } else if (input.isKeyPressed(OF_KEY_ESC)) {
        choose(Choice::back);
    } else if (input.isLetterPressed('n')) {
        choose(Choice::next);
    } else if (input.isLetterPressed('r')) {
        choose(Choice::retry);
    } else if (input.isLetterPressed('l')) {
        choose(Choice::levels);
    }
}

// The old way back needs nothing of the level's; the rest is the level's.
void LevelCompleteScreen::choose(Choice choice) {
    if (choice == Choice::back) {
        goBack();
        return;
    }
    chosen = choice;
}

// Back where the level was started from; with no game, the stack is cleared.
void LevelCompleteScreen::goBack() {
    if (game != nullptr)
        returnAfterLevel(*game);
    else if (manager != nullptr)
        manager->clearAll();
}

const JourneyRun* LevelCompleteScreen::journey() const {
    return showJourney && game != nullptr ? &game->menu.levels.journey : nullptr;
}

void LevelCompleteScreen::loadContent() {
    PauseScreen::loadContent();
    loadPanelFonts(titleFont, lineFont, entryFont, smallFont);
    if (!panel.isMade()) {
        panel.make(panelWidth, panelHeight);
        selectedRow.make(rowWidth, rowHeight, Panel::Style::selected);
        hoveredRow.make(rowWidth, rowHeight, Panel::Style::hovered);
    }
    selected = 0;
    hovered = -1;
    chosen = Choice::none;
    nextNote.clear();
    par = journeyPar(levelFile);
    // The next level's pictures are asked for now, so Next rarely waits.
    if (!watching) {
        const std::string folder = nextJourneyFolder(levelFile);
        if (!folder.empty()) ofRequestContent(folder);
    }
    medal = medalFor(score, frames, par);
    newBest = false;
    newBestTime = false;
    best.reset();
    bestTime.reset();
    if (game == nullptr) return;
    PlayerFiles& files = game->files;
    if (watching) {
        best = files.scores.best(levelName);
        bestTime = files.scores.bestTime(levelName);
        return;
    }
    // Slowed play keeps its bests apart from the level's own.
    const std::string bestName = assisted ? levelName + assistedSuffix : levelName;
    const std::optional<int> timeBefore = files.scores.bestTime(bestName);
    newBest = files.scores.record(bestName, score);
    newBestTime = files.scores.recordTime(bestName, frames);
    files.scores.recordMedal(bestName, static_cast<int>(medal));
    files.progress.markFinished(levelName);
    best = files.scores.best(bestName);
    // The line shows the best the run was measured against.
    bestTime = newBestTime ? timeBefore : files.scores.bestTime(bestName);
    keepRun(bestName);
}

// Every finished run is offered to the player (a download in the browser);
// the best of each kind is kept. A best reached before runs were kept has
// none: the first run to equal it stands for it.
void LevelCompleteScreen::keepRun(const std::string& bestName) {
    if (run.level.empty() || run.digest.empty() || levelName.empty()) return;
    ofOfferPlayerFile(bestName + "-" + std::to_string(score) + ".run", InputScript::format(run));
    const bool equalsBest = best && *best == score;
    BestRuns& runs = game->files.runs;
    if (newBest || (equalsBest && runs.best(bestName) == nullptr)) runs.keep(bestName, run);
    const std::optional<int> fastest = game->files.scores.bestTime(bestName);
    const bool equalsFastest = fastest && *fastest == frames;
    if (newBestTime || (equalsFastest && runs.best(bestName, BestRuns::Kind::bestTime) == nullptr))
        runs.keep(bestName, run, BestRuns::Kind::bestTime);
}

void LevelCompleteScreen::draw(int) {
    TextureCache::getTexture(veil).draw(0, 0);
    panel.draw(panelLeft, panelTop);
    drawCentredText(titleFont, title, middle, titleBaseline, Panel::titleColour);

    // The stars say the medal: one for bronze, two for silver, three for
    // gold, three in a halo above gold.
    const int lit = medalStars(medal);
    const int starsLeft = static_cast<int>(middle) - (3 * starSize + 2 * starGap) / 2;
    const bool haveStar = TextureCache::contains(star);
    for (int i = 0; i < 3; ++i) {
        const int x = starsLeft + i * (starSize + starGap);
        const float cx = static_cast<float>(x) + starSize / 2.0f;
        const float cy = static_cast<float>(starsTop) + starSize / 2.0f;
        if (medal == Medal::aboveGold) {
            ofSetColor(medalColour(Medal::gold), 120);
            ofCircle(cx, cy, starSize * 0.62f);
        }
        if (haveStar) {
            GameTexture picture = TextureCache::getTexture(star);
            if (i < lit)
                picture.draw(x, starsTop, starSize, starSize, 255);
            else
                picture.draw(x, starsTop, starSize, starSize, unlitAlpha, unlitStar.r, unlitStar.g,
                             unlitStar.b);
        } else {
            ofSetColor(i < lit ? medalColour(Medal::gold) : unlitStar);
            ofCircle(cx, cy, starSize * 0.4f);
        }
    }
    if (medal != Medal::none)
        drawCentredText(lineFont,
                        medalName(medal) + (medal == Medal::aboveGold ? "" : " medal") +
                            (assisted ? "   (assisted)" : ""),
                        middle, medalBaseline, medalColour(medal));

    const std::optional<std::string> bestScoreText =
        best ? std::optional<std::string>(std::to_string(*best)) : std::nullopt;
    const std::optional<std::string> bestTimeText =
        bestTime ? std::optional<std::string>(formatPlayTime(*bestTime)) : std::nullopt;
    drawCentredText(lineFont, bestLine("Score", std::to_string(score), bestScoreText, newBest), middle,
                    scoreBaseline, newBest ? newBestColour : Panel::textColour);
    drawCentredText(lineFont, bestLine("Time", formatPlayTime(frames), bestTimeText, newBestTime), middle,
                    timeBaseline, newBestTime ? newBestColour : Panel::textColour);
    if (const JourneyRun* journey = this->journey(); journey != nullptr && !journey->splits.empty()) {
        const std::size_t done = journey->splits.size();
        const int clock = journey->splits.back();
        std::string line = "Journey " + formatPlayTime(clock) + " (" + std::to_string(done) + " of " +
                           std::to_string(journeyLevels().size()) + ")";
        const int best = journey->bestSplitAt(done);
        if (journey->finished && journey->newBest)
            line += "   New best journey!";
        else if (best > 0)
            line += "   " + formatSplit(clock, best) + (clock <= best ? " ahead" : " behind");
        drawCentredText(smallFont, line, middle, timeBaseline + 34,
                        journey->finished && journey->newBest ? newBestColour : Panel::selectedColour);
    } else if (par.score > 0) {
        const std::string parLine = "Par " + std::to_string(par.score) +
                                    (par.frames > 0 ? " in " + formatPlayTime(par.frames) : std::string());
        drawCentredText(smallFont, parLine, middle, timeBaseline + 34, Panel::quietColour);
    }

    if (watching) {
        drawCentredText(smallFont, "The watched run ends here", middle, keysBaseline, Panel::quietColour);
        return;
    }
    for (int i = 0; i < entryCount; ++i) {
        const int top = rowTop(i);
        const bool isSelected = i == selected;
        if (isSelected)
            selectedRow.draw(rowLeft, top);
        else if (i == hovered)
            hoveredRow.draw(rowLeft, top);
        const std::string name = i == 0 && !nextNote.empty() ? nextNote : entryName(i);
        drawCentredText(entryFont, name, middle, static_cast<float>(top) + labelBaseline,
                        isSelected ? Panel::selectedColour : Panel::textColour);
        if (isSelected) {
            // A marker as well as the colour, for eyes that tell colours apart poorly.
            ofSetColor(Panel::selectedColour);
            ofCircle(static_cast<float>(rowLeft + markerInset), static_cast<float>(top) + rowHeight / 2.0f,
                     markerRadius);
        }
    }
    const std::string keys =
        std::string("Up/Down and Enter, or ") + (ofHasTouchScreen() ? "tap" : "click") + " a choice";
    drawCentredText(smallFont, keys, middle, keysBaseline, Panel::quietColour);
}

}  // namespace Brinmoor
