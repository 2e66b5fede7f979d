/*
 * Lists the journey's levels with their bests, medals and previews, and starts or replays the one
 * the player picks. loadContent() rebuilds the rows from the game's files each time the screen
 * opens, then sizes the fonts to the longest lines those rows will need. handleInput() turns
 * presses and keys into a selection or a choice. A choice whose pictures are not ready leaves its
 * row index in `fetching`, and update() makes the same choice again until they arrive or fail.
 * `played` outlives the level it started, so the next loadContent() can move the selection on.
 * Drawing and hit testing share one set of position constants and must change together.
 */
#include "screens/LevelSelectScreen.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "level/LevelWords.h"
#include "platform/ofBaseApp.h"
#include "platform/ofContentPack.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/HintScreen.h"
#include "screens/Panel.h"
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
const char* const help = N_("Up/Down and Enter, or click a level      Esc  back");
const char* const watchHelp = N_("B  watch best run");
const char* const journeyHelp = N_("J  journey");
const char* const raceHelp = N_("R  race");
// Goes between the parts of the key line both where fitLines() measures it and where helpLine()
// builds it, so the measured width holds for the drawn one.
const char* const helpGap = "      ";
// The heading's two journey labels, left and right of "Levels".
constexpr int journeyLeft = 660;
constexpr int journeyRight = 840;
// The area that answers a press for watching the journey; its label is drawn from this same left
// edge. It shares its top and bottom with the journey's label on the other side.
constexpr int watchJourneyLeft = 120;
constexpr int watchJourneyRight = 330;
constexpr int journeyTop = 28;
constexpr int journeyBottom = 96;
const char* const watchLabel = N_("Watch best run");
// The label's place at the right of a row's lower half, room for a fingertip.
constexpr int watchWidth = 210;
// Measured from the row's own top: a press 63 pixels down still chooses the level, one 64 pixels
// down is on the label.
constexpr int watchTop = 64;
constexpr float watchBaseline = 88;
// The world's column: its heading, the two lists, the race's box.
const ofColor worldShade(255, 255, 255, 22);
const ofColor raceOnShade(70, 92, 170, 200);
constexpr int worldInset = 14;
constexpr float worldHeadingBaseline = 142;
constexpr float worldLevelBaseline = 166;
// The two lists are spaced for three lines each: score lines stand at 222, 244 and 266, which
// leaves 36 pixels before the time heading at 302. A fourth line would land at 288 and crowd it.
constexpr float worldScoreBaseline = 200;
constexpr float worldTimeBaseline = 302;
constexpr float worldLineStep = 22;
constexpr int raceBoxSize = 18;

// The rows are narrower and start elsewhere when the world's column is shown. Drawing and hit
// tests both ask here, so a press always meets the row that is seen.
int rowsLeftOf(bool withBoard) {
    return withBoard ? LevelSelectScreen::boardRowsLeft : LevelSelectScreen::rowsLeft;
}
int rowsWidthOf(bool withBoard) {
    return withBoard ? LevelSelectScreen::boardRowsWidth : LevelSelectScreen::rowsWidth;
}

// Text cut at the end until it fits `width` (a name from the server can be
// long), never in the middle of a character.
std::string fitted(const ofTrueTypeFont& font, std::string text, float width) {
    // Text that fits comes back untouched; the dots are added only after a cut.
    if (font.stringWidth(text) <= width) return text;
    while (!text.empty() && font.stringWidth(text + "...") > width) {
        // Takes one byte, then any UTF-8 continuation bytes now at the end, then the lead byte
        // they belonged to. For a text ending in the bytes C3 A9, this line takes A9 and the
        // lead-byte test below takes C3, so no half character is left.
        text.pop_back();
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xc0) == 0x80) text.pop_back();
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xc0) text.pop_back();
    }
    // When not even one character fits, the loop ends on empty text and the dots stand alone, even
    // if they are wider than the room given.
    return text + "...";
}

}  // namespace

LevelSelectScreen::LevelSelectScreen() {
    transitionOnTime = 500;
    transitionOffTime = 500;
}

