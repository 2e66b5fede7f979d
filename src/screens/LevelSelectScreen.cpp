#include "screens/LevelSelectScreen.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/ScreenManager.h"
#include "level/Journey.h"
#include "platform/ofBaseApp.h"
#include "platform/ofContentPack.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/RunReplay.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

namespace {
constexpr int previewWidth = 120;  // half the previews' own size
constexpr int previewHeight = 80;
constexpr int previewInset = 12;
constexpr int lockedAlpha = 90;
constexpr float highlightDepth = 3;
const ofColor backdrop(12, 16, 42, 255);
const ofColor rowShade(255, 255, 255, 16);
const ofColor selectedShade(70, 92, 170, 150);
const ofColor heading(255, 255, 255, 255);
const ofColor titleColour(255, 255, 255, 255);
const ofColor scoreColour(210, 226, 255, 255);
const ofColor finishedColour(255, 214, 90, 255);
const ofColor lockedColour(150, 160, 190, 255);
const char* const help = "Up/Down and Enter, or click a level      Esc  back";
const char* const watchHelp = "      B  watch best run";
const char* const journeyHelp = "      J  journey";
// The heading's two journey labels, left and right of "Levels".
constexpr int journeyLeft = 660;
constexpr int journeyRight = 840;
constexpr int watchJourneyLeft = 120;
constexpr int watchJourneyRight = 330;
constexpr int journeyTop = 28;
constexpr int journeyBottom = 96;
const char* const watchLabel = "Watch best run";
// The label's place at the right of a row's lower half, room for a fingertip.
constexpr int watchWidth = 210;
constexpr int watchTop = 64;
constexpr float watchBaseline = 88;
}  // namespace

LevelSelectScreen::LevelSelectScreen() {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

void LevelSelectScreen::loadContent() {
    // At the player's text size; the rows keep their places.
    const ScreenLook look = manager != nullptr ? manager->look : ScreenLook();
    headingFont.loadFont("Fonts//frabk.ttf", look.scaled(34), true, true, false, 0.3f, 72);
    titleFont.loadFont("Fonts//frabk.ttf", look.scaled(24), true, true, false, 0.3f, 72);
    smallFont.loadFont("Fonts//frabk.ttf", look.scaled(15), true, true, false, 0.3f, 72);
    navSound = GameSound("Audio//menu-nav.mp3", false);
    selectSound = GameSound("Audio//menu-select.mp3", false);
    rows.clear();
    bool previousFinished = true;
    for (const JourneyLevel& level : journeyLevels()) {
        Row row;
        row.file = level.file;
        row.title = journeyTitle(level);
        row.par = journeyPar(level.file);
        // A level whose file cannot be read has no title to keep scores under.
        if (!row.title.empty() && game != nullptr) {
            BestScores& scores = game->files.scores;
            row.best = scores.best(row.title);
            row.bestTime = scores.bestTime(row.title);
            const std::optional<int> rank = scores.bestMedal(row.title);
            row.medal = rank ? medalOfRank(*rank) : Medal::none;
            row.finished = game->files.progress.isFinished(row.title);
            const Script* run = game->files.runs.best(row.title);
            std::string levelFile, why;
            row.hasRun = run != nullptr && RunReplay::fits(*run, levelFile, why);
        }
        row.open = previousFinished;
        previousFinished = row.finished;
        row.preview = GameTexture(0, 0, level.preview);
        rows.push_back(std::move(row));
    }
    // The scores' line ends clear of the row's "Watch best run", a little
    // smaller where the larger text would take it there.
    std::vector<std::string> scoreLines;
    for (const Row& row : rows) scoreLines.push_back(scoresLine(row));
    const float textLeft = static_cast<float>(previewInset * 2 + previewWidth);
    loadFontToFit(scoresFont, "Fonts//frabk.ttf", look.scaled(15), scoreLines,
                  static_cast<float>(rowsWidth - 24 - 16) - textLeft - smallFont.stringWidth(watchLabel));
    bestJourney.reset();
    if (game != nullptr) bestJourney = game->files.runs.journey.bestTime(game->files.scores);
    journeyWatchable = bestJourney.has_value();
    const int last = static_cast<int>(rows.size()) - 1;
    // Back from a level: the next one waits, when it has opened.
    if (played >= 0) {
        const int next = std::min(played + 1, last);
        selected = rows[static_cast<std::size_t>(next)].open ? next : played;
    }
    played = -1;
    selected = std::clamp(selected, 0, std::max(last, 0));
    pressHeld = true;
    pointer.forget();
    fetching = -1;
    fetchFailed = -1;
    notice.clear();
    noticeFrames = 0;
    fetchSelected();
}

std::string LevelSelectScreen::lockedLine(int index) const {
    if (index <= 0 || index >= static_cast<int>(rows.size())) return "Locked";
    const Row& before = rows[static_cast<std::size_t>(index - 1)];
    return "Finish " + (before.title.empty() ? before.file : before.title) + " to open";
}

std::string LevelSelectScreen::helpLine() const {
    const bool watchable = selected >= 0 && selected < static_cast<int>(rows.size()) &&
                           rows[static_cast<std::size_t>(selected)].hasRun;
    return std::string(help) + (watchable ? watchHelp : "") + journeyHelp;
}

bool LevelSelectScreen::isOnJourney(int x, int y) {
    return x >= journeyLeft && x < journeyRight && y >= journeyTop && y < journeyBottom;
}

bool LevelSelectScreen::isOnWatchJourney(int x, int y) {
    return x >= watchJourneyLeft && x < watchJourneyRight && y >= journeyTop && y < journeyBottom;
}

bool LevelSelectScreen::chooseJourney() {
    const bool allFinished =
        !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.finished; });
    if (!allFinished) {
        navSound.play();
        notice = "Finish every level to set out on the journey";
        noticeFrames = noticeShown;
        return false;
    }
    // The first level's pictures, as for a level chosen here.
    if (!rows.front().title.empty()) {
        const ofContentState content = ofRequestContent(contentFolder(rows.front()));
        if (content != ofContentState::Ready) {
            fetching = content == ofContentState::Loading ? 0 : -1;
            fetchFailed = content == ofContentState::Failed ? 0 : -1;
            journeyFetching = content == ofContentState::Loading;
            return false;
        }
    }
    journeyFetching = false;
    if (game == nullptr) return false;
    selectSound.play();
    return startJourney(*game);
}

