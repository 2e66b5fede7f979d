#include "screens/MenuScreen.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "core/BestScores.h"
#include "core/LevelProgress.h"
#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "level/Journey.h"
#include "level/LevelWords.h"
#include "platform/ofGraphics.h"
#include "platform/ofSoundPlayer.h"
#include "screens/Game.h"
#include "screens/PauseScreen.h"
#include "screens/PlayerPauseScreen.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

const char* const MenuScreen::firstLevel = "level1.xml";

const char* const MenuScreen::keyHelp =
    "Esc or P  pause      M  sound on/off      R  restart      G  ghost      F11  full screen";

const char* const MenuScreen::padHelp =
    "A  choose / push      B  back      Start  pause      Back  restart      Y  ghost";

namespace {
// The key line sits on the snow along the bottom edge, clear of the title,
// the entries and the cabin; the best score in the sky's top-left corner.
constexpr float keyHelpY = 630;
// The lowest baseline of an entry: its band and descenders stay above the
// key line's capitals.
constexpr double lastBaseline = 596;
constexpr float bestX = 24;
constexpr float bestY = StoryButton::top + Chip::height + 26;
constexpr int smallFontSize = 15;
// A row's reach beyond its label: the sway, and a fingertip's width.
constexpr double rowReach = 36;
constexpr int signRight = 936;
constexpr int signTop = 20;
const ofColor keyHelpColour(38, 48, 98, 255);
const ofColor bestColour(225, 240, 255, 255);
constexpr float highlightMargin = 22;
// The least room between the picture's edges and the column or the key line.
constexpr float columnMargin = 12;
const ofColor highlightShade(20, 30, 80, 150);
const ofColor highlightEdge(255, 214, 90, 255);
}  // namespace

MenuScreen::MenuScreen(Game& owner, std::string menuTitle) : game(&owner), title(std::move(menuTitle)) {
    transitionOnTime = 500;
    transitionOffTime = 500;
    titleFont.loadFont("Fonts//frabk.ttf", 10, true, true, false, 0.3f, 72);
    linkTo(owner);
    gameplay = GameplayScreen(game, LevelData(firstLevel));
    GameplayScreen::prepareFonts();
    PauseScreen::prepareFont();
    PlayerPauseScreen::prepareFonts();
}

// A level whose file cannot be read is passed over, as it could never be
// finished; with none readable at all "Play" offers the first, and refuses
// it in one line.
void MenuScreen::linkTo(Game& owner) {
    game = &owner;
    gameplay.linkTo(game);
    levels.game = game;
    levels.gameplay.linkTo(game);
    credits.game = game;
    ending.game = game;
    options.game = game;
}

void MenuScreen::listScreens(std::vector<GameScreen*>& all) {
    all.push_back(this);
    gameplay.listScreens(all);
    all.push_back(&levels);
    levels.gameplay.listScreens(all);
    all.push_back(&credits);
    all.push_back(&ending);
    all.push_back(&options);
}

std::string MenuScreen::nextLevelFile() const {
    bool anyReadable = false;
    for (const JourneyLevel& level : journeyLevels()) {
        const std::string title = journeyTitle(level);
        if (title.empty()) continue;
        anyReadable = true;
        if (game == nullptr || !game->files.progress.isFinished(title)) return level.file;
    }
    return anyReadable ? "" : firstLevel;
}

void MenuScreen::loadContent() {
    // The stack was cleared before the menu came back, so the level played
    // is off it and unloaded.
    const std::string next = nextLevelFile();
    journeyFinished = next.empty();
    const std::string file = journeyFinished ? std::string(firstLevel) : next;
    if (levelPlayed || gameplay.levelData.fileName != file) {
        gameplay = GameplayScreen(game, LevelData(file));
        levelPlayed = false;
    }
    background = GameTexture(0, 0, "Textures//skybg2.png");
    // A longer language's widest entry moves the column left, band and all.
    float widest = 0;
    for (const MenuEntry& entry : entries) widest = std::max(widest, entry.font.stringWidth(entry.shown()));
    menuX = std::min(648, static_cast<int>(std::floor(960 - columnMargin - highlightMargin - widest)));
    // The entries between the title's snowflake and the key line.
    menuY = 330;
    selectSound = GameSound("Audio//menu-select.mp3", false);
    navSound = GameSound("Audio//menu-nav.mp3", false);
    // Whatever the pointer did before the menu came is not meant for it.
    pointer.forget();
    levelContentReady = false;
    // The key line and the journey's lines follow the player's text size.
    const int small = manager != nullptr ? manager->look.scaled(smallFontSize) : smallFontSize;
    smallFont.loadFont("Fonts//frabk.ttf", small, true, true, false, 0.3f, 72);
    loadFontToFit(keyFont, "Fonts//frabk.ttf", small, {keyLine, padLine}, 960 - 2 * columnMargin);
    soundOffSign.make(smallFont, _("Sound off"));
    storyButton.make(smallFont);
    // Read again each time the menu comes back, after a level may have set them.
    std::size_t finished = 0;
    for (const JourneyLevel& level : journeyLevels()) {
        const std::string title = journeyTitle(level);
        if (!title.empty() && game != nullptr && game->files.progress.isFinished(title)) finished += 1;
    }
    const std::size_t total = journeyLevels().size();
    journeyStarted = finished > 0;
    progressLine = finished == 0 ? ""
                                 : fillIn(_("Levels finished: %1$d of %2$d"),
                                          {std::to_string(finished), std::to_string(total)});
    const std::string medals = game != nullptr ? medalCountLine(game->files.scores) : std::string();
    if (!medals.empty()) progressLine += (progressLine.empty() ? "" : "    ") + medals;
    const std::optional<int> best =
        journeyFinished || game == nullptr ? std::nullopt : game->files.scores.best(gameplay.levelData.title);
    bestLine =
        best ? fillIn(_("Best on %1$s: %2$d"), {shownTitle(gameplay.levelData.title), std::to_string(*best)})
             : "";
}

void MenuScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].update(*this, isActive() && static_cast<int>(i) == selectedEntry, frame);
    ofSoundUpdate();
    // While the player looks at the menu, what a level needs gets ready.
    if (isActive() && !levelContentReady) levelContentReady = LevelWorld::prepareContent();
}

void MenuScreen::handleInput(InputState& input) {
    if (entries.empty()) return;
    // Looked at every frame, so what the keys answered is not news later.
    const MenuPointer::News news = pointer.look(input);
    const int last = static_cast<int>(entries.size()) - 1;
    const int pressed = news.pressed ? entryAt(news.pressX, news.pressY) : -1;
    const int hovered = news.moved ? entryAt(news.moveX, news.moveY) : -1;
    if (input.isMenuUp()) {
        navSound.play();
        selectedEntry = selectedEntry > 0 ? selectedEntry - 1 : last;
    } else if (input.isMenuDown()) {
        navSound.play();
        selectedEntry = selectedEntry < last ? selectedEntry + 1 : 0;
    } else if (input.isMenuSelect()) {
        selectSound.play();
        // An action may end the process; nothing of the menu runs after it.
        if (selectedEntry >= 0 && selectedEntry <= last) entries[selectedEntry].action(*this);
    } else if (input.isLetterPressed(StoryButton::key) ||
               (news.pressed && storyButton.holds(news.pressX, news.pressY))) {
        selectSound.play();
        onStory(*this);
    } else if (pressed >= 0) {
        selectedEntry = pressed;
        selectSound.play();
        entries[pressed].action(*this);
    } else if (hovered >= 0 && hovered != selectedEntry) {
        navSound.play();
        selectedEntry = hovered;
    }
}

double MenuScreen::columnX() const {
    if (reducesMotion()) return menuX;
    const double t = static_cast<double>(transitionPosition) * transitionPosition;
    return state == TransitionOn ? menuX - t * slideDistance : menuX;
}

double MenuScreen::entryStep() const {
    if (entries.empty()) return 0;
    const double step = entries[0].height() * 1.2;
    if (entries.size() < 2) return step;
    return std::min(step, (lastBaseline - menuY) / static_cast<double>(entries.size() - 1));
}

double MenuScreen::entryY(int index) const {
    return menuY + entryStep() * std::clamp(index, 0, static_cast<int>(entries.size()));
}

int MenuScreen::entryAt(int x, int y) const {
    const double left = columnX();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const MenuEntry& entry = entries[i];
        // The baseline sits low in the row: most of a label is above it.
        const double top = entryY(i) - entry.height() * 0.9;
        const double bottom = top + entryStep();
        const double right = left + entry.font.stringWidth(entry.shown());
        if (x >= left - rowReach && x < right + rowReach && y >= top && y < bottom) return i;
    }
    return -1;
}

void MenuScreen::draw(int frame) {
    const double x = columnX();
    double y = menuY;
    background.draw();
    const double t = reducesMotion() ? 0.0 : static_cast<double>(transitionPosition) * transitionPosition;
    // The selected entry is drawn last, on top, swaying around the column,
    // on a band that marks it clearly.
    const bool sway = isActive() && !entries.empty();
    if (sway && selectedEntry >= 0 && selectedEntry < static_cast<int>(entries.size())) {
        const MenuEntry& entry = entries[static_cast<std::size_t>(selectedEntry)];
        const float top = static_cast<float>(entryY(selectedEntry) - entry.height() * 0.85);
        const float width = entry.font.stringWidth(entry.shown()) + 2 * highlightMargin;
        const float height = static_cast<float>(entry.height()) * 1.1f;
        const float left = static_cast<float>(x) - highlightMargin;
        rects.fill(left, top, width, height, highlightShade);
        rects.outline(left, top, width, height, 3, highlightEdge);
    }
    int selectedY = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (sway && static_cast<int>(i) == selectedEntry)
            selectedY = static_cast<int>(y);
        else
            entries[i].draw(*this, static_cast<int>(x), static_cast<int>(y), frame);
        y += entryStep();
    }
    if (sway && selectedEntry >= 0 && selectedEntry < static_cast<int>(entries.size())) {
        const double sway = reducesMotion() ? 0.0 : (std::sin(frame / swayFrames) - 0.5) * swayPixels;
        const int swayX = static_cast<int>(x + sway);
        entries[selectedEntry].draw(*this, swayX, selectedY, frame);
    }
    titleFont.drawString(title, 480, static_cast<float>(static_cast<int>(80 - t * 100)));
    drawSmallPrint();
    if (transitionPosition > 0) manager->drawFade(255 - transitionAlpha());
}

bool MenuScreen::reducesMotion() const {
    return manager != nullptr && manager->look.reduceMotion;
}

void MenuScreen::drawSmallPrint() {
    if (showKeyHelp || showPadHelp) {
        const std::string& line = showPadHelp ? padLine : keyLine;
        ofSetColor(keyHelpColour);
        keyFont.drawString(line, 480 - keyFont.stringWidth(line) / 2, keyHelpY);
        if (ofSoundGetMuted()) soundOffSign.draw(smallFont, signRight - soundOffSign.width(), signTop);
    }
    storyButton.draw(smallFont, showKeyHelp || showPadHelp);
    ofSetColor(bestColour);
    float y = bestY;
    for (const std::string* line : {&progressLine, &bestLine}) {
        if (line->empty()) continue;
        smallFont.drawString(*line, bestX, y);
        y += smallFont.getLineHeight();
    }
}

}  // namespace Brinmoor