// The order matters: rows first, then the selection, then worldColumn, because fitLines() measures
// the finished rows and fetchSelected() reads all three.
void LevelSelectScreen::loadContent() {
    // At the player's text size; the rows keep their places.
    const ScreenLook look = manager != nullptr ? manager->look : ScreenLook();
    headingFont.loadFont("Fonts//frabk.ttf", look.scaled(34), true, true, false, 0.3f, 72);
    titleFont.loadFont("Fonts//frabk.ttf", look.scaled(24), true, true, false, 0.3f, 72);
    smallFont.loadFont("Fonts//frabk.ttf", look.scaled(15), true, true, false, 0.3f, 72);
    navSound = GameSound("Audio//menu-nav.mp3", false);
    selectSound = GameSound("Audio//menu-select.mp3", false);
    rows.clear();
    // Starts as true so that the first level is open without anything before it.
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
            // No recorded medal is not the same as a rank, so it is turned into Medal::none here
            // and drawRow() then leaves the name out.
            row.medal = rank ? medalOfRank(*rank) : Medal::none;
            row.finished = game->files.progress.isFinished(row.title);
            const Script* run = game->files.runs.best(row.title);
            std::string levelFile, why;
            // Only the yes or no is kept. The file and the reason are asked for again in
            // watchBestRun(), when the run is really wanted.
            row.hasRun = run != nullptr && RunReplay::fits(*run, levelFile, why);
        }
        // A level opens when the one before it is finished. With finished states yes, yes, no, no
        // the open states are yes, yes, yes, no: the player always has the first unfinished level
        // to go on with.
        row.open = previousFinished;
        previousFinished = row.finished;
        row.preview = GameTexture(0, 0, level.preview);
        rows.push_back(std::move(row));
    }
    bestJourney.reset();
    if (game != nullptr) bestJourney = game->files.runs.journey.bestTime(game->files.scores);
    // Says only that a best journey time exists. Its runs are read when watchJourney() is called,
    // which may still find none and says so in a notice.
    journeyWatchable = bestJourney.has_value();
    // Is -1 when there are no rows, which the clamp below allows for.
    const int last = static_cast<int>(rows.size()) - 1;
    // Back from a level: the next one waits, when it has opened.
    if (played >= 0) {
        // After playing row 1 the selection moves to row 2 if that is open now, and otherwise
        // stays on row 1 for another try. After the last row, next is that same row.
        const int next = std::min(played + 1, last);
        selected = rows[static_cast<std::size_t>(next)].open ? next : played;
    }
    played = -1;
    // The upper bound is kept at 0 or more because std::clamp needs its low bound to be no higher
    // than its high one. With no rows the selection is 0 and points at nothing, so the users of
    // `selected` check it against the row count.
    selected = std::clamp(selected, 0, std::max(last, 0));
    // Treats the button as already down, so a press still held from the screen before does not
    // choose a level here. It has to be let go first.
    pressHeld = true;
    pointer.forget();
    fetching = -1;
    fetchFailed = -1;
    notice.clear();
    noticeFrames = 0;
    // The world's best may have changed since the screen was last here.
    worldColumn = game != nullptr && game->leaderboard.enabled();
    world = WorldTop();
    // Forgetting the titles asked for lets each be asked for once more on this visit.
    worldBestAsked.clear();
    // Needs titleFont and smallFont loaded as well as the rows, since it measures with both.
    fitLines(look);
    fetchSelected();
}