bool LevelSelectScreen::watchJourney(InputState& input) {
    if (!journeyWatchable || manager == nullptr || game == nullptr) return false;
    std::vector<Script> runs = game->files.runs.journey.bestRuns(game->files.scores);
    if (runs.empty()) {
        navSound.play();
        notice = "The best journey's runs cannot be read";
        noticeFrames = noticeShown;
        return false;
    }
    selectSound.play();
    game->replay.watchJourney(std::move(runs), *manager, input);
    return true;
}

void LevelSelectScreen::unloadContent() {
    for (Row& row : rows) row.preview = GameTexture();
}

void LevelSelectScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    if (noticeFrames > 0) noticeFrames -= 1;
    // A level chosen before its pictures came starts as soon as they are here.
    if (fetching >= 0 && isActive()) {
        if (journeyFetching)
            chooseJourney();
        else
            choose(fetching);
    }
    ofSoundUpdate();
}

std::string LevelSelectScreen::contentFolder(const Row& row) {
    return row.title.empty() ? std::string() : "Levels/" + row.title;
}

// Asked for as soon as a level is looked at, so choosing it rarely waits.
void LevelSelectScreen::fetchSelected() {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    const Row& row = rows[static_cast<std::size_t>(selected)];
    if (row.open && !row.title.empty()) ofRequestContent(contentFolder(row));
}

int LevelSelectScreen::rowAt(int x, int y) {
    if (x < rowsLeft || x >= rowsLeft + rowsWidth || y < rowsTop) return -1;
    const int row = (y - rowsTop) / rowHeight;
    return row < static_cast<int>(journeyLevels().size()) ? row : -1;
}

bool LevelSelectScreen::isOnWatch(int x, int y) {
    if (rowAt(x, y) < 0) return false;
    const int inRow = (y - rowsTop) % rowHeight;
    return x >= rowsLeft + rowsWidth - watchWidth && inRow >= watchTop;
}

