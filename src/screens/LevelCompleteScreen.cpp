#include "screens/LevelCompleteScreen.h"

#include <string>
#include <vector>

#include "core/ScreenManager.h"
#include "core/TextureCache.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofContentPack.h"
#include "platform/ofGraphics.h"
#include "platform/ofPlayerStorage.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

// The panel's words in English, translated where they are drawn.
const char* const LevelCompleteScreen::title = N_("Level complete!");
const char* const LevelCompleteScreen::star = "star.png";
const char* const LevelCompleteScreen::lastNextName = N_("Journey's end");
const char* const LevelCompleteScreen::sendName = N_("Send to leaderboard");
const std::array<const char*, LevelCompleteScreen::entryCount> LevelCompleteScreen::entryNames = {
    N_("Next level"), N_("Retry"), N_("Levels")};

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
// The leaderboard's row adds a row's height, and the key line stays as far
// under the last row as it was.
constexpr int boardGrowth = LevelCompleteScreen::rowHeight + LevelCompleteScreen::rowGap;
const ofColor boardLineColour(190, 214, 255, 255);
constexpr float boardLineWidth = LevelCompleteScreen::panelWidth - 40;

// Words in at most two lines no wider than `width`, the second cut short
// with "..." when they do not fit.
std::vector<std::string> twoLines(const ofTrueTypeFont& font, const std::string& text, float width) {
    std::vector<std::string> lines(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        std::string& line = lines.back();
        std::string longer = line;
        if (!longer.empty()) longer += ' ';
        longer += word;
        if (!line.empty() && font.stringWidth(longer) > width && lines.size() < 2)
            lines.push_back(word);
        else
            line = longer;
        start = end + 1;
    }
    std::string& last = lines.back();
    if (font.stringWidth(last) > width) {
        while (!last.empty() && font.stringWidth(last + "...") > width) last.pop_back();
        last += "...";
    }
    return lines;
}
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
std::string bestLine(const std::string& line, const std::optional<std::string>& best, bool isNew) {
    if (isNew) return line + "   " + _("New best!");
    if (best) return line + "   " + fillIn(_("Best %s"), {*best});
    return line;
}
}  // namespace

LevelCompleteScreen::LevelCompleteScreen(const std::string& message) : PauseScreen(message, GameSprite()) {}

void LevelCompleteScreen::prepareFonts() {
    ofTrueTypeFont a, b, c, d;
    loadPanelFonts(a, b, c, d);
}

int LevelCompleteScreen::rowTop(int index, bool withBoard) {
    return firstRowTop - (withBoard ? boardLift : 0) + index * (rowHeight + rowGap);
}

int LevelCompleteScreen::entryAt(int x, int y, int rows, bool withBoard) {
    if (x < rowLeft || x >= rowLeft + rowWidth) return -1;
    for (int i = 0; i < rows; ++i)
        if (y >= rowTop(i, withBoard) && y < rowTop(i, withBoard) + rowHeight) return i;
    return -1;
}

std::string LevelCompleteScreen::entryName(int index) const {
    if (index == 0 && lastLevel) return _(lastNextName);
    if (index == boardRowIndex) return _(sendName);
    return _(entryNames[static_cast<std::size_t>(index)]);
}

void LevelCompleteScreen::update(int, bool, bool) {
    if (!boardRow || game == nullptr) return;
    offer = leaderboardOffer(game->leaderboard, runText);
    // Once sent, the row is a line: the keys go back to Next.
    if (!offer.offered && selected >= entryCount) selected = 0;
}

void LevelCompleteScreen::sendRun() {
    if (!boardRow || game == nullptr || !offer.offered) return;
    sendToLeaderboard(game->leaderboard, levelName, runText);
    offer = leaderboardOffer(game->leaderboard, runText);
    if (selected >= entryCount) selected = 0;
}