// Lines that meet in a row at the larger text or in a longer language are
// set smaller there, before the screen is drawn: the scores beside "Watch
// best run", the row's state beside its title, the key line across the foot.
void LevelSelectScreen::fitLines(const ScreenLook& look) {
    const int points = look.scaled(15);
    // The right limit is counted from the row's left edge, with the same 24 pixels of margin
    // drawRow() leaves.
    const float right = static_cast<float>(rowsWidthOf(worldColumn) - 24);
    // Twice the inset and the picture's width, 12 * 2 + 120 = 144 pixels from the row's left edge.
    // drawRow() starts its text at the same place.
    const float textLeft = static_cast<float>(previewInset * 2 + previewWidth);
    constexpr float gap = 16;
    std::vector<std::string> scores;
    for (const Row& row : rows) scores.push_back(scoresLine(row));
    // The scores share their height with "Watch best run" only at the larger
    // text; at the plain size they pass under it.
    const float besideWatch = look.textScale > 1.0f ? gap + smallFont.stringWidth(_(watchLabel)) : 0.0f;
    loadFontToFit(scoresFont, "Fonts//frabk.ttf", points, scores, right - besideWatch - textLeft);
    // Each row's state in the room its own title leaves; a smaller size that
    // fits one row fits those before it too.
    int size = points;
    // One font serves every row's state, so the size only carries downwards: if row 1 needs 13
    // points, row 2 is tried from 13 and not from the full size again.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        // Adds up what drawRow() puts on the title's line: the title, then a 16 pixel gap and the
        // medal's name if there is one. A change to either place needs the same change in the
        // other.
        float taken = titleFont.stringWidth(row.title.empty() ? row.file : shownTitle(row.title));
        if (row.medal != Medal::none) taken += gap + smallFont.stringWidth(medalName(row.medal));
        const std::string state =
            row.finished ? _("Finished") : (row.open ? _("Open") : lockedLine(static_cast<int>(i)));
        // The two loading messages are measured with the row's own state because drawRow() can put
        // them in its place at any moment, with no new fitting.
        loadFontToFit(statusFont, "Fonts//frabk.ttf", size,
                      {state, _("Loading..."), _("Not loaded - try again")}, right - gap - textLeft - taken);
        size = statusFont.getSize();
    }
    // The loop above loads this font, so with no rows it would be left without one.
    if (rows.empty()) statusFont.loadFont("Fonts//frabk.ttf", points, true, true, false, 0.3f, 72);
    // Measures the longest key line there can be, with the watch key included even if no row has a
    // run. The size then stays the same while the selection moves between rows with and without
    // one.
    std::string keys = std::string(_(help)) + helpGap + _(watchHelp) + helpGap + _(journeyHelp);
    if (worldColumn) keys += helpGap + std::string(_(raceHelp));
    // A line drawn centred keeps at least 20 pixels free on each side.
    loadFontToFit(keysFont, "Fonts//frabk.ttf", points, {keys},
                  static_cast<float>(Panel::interfaceWidth - 40));
    // The world column's heading and its race box, narrow at the larger text.
    const float column = static_cast<float>(worldWidth - 2 * worldInset);
    loadFontToFit(worldHeadingFont, "Fonts//frabk.ttf", look.scaled(24), {_("World's best")}, column);
    loadFontToFit(raceFont, "Fonts//frabk.ttf", points, {_("Race the world best")},
                  column - raceBoxSize - 10);
}

// Both fitLines() and drawRow() take the line from here, so the text that was measured is the text
// that is drawn. A level without a score shows "-", one without a time leaves that part out, and a
// par without a time shows its score alone.
std::string LevelSelectScreen::scoresLine(const Row& row) {
    std::string scores = fillIn(_("Best %s"), {row.best ? std::to_string(*row.best) : std::string("-")});
    // The best score and the best time may be of two runs.
    if (row.bestTime) scores += "   " + fillIn(_("Fastest %s"), {formatPlayTime(*row.bestTime)});
    scores += "      " + (row.par.frames > 0 ? fillIn(_("Par %1$d in %2$s"), {std::to_string(row.par.score),
                                                                              formatPlayTime(row.par.frames)})
                                             : fillIn(_("Par %d"), {std::to_string(row.par.score)}));
    return scores;
}

// Names the level whose finish opens this one, which is the row before: row 2 names row 1. The
// first row has none before it and an index past the end has no row, so both get the plain word.
std::string LevelSelectScreen::lockedLine(int index) const {
    if (index <= 0 || index >= static_cast<int>(rows.size())) return _("Locked");
    const Row& before = rows[static_cast<std::size_t>(index - 1)];
    return fillIn(_("Finish %s to open"), {before.title.empty() ? before.file : shownTitle(before.title)});
}

std::string LevelSelectScreen::helpLine() const {
    // The watch key is offered only while the selected row has a run that can be played back.
    const bool watchable = selected >= 0 && selected < static_cast<int>(rows.size()) &&
                           rows[static_cast<std::size_t>(selected)].hasRun;
    std::string line = _(help);
    if (watchable) line += helpGap + std::string(_(watchHelp));
    line += helpGap + std::string(_(journeyHelp));
    if (worldColumn) line += helpGap + std::string(_(raceHelp));
    return line;
}