void LevelSelectScreen::handleInput(InputState& input) {
    if (rows.empty()) return;
    const int last = static_cast<int>(rows.size()) - 1;
    if (input.isKeyPressed(OF_KEY_ESC)) {
        if (game != nullptr) returnToTitleMenu(*game);
        return;
    }
    // A tap that came and went between two frames begins a press too.
    const bool pressBegins = input.mousePressedSinceUpdate || (input.mouseDown && !pressHeld);
    pressHeld = input.mouseDown;
    const MenuPointer::News news = pointer.look(input);
    const int hovered = news.moved ? rowAt(news.moveX, news.moveY) : -1;
    if (hovered >= 0 && hovered <= last && hovered != selected && !pressBegins) {
        navSound.play();
        selected = hovered;
        fetching = -1;
        fetchSelected();
    }
    const bool journeyAsked = (pressBegins && isOnJourney(input.mouseX, input.mouseY)) ||
                              (!pressBegins && input.isLetterPressed('j'));
    if (journeyAsked) {
        chooseJourney();
    } else if (pressBegins && isOnWatchJourney(input.mouseX, input.mouseY)) {
        watchJourney(input);
    } else if (pressBegins) {
        const int row = rowAt(input.mouseX, input.mouseY);
        if (row >= 0 && row <= last) {
            selected = row;
            if (!isOnWatch(input.mouseX, input.mouseY) || !watchBestRun(row, input)) choose(row);
        }
    } else if (input.isMenuUp()) {
        navSound.play();
        selected = selected > 0 ? selected - 1 : last;
        fetching = -1;
        fetchSelected();
    } else if (input.isMenuDown()) {
        navSound.play();
        selected = selected < last ? selected + 1 : 0;
        fetching = -1;
        fetchSelected();
    } else if (input.isKeyPressed(13) || input.isKeyPressed(' ')) {
        // Newly pressed only: the Enter that opened this screen may still be down.
        choose(selected);
    } else if (input.isLetterPressed('b')) {
        if (!watchBestRun(selected, input)) navSound.play();
    } else if (input.isLetterPressed('v')) {
        if (!watchJourney(input)) navSound.play();
    }
}

bool LevelSelectScreen::choose(int index) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return false;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (!row.open) {
        navSound.play();
        notice = lockedLine(index);
        noticeFrames = noticeShown;
        return false;
    }
    // Where the level's pictures are fetched first (the browser), the row
    // waits for them; a failed fetch is said once and the next choice retries.
    if (!row.title.empty()) {
        const ofContentState content = ofRequestContent(contentFolder(row));
        if (content != ofContentState::Ready) {
            fetching = content == ofContentState::Loading ? index : -1;
            fetchFailed = content == ofContentState::Failed ? index : -1;
            return false;
        }
    }
    fetching = -1;
    fetchFailed = -1;
    journeyFetching = false;
    GameplayScreen level(game, LevelData(row.file));
    level.opening = GameplayScreen::Opening::card;
    if (!level.levelData.isPlayable()) {
        std::cout << "The level \"" << row.file << "\" cannot be played: its file is missing or incomplete"
                  << std::endl;
        return false;
    }
    selectSound.play();
    gameplay = level;
    played = index;
    if (manager != nullptr) {
        exitScreen();
        manager->addScreen(gameplay);
    }
    return true;
}

bool LevelSelectScreen::watchBestRun(int index, InputState& input) {
    if (index < 0 || index >= static_cast<int>(rows.size())) return false;
    const Row& row = rows[static_cast<std::size_t>(index)];
    if (!row.hasRun || manager == nullptr || game == nullptr) return false;
    const Script* run = game->files.runs.best(row.title);
    std::string levelFile, why;
    if (run == nullptr || !RunReplay::fits(*run, levelFile, why)) {
        std::cout << "The best run of \"" << row.title << "\" cannot be watched: " << why << std::endl;
        return false;
    }
    selectSound.play();
    // A level whose pictures are still to be fetched is watched once they are in.
    if (ofRequestContent(contentFolder(row)) != ofContentState::Ready)
        game->replay.watchNext(*run, levelFile, true);
    else
        game->replay.watch(*manager, input, *run, levelFile, true);
    return true;
}