void LevelCompleteScreen::handleInput(InputState& input) {
    const int rows = rowCount();
    hovered = watching ? -1 : entryAt(input.pointerX, input.pointerY, rows, boardRow);
    const bool pressBegan = input.mousePressedSinceUpdate;
    if (watching) {
        // A watched run's end has nothing to choose: a press leaves, as before.
        const Vector position = input.mousePosition(Vector(0, 0, 0));
        if (position.x == 0 && position.y == 0 && position.z == 0) return;
        goBack();
        return;
    }
    if (pressBegan) {
        const int entry = entryAt(input.mouseX, input.mouseY, rows, boardRow);
        // A press on a row was meant for the panel: a level started again
        // never takes it for a push.
        if (entry >= 0) input.clickPending = false;
        // The line the board gave, where the row was, is no way back.
        const bool onBoardLine = boardRow && entry < 0 &&
                                 entryAt(input.mouseX, input.mouseY, entryCount + 1, true) == boardRowIndex;
        if (entry == boardRowIndex)
            sendRun();
        else if (!onBoardLine)
            choose(entry == 0   ? Choice::next
                   : entry == 1 ? Choice::retry
                   : entry == 2 ? Choice::levels
                                : Choice::back);
    } else if (input.isMenuUp()) {
        selected = (selected + rows - 1) % rows;
    } else if (input.isMenuDown()) {
        selected = (selected + 1) % rows;
    } else if (input.isKeyPressed(OF_KEY_RETURN) || input.isKeyPressed(' ')) {
        if (selected == boardRowIndex)
            sendRun();
        else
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
    boardRow = false;
    offer = LeaderboardOffer();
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
    // The leaderboard's row, for a run a board would take.
    const Leaderboard& board = game->leaderboard;
    boardRow =
        board.enabled() && !assisted && !run.level.empty() && !run.digest.empty() && !levelName.empty();
    offer = LeaderboardOffer();
    runText.clear();
    if (!boardRow) return;
    runText = InputScript::format(run);
    offer = leaderboardOffer(board, runText);
    if (!tallPanel.isMade()) tallPanel.make(panelWidth, panelHeight + boardGrowth);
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
    // The leaderboard's row lifts everything above the rows.
    const float lift = boardRow ? static_cast<float>(boardLift) : 0.0f;
    const int liftBy = boardRow ? boardLift : 0;
    TextureCache::getTexture(veil).draw(0, 0);
    (boardRow ? tallPanel : panel).draw(panelLeft, panelTop - liftBy);
    drawCentredText(titleFont, _(title), middle, titleBaseline - lift, Panel::titleColour);

    // The stars say the medal: one for bronze, two for silver, three for
    // gold, three in a halo above gold.
    const int lit = medalStars(medal);
    const int starsLeft = static_cast<int>(middle) - (3 * starSize + 2 * starGap) / 2;
    const bool haveStar = TextureCache::contains(star);
    for (int i = 0; i < 3; ++i) {
        const int x = starsLeft + i * (starSize + starGap);
        const int y = starsTop - liftBy;
        const float cx = static_cast<float>(x) + starSize / 2.0f;
        const float cy = static_cast<float>(y) + starSize / 2.0f;
        if (medal == Medal::aboveGold) {
            ofSetColor(medalColour(Medal::gold), 120);
            ofCircle(cx, cy, starSize * 0.62f);
        }
        if (haveStar) {
            GameTexture picture = TextureCache::getTexture(star);
            if (i < lit)
                picture.draw(x, y, starSize, starSize, 255);
            else
                picture.draw(x, y, starSize, starSize, unlitAlpha, unlitStar.r, unlitStar.g, unlitStar.b);
        } else {
            ofSetColor(i < lit ? medalColour(Medal::gold) : unlitStar);
            ofCircle(cx, cy, starSize * 0.4f);
        }
    }
    if (medal != Medal::none) {
        std::string medalLine =
            medal == Medal::aboveGold ? medalName(medal) : fillIn(_("%s medal"), {medalName(medal)});
        if (assisted) medalLine += std::string("   ") + _("(assisted)");
        drawCentredText(lineFont, medalLine, middle, medalBaseline - lift, medalColour(medal));
    }

    const std::optional<std::string> bestScoreText =
        best ? std::optional<std::string>(std::to_string(*best)) : std::nullopt;
    const std::optional<std::string> bestTimeText =
        bestTime ? std::optional<std::string>(formatPlayTime(*bestTime)) : std::nullopt;
    drawCentredText(lineFont,
                    bestLine(fillIn(_("Score %s"), {std::to_string(score)}), bestScoreText, newBest),
                    middle, scoreBaseline - lift, newBest ? newBestColour : Panel::textColour);
    drawCentredText(lineFont,
                    bestLine(fillIn(_("Time %s"), {formatPlayTime(frames)}), bestTimeText, newBestTime),
                    middle, timeBaseline - lift, newBestTime ? newBestColour : Panel::textColour);
    if (const JourneyRun* journey = this->journey(); journey != nullptr && !journey->splits.empty()) {
        const std::size_t done = journey->splits.size();
        const int clock = journey->splits.back();
        std::string line =
            fillIn(_("Journey %1$s (%2$d of %3$d)"),
                       {formatPlayTime(clock), std::to_string(done), std::to_string(journeyLevels().size())});
        const int best = journey->bestSplitAt(done);
        if (journey->finished && journey->newBest)
            line += std::string("   ") + _("New best journey!");
        else if (best > 0)
            line += "   " +
                    fillIn(clock <= best ? _("%s ahead") : _("%s behind"), {formatSplit(clock, best)});
        drawCentredText(smallFont, line, middle, timeBaseline - lift + 34,
                        journey->finished && journey->newBest ? newBestColour : Panel::selectedColour);
    } else if (par.score > 0) {
        const std::string parLine =
            par.frames > 0
                ? fillIn(_("Par %1$d in %2$s"), {std::to_string(par.score), formatPlayTime(par.frames)})
                : fillIn(_("Par %d"), {std::to_string(par.score)});
        drawCentredText(smallFont, parLine, middle, timeBaseline - lift + 34, Panel::quietColour);
    }

    if (watching) {
        drawCentredText(smallFont, _("The watched run ends here"), middle, keysBaseline, Panel::quietColour);
        return;
    }
    const int rows = rowCount();
    for (int i = 0; i < rows; ++i) {
        const int top = rowTop(i, boardRow);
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
    // Once sent, the run's line stands where its row was: a rank at the
    // rows' size, a longer reason in two smaller lines.
    if (boardRow && !offer.offered && !offer.line.empty()) {
        const float top = static_cast<float>(rowTop(boardRowIndex, true));
        const std::string line = toFontEncoding(offer.line);
        if (lineFont.stringWidth(line) <= boardLineWidth) {
            drawCentredText(lineFont, line, middle, top + labelBaseline, boardLineColour);
        } else {
            const std::vector<std::string> lines = twoLines(smallFont, line, boardLineWidth);
            for (std::size_t i = 0; i < lines.size(); ++i)
                drawCentredText(smallFont, lines[i], middle, top + 22 + 20 * static_cast<float>(i),
                                boardLineColour);
        }
    }
    const std::string keys = ofHasTouchScreen() ? _("Up/Down and Enter, or tap a choice")
                                                : _("Up/Down and Enter, or click a choice");
    drawCentredText(smallFont, keys, middle,
                    keysBaseline + static_cast<float>(boardRow ? boardGrowth - boardLift : 0),
                    Panel::quietColour);
}

}  // namespace Brinmoor