bool LevelSelectScreen::isOnRace(int x, int y) {
    // The left and top edges belong to the box, the right and bottom ones do not, as in the other
    // hit tests here.
    return x >= worldLeft && x < worldLeft + worldWidth && y >= raceTop && y < raceTop + raceHeight;
}

void LevelSelectScreen::toggleRace() {
    if (!worldColumn || game == nullptr) return;
    navSound.play();
    // The setting lives in the game and not in this screen, so it holds after the screen is left.
    game->raceWorldBest = !game->raceWorldBest;
    // Does nothing when the race was just switched off. When it was switched on, this asks for the
    // selected level's run at once instead of at the next move.
    fetchWorldBest();
}

void LevelSelectScreen::fetchWorldBest() {
    if (!worldColumn || game == nullptr || !game->raceWorldBest) return;
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    const std::string& title = rows[static_cast<std::size_t>(selected)].title;
    // insert() reports whether the title was new, so each title is asked for once per visit
    // however often it is selected. It is tried last, after the checks for the race being on, so a
    // title is never marked as asked without the request being made.
    if (title.empty() || !worldBestAsked.insert(title).second) return;
    game->leaderboard.fetchWorldBest(title);
}

std::string LevelSelectScreen::raceLine() const {
    if (!worldColumn || game == nullptr || !game->raceWorldBest) return {};
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return {};
    const std::string& title = rows[static_cast<std::size_t>(selected)].title;
    const Leaderboard& board = game->leaderboard;
    const LeaderboardEntry* best = board.worldBest(title);
    // The entry alone is not enough to race: the run itself must have arrived too. Until then the
    // player reads that it is being fetched, or that there is none if nothing is under way.
    if (best != nullptr && board.worldBestRun(title) != nullptr)
        return fillIn(_("Racing %1$s's %2$d"), {toFontEncoding(best->name), std::to_string(best->score)});
    if (board.inFlight() > 0) return _("Fetching the world best...");
    return _("No world best to race just now");
}

bool LevelSelectScreen::isOnJourney(int x, int y) {
    return x >= journeyLeft && x < journeyRight && y >= journeyTop && y < journeyBottom;
}

bool LevelSelectScreen::isOnWatchJourney(int x, int y) {
    return x >= watchJourneyLeft && x < watchJourneyRight && y >= journeyTop && y < journeyBottom;
}

// True only when the journey has really started. False covers a refusal as well as a wait for
// pictures; after a wait update() calls this again.
bool LevelSelectScreen::chooseJourney() {
    const bool allFinished =
        !rows.empty() && std::all_of(rows.begin(), rows.end(), [](const Row& row) { return row.finished; });
    if (!allFinished) {
        navSound.play();
        notice = _("Finish every level to set out on the journey");
        noticeFrames = noticeShown;
        return false;
    }
    // The first level's pictures, as for a level chosen here.
    if (!rows.front().title.empty()) {
        const ofContentState content = ofRequestContent(contentFolder(rows.front()));
        if (content != ofContentState::Ready) {
            // The journey borrows row 0 for its waiting and failure messages, since that is the
            // level whose pictures it needs.
            fetching = content == ofContentState::Loading ? 0 : -1;
            fetchFailed = content == ofContentState::Failed ? 0 : -1;
            // Tells update() that the wait on row 0 is for the journey and not for that level by
            // itself.
            journeyFetching = content == ofContentState::Loading;
            return false;
        }
    }
    journeyFetching = false;
    if (game == nullptr) return false;
    selectSound.play();
    return startJourney(*game);
}

// The runs are read afresh here. Finding none shows a notice in the key line, while a missing
// time, manager or game only returns false.
bool LevelSelectScreen::watchJourney(InputState& input) {
    if (!journeyWatchable || manager == nullptr || game == nullptr) return false;
    std::vector<Script> runs = game->files.runs.journey.bestRuns(game->files.scores);
    if (runs.empty()) {
        navSound.play();
        notice = _("The best journey's runs cannot be read");
        noticeFrames = noticeShown;
        return false;
    }
    selectSound.play();
    // The runs are handed over by move, so the local list must not be read after this.
    game->replay.watchJourney(std::move(runs), *manager, input);
    return true;
}