void LevelSelectScreen::draw(int frame) {
    // A backdrop of its own: the title's picture showed through the rows.
    rects.fill(0, 0, 960, 640, backdrop);
    ofSetColor(heading);
    const char* const name = "Levels";
    headingFont.drawString(name, 480 - headingFont.stringWidth(name) / 2, 70);
    // The journey at the heading's right, its watching at the left.
    ofSetColor(finishedColour);
    const char* const journeyLabel = "Journey";
    titleFont.drawString(journeyLabel, journeyRight - titleFont.stringWidth(journeyLabel), 62);
    ofSetColor(scoreColour);
    const std::string journeyLine = bestJourney ? "Best " + formatPlayTime(*bestJourney) : "Five in a row";
    smallFont.drawString(journeyLine, journeyRight - smallFont.stringWidth(journeyLine), 86);
    if (journeyWatchable) {
        ofSetColor(finishedColour);
        smallFont.drawString("V  Watch journey", watchJourneyLeft, 62);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        drawRow(static_cast<int>(i), rowsTop + static_cast<int>(i) * rowHeight, frame);
    // A notice takes the key line's place for a while.
    const bool noticeShows = noticeFrames > 0 && !notice.empty();
    ofSetColor(noticeShows ? finishedColour : scoreColour);
    const std::string keys = noticeShows ? notice : helpLine();
    // The larger text sits a little lower, clear of the last row.
    const float keysY = smallFont.getSize() > 15 ? 634.0f : 630.0f;
    smallFont.drawString(keys, 480 - smallFont.stringWidth(keys) / 2, keysY);
    if (transitionPosition > 0 && manager != nullptr) manager->drawFade(255 - transitionAlpha());
}

std::string LevelSelectScreen::scoresLine(const Row& row) {
    std::string scores = "Best " + (row.best ? std::to_string(*row.best) : std::string("-"));
    // The best score and the best time may be of two runs.
    if (row.bestTime) scores += "   Fastest " + formatPlayTime(*row.bestTime);
    scores += "      Par " + std::to_string(row.par.score);
    if (row.par.frames > 0) scores += " in " + formatPlayTime(row.par.frames);
    return scores;
}

void LevelSelectScreen::drawRow(int index, int y, int frame) {
    Row& row = rows[static_cast<std::size_t>(index)];
    const float top = static_cast<float>(y + 4);
    const float height = static_cast<float>(rowHeight - 8);
    rects.fill(rowsLeft, top, rowsWidth, height, index == selected ? selectedShade : rowShade);
    if (index == selected) {
        rects.outline(rowsLeft, top, rowsWidth, height, highlightDepth, finishedColour);
        // A small beacon beside the selected row, pulsing gently unless the
        // player asked for less motion.
        const bool still = manager != nullptr && manager->look.reduceMotion;
        ofSetColor(finishedColour, still ? 220 : 160 + static_cast<int>(60 * std::sin(frame / 20.0)));
        ofCircle(static_cast<float>(rowsLeft - 18), static_cast<float>(y) + static_cast<float>(rowHeight) / 2,
                 7);
    }
    ofSetColor(255, 255, 255, 255);
    row.preview.draw(rowsLeft + previewInset, y + (rowHeight - previewHeight) / 2, previewWidth,
                     previewHeight, row.open ? 255 : lockedAlpha);
    const float textX = static_cast<float>(rowsLeft + previewInset * 2 + previewWidth);
    ofSetColor(row.open ? titleColour : lockedColour);
    titleFont.drawString(row.title.empty() ? row.file : row.title, textX, static_cast<float>(y + 44));
    ofSetColor(scoreColour);
    scoresFont.drawString(scoresLine(row), textX, static_cast<float>(y + 76));
    if (row.medal != Medal::none) {
        // The medal's name beside the title, in its colour.
        const float titleWidth = titleFont.stringWidth(row.title.empty() ? row.file : row.title);
        ofSetColor(medalColour(row.medal));
        smallFont.drawString(medalName(row.medal), textX + titleWidth + 16, static_cast<float>(y + 44));
    }
    std::string status = row.finished ? "Finished" : (row.open ? "Open" : lockedLine(index));
    if (index == fetching) status = "Loading...";
    if (index == fetchFailed) status = "Not loaded - try again";
    ofSetColor(row.finished ? finishedColour : (row.open ? scoreColour : lockedColour));
    smallFont.drawString(status,
                         static_cast<float>(rowsLeft + rowsWidth - 24) - smallFont.stringWidth(status),
                         static_cast<float>(y + 58));
    if (row.hasRun) {
        ofSetColor(finishedColour);
        smallFont.drawString(
            watchLabel, static_cast<float>(rowsLeft + rowsWidth - 24) - smallFont.stringWidth(watchLabel),
            static_cast<float>(y) + watchBaseline);
    }
}

}  // namespace Brinmoor