void LevelSelectScreen::unloadContent() {
    // Only the pictures are let go. The rows keep their text until loadContent() builds them
    // again.
    for (Row& row : rows) row.preview = GameTexture();
}

void LevelSelectScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    // Counts updates, so a notice goes away by itself after noticeShown of them.
    if (noticeFrames > 0) noticeFrames -= 1;
    // The selected level's world top, asked for as it is first wanted.
    if (worldColumn && game != nullptr && selected >= 0 && selected < static_cast<int>(rows.size()) &&
        !rows[static_cast<std::size_t>(selected)].title.empty())
        world = worldTop(game->leaderboard, rows[static_cast<std::size_t>(selected)].title);
    // A level chosen before its pictures came starts as soon as they are here.
    if (fetching >= 0 && isActive()) {
        // Asks again on each update while the pictures load. The chosen method either starts,
        // keeps waiting, or on failure sets `fetching` back to -1, which ends the repeats.
        if (journeyFetching)
            chooseJourney();
        else
            choose(fetching);
    }
    ofSoundUpdate();
}

std::string LevelSelectScreen::contentFolder(const Row& row) {
    // A level titled "Snow" has its pictures under "Levels/Snow". Without a title there is no
    // folder, and the callers test for that or for a run, which only titled rows have.
    return row.title.empty() ? std::string() : "Levels/" + row.title;
}

// Asked for as soon as a level is looked at, so choosing it rarely waits;
// so is the world best run it would race.
void LevelSelectScreen::fetchSelected() {
    if (selected < 0 || selected >= static_cast<int>(rows.size())) return;
    fetchWorldBest();
    const Row& row = rows[static_cast<std::size_t>(selected)];
    // A locked level cannot be chosen, so its pictures are not fetched ahead.
    if (row.open && !row.title.empty()) ofRequestContent(contentFolder(row));
}

int LevelSelectScreen::rowAt(int x, int y, bool withBoard) {
    const int left = rowsLeftOf(withBoard);
    // The test for y above the rows has to come before the division: integer division rounds
    // towards zero, so a point just above the list would otherwise count as row 0.
    if (x < left || x >= left + rowsWidthOf(withBoard) || y < rowsTop) return -1;
    const int row = (y - rowsTop) / rowHeight;
    // Bounded by the journey's levels and not by the rows loaded, so callers still compare the
    // result with their last row.
    return row < static_cast<int>(journeyLevels().size()) ? row : -1;
}

bool LevelSelectScreen::isOnWatch(int x, int y, bool withBoard) {
    if (rowAt(x, y, withBoard) < 0) return false;
    // The remainder is the distance from the top of whichever row was hit. It is never negative,
    // because rowAt() has already refused points above the list.
    const int inRow = (y - rowsTop) % rowHeight;
    return x >= rowsLeftOf(withBoard) + rowsWidthOf(withBoard) - watchWidth && inRow >= watchTop;
}

void LevelSelectScreen::handleInput(InputState& input) {
    if (rows.empty()) return;
    const int last = static_cast<int>(rows.size()) - 1;
    // Comes first and ends the frame's handling, so leaving is never mixed with another choice.
    if (input.isKeyPressed(OF_KEY_ESC)) {
        if (game != nullptr) returnToTitleMenu(*game);
        return;
    }
    // A tap that came and went between two frames begins a press too.
    const bool pressBegins = input.mousePressedSinceUpdate || (input.mouseDown && !pressHeld);
    // Remembered every frame, so a button held over several frames begins one press: down with
    // pressHeld false begins it, the next frame finds pressHeld true, and only a release resets
    // it.
    pressHeld = input.mouseDown;
    const MenuPointer::News news = pointer.look(input);
    // The pointer selects a row only when it has moved. One lying still over the list would
    // otherwise pull the selection back from the keys on every frame.
    const int hovered = news.moved ? rowAt(news.moveX, news.moveY, worldColumn) : -1;
    if (hovered >= 0 && hovered <= last && hovered != selected && !pressBegins) {
        navSound.play();
        selected = hovered;
        fetching = -1;
        fetchSelected();
    }
    const bool journeyAsked = (pressBegins && isOnJourney(input.mouseX, input.mouseY)) ||
                              (!pressBegins && input.isLetterPressed('j'));
    // When a press begins only its place counts; the keys are looked at in frames without one.
    // Left and Right both just flip the box.
    const bool raceAsked =
        worldColumn && (pressBegins ? isOnRace(input.mouseX, input.mouseY)
                                    : input.isLetterPressed('r') || input.isKeyPressed(OF_KEY_LEFT) ||
                                          input.isKeyPressed(OF_KEY_RIGHT));
    // One branch is taken per frame, and the labels in the heading and the race box are tried
    // before the rows.
    if (journeyAsked) {
        chooseJourney();
    } else if (pressBegins && isOnWatchJourney(input.mouseX, input.mouseY)) {
        watchJourney(input);
    } else if (raceAsked) {
        toggleRace();
    } else if (pressBegins) {
        const int row = rowAt(input.mouseX, input.mouseY, worldColumn);
        if (row >= 0 && row <= last) {
            selected = row;
            // A press on the label tries the replay first and falls back to choosing the level
            // when there is no run to watch, so the corner of a row without a label works like the
            // rest of it.
            if (!isOnWatch(input.mouseX, input.mouseY, worldColumn) || !watchBestRun(row, input)) choose(row);
        }
    } else if (input.isMenuUp()) {
        navSound.play();
        // Wraps round: with last = 4, Up from row 0 goes to row 4, and Down from row 4 goes to row
        // 0.
        selected = selected > 0 ? selected - 1 : last;
        // Moving away gives up the wait, so a level no longer selected does not start when its
        // pictures arrive.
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
        // The sound is the answer when there is no run that can be watched.
        if (!watchBestRun(selected, input)) navSound.play();
    } else if (input.isLetterPressed('v')) {
        if (!watchJourney(input)) navSound.play();
    }
}

// Returns true only when the level starts. update() calls it again with the same index while
// pictures load, so the steps before the Ready test must bear repeating.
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
            // At most one of the two marks names this row: loading keeps update() trying, failure
            // stops it until the player chooses again.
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
    // Checked on a local level before anything of the screen changes, so an unreadable file leaves
    // the list as it was, with no sound and no exit.
    if (!level.levelData.isPlayable()) {
        std::cout << "The level \"" << row.file << "\" cannot be played: its file is missing or incomplete"
                  << std::endl;
        return false;
    }
    selectSound.play();
    gameplay = level;
    // Read by the next loadContent() to decide which row waits for the player.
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
    // hasRun was settled when the screen opened, so the run is looked up and tested again here,
    // which also gives the level file the replay needs.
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
    // Also true when the replay waits for pictures, so that handleInput() does not go on to start
    // the level instead.
    return true;
}

void LevelSelectScreen::draw(int frame) {
    // A backdrop of its own: the title's picture showed through the rows.
    rects.fill(0, 0, 960, 640, backdrop);
    ofSetColor(heading);
    const std::string name = _("Levels");
    // 480 is the middle of the 960 pixel width, so half the text's width is taken off to centre
    // it.
    headingFont.drawString(name, 480 - headingFont.stringWidth(name) / 2, 70);
    // The journey at the heading's right, its watching at the left.
    ofSetColor(finishedColour);
    const std::string journeyLabel = _("Journey");
    // Ends at the right edge of the area that answers a press, however long the word is in the
    // player's language.
    titleFont.drawString(journeyLabel, journeyRight - titleFont.stringWidth(journeyLabel), 62);
    ofSetColor(scoreColour);
    const std::string journeyLine =
        bestJourney ? fillIn(_("Best %s"), {formatPlayTime(*bestJourney)}) : _("Five in a row");
    smallFont.drawString(journeyLine, journeyRight - smallFont.stringWidth(journeyLine), 86);
    if (journeyWatchable) {
        ofSetColor(finishedColour);
        smallFont.drawString(_("V  Watch journey"), watchJourneyLeft, 62);
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        drawRow(static_cast<int>(i), rowsTop + static_cast<int>(i) * rowHeight, frame);
    if (worldColumn) drawWorld();
    // A notice takes the key line's place for a while.
    const bool noticeShows = noticeFrames > 0 && !notice.empty();
    ofSetColor(noticeShows ? finishedColour : scoreColour);
    const std::string keys = noticeShows ? notice : helpLine();
    // The larger text sits a little lower, clear of the last row.
    const float keysY = smallFont.getSize() > 15 ? 634.0f : 630.0f;
    keysFont.drawString(keys, 480 - keysFont.stringWidth(keys) / 2, keysY);
    // Drawn last so that the fade covers everything above.
    if (transitionPosition > 0 && manager != nullptr) manager->drawFade(255 - transitionAlpha());
}

// The world's best of the selected level: three by score, three by time
// (names as the server gave them, cut to the column), and the race's box.
void LevelSelectScreen::drawWorld() {
    const float left = static_cast<float>(worldLeft + worldInset);
    const float width = static_cast<float>(worldWidth - 2 * worldInset);
    // Runs from the top of the first row's shade to the bottom of the fifth's: each row is inset 4
    // pixels above and below, hence the + 4 and the - 8.
    rects.fill(static_cast<float>(worldLeft), static_cast<float>(rowsTop + 4), static_cast<float>(worldWidth),
               static_cast<float>(5 * rowHeight - 8), worldShade);
    ofSetColor(heading);
    worldHeadingFont.drawString(fitted(worldHeadingFont, _("World's best"), width), left,
                                worldHeadingBaseline);
    const Row* row = selected >= 0 && selected < static_cast<int>(rows.size())
                         ? &rows[static_cast<std::size_t>(selected)]
                         : nullptr;
    if (row != nullptr) {
        ofSetColor(lockedColour);
        const std::string title = row->title.empty() ? row->file : shownTitle(row->title);
        smallFont.drawString(fitted(smallFont, title, width), left, worldLevelBaseline);
    }
    // A list's line is "1. Name  3900": the number keeps its place on the
    // right and the name gives way.
    const auto drawList = [&](const char* label, const std::vector<std::string>& lines, float baseline) {
        ofSetColor(finishedColour);
        smallFont.drawString(label, left, baseline);
        ofSetColor(scoreColour);
        float y = baseline + worldLineStep;
        for (const std::string& line : lines) {
            // Splits at the last double space, so one inside a name stays with the name: "1. Name
            // 3900" gives "1. Name" and "3900". A line without one is drawn whole as the name,
            // with no number.
            const std::size_t split = line.rfind("  ");
            const std::string who = toFontEncoding(line.substr(0, split));
            const std::string number = split == std::string::npos ? std::string() : line.substr(split + 2);
            const float numberWidth = smallFont.stringWidth(number);
            // The number is measured first and the name is cut to what remains, less a 12 pixel
            // gap.
            smallFont.drawString(fitted(smallFont, who, width - numberWidth - 12), left, y);
            smallFont.drawString(number, left + width - numberWidth, y);
            y += worldLineStep;
        }
    };
    // With at least one list filled both headings are drawn; the board's single line appears only
    // when neither has entries.
    if (!world.byScore.empty() || !world.byTime.empty()) {
        drawList(_("Score"), world.byScore, worldScoreBaseline);
        drawList(_("Time"), world.byTime, worldTimeBaseline);
    } else if (!world.line.empty()) {
        ofSetColor(scoreColour);
        float y = worldScoreBaseline;
        for (const std::string& line : HintScreen::wrap(world.line, smallFont, width)) {
            smallFont.drawString(line, left, y);
            y += worldLineStep;
        }
    }

    // The race: a box to tick, lit while on.
    const bool on = game != nullptr && game->raceWorldBest;
    rects.fill(static_cast<float>(worldLeft), static_cast<float>(raceTop), static_cast<float>(worldWidth),
               static_cast<float>(raceHeight), on ? raceOnShade : rowShade);
    const float boxTop = static_cast<float>(raceTop) + static_cast<float>(raceHeight - raceBoxSize) / 2.0f;
    rects.outline(left, boxTop, raceBoxSize, raceBoxSize, 2, finishedColour);
    if (on) rects.fill(left + 5, boxTop + 5, raceBoxSize - 10, raceBoxSize - 10, finishedColour);
    ofSetColor(on ? finishedColour : titleColour);
    const float labelLeft = left + raceBoxSize + 10;
    // Uses the same room fitLines() sized the font for, the column less the box and a 10 pixel
    // gap, and cuts the label if it is still too long.
    raceFont.drawString(fitted(raceFont, _("Race the world best"), width - raceBoxSize - 10), labelLeft,
                        static_cast<float>(raceTop) + raceHeight / 2.0f + 5);
    const std::string line = raceLine();
    if (!line.empty()) {
        ofSetColor(scoreColour);
        float y = static_cast<float>(raceTop + raceHeight) + worldLineStep;
        for (const std::string& part : HintScreen::wrap(line, smallFont, width)) {
            smallFont.drawString(part, left, y);
            y += worldLineStep;
        }
    }
}

void LevelSelectScreen::drawRow(int index, int y, int frame) {
    Row& row = rows[static_cast<std::size_t>(index)];
    const int rowLeft = rowsLeftOf(worldColumn);
    const int rowWidth = rowsWidthOf(worldColumn);
    // Four pixels are left free above and below, so neighbouring rows stand 8 pixels apart.
    const float top = static_cast<float>(y + 4);
    const float height = static_cast<float>(rowHeight - 8);
    const auto left = static_cast<float>(rowLeft);
    const auto width = static_cast<float>(rowWidth);
    rects.fill(left, top, width, height, index == selected ? selectedShade : rowShade);
    if (index == selected) {
        rects.outline(left, top, width, height, highlightDepth, finishedColour);
        // A small beacon beside the selected row, pulsing gently unless the
        // player asked for less motion.
        const bool still = manager != nullptr && manager->look.reduceMotion;
        // The opacity swings 60 either side of 160, from 100 to 220, and takes about 126 frames
        // for a full pulse. With reduced motion it stays at the brightest value.
        ofSetColor(finishedColour, still ? 220 : 160 + static_cast<int>(60 * std::sin(frame / 20.0)));
        ofCircle(static_cast<float>(rowLeft - 18), static_cast<float>(y) + static_cast<float>(rowHeight) / 2,
                 7);
    }
    ofSetColor(255, 255, 255, 255);
    row.preview.draw(rowLeft + previewInset, y + (rowHeight - previewHeight) / 2, previewWidth, previewHeight,
                     row.open ? 255 : lockedAlpha);
    const float textX = static_cast<float>(rowLeft + previewInset * 2 + previewWidth);
    const std::string title = row.title.empty() ? row.file : shownTitle(row.title);
    ofSetColor(row.open ? titleColour : lockedColour);
    titleFont.drawString(title, textX, static_cast<float>(y + 44));
    ofSetColor(scoreColour);
    scoresFont.drawString(scoresLine(row), textX, static_cast<float>(y + 76));
    if (row.medal != Medal::none) {
        // The medal's name beside the title, in its colour.
        const float titleWidth = titleFont.stringWidth(title);
        ofSetColor(medalColour(row.medal));
        smallFont.drawString(medalName(row.medal), textX + titleWidth + 16, static_cast<float>(y + 44));
    }
    std::string status = row.finished ? _("Finished") : (row.open ? _("Open") : lockedLine(index));
    // These two replace the state chosen above, in the order written, using indexes set by
    // choose() and chooseJourney(). The colour below still follows the row's own state.
    if (index == fetching) status = _("Loading...");
    if (index == fetchFailed) status = _("Not loaded - try again");
    const float right = static_cast<float>(rowLeft + rowWidth - 24);
    ofSetColor(row.finished ? finishedColour : (row.open ? scoreColour : lockedColour));
    // Set from the right edge, so a longer state grows towards the title; fitLines() chose the
    // size that keeps the two apart.
    statusFont.drawString(status, right - statusFont.stringWidth(status), static_cast<float>(y + 58));
    if (row.hasRun) {
        ofSetColor(finishedColour);
        const std::string watch = _(watchLabel);
        smallFont.drawString(watch, right - smallFont.stringWidth(watch),
                             static_cast<float>(y) + watchBaseline);
    }
}

}  // namespace Brinmoor
