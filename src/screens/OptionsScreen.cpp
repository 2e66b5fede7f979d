/*
 * Shows the settings as rows on three pages and changes them as rows are chosen. loadContent lays
 * the screen out before it is measured or drawn, and update does so again when the text scale
 * changes. handleInput turns keys and the pointer into move or activate, which change a setting,
 * open a page or start a mode: waiting for a key to bind, or typing a text. In those modes
 * bindKey, bindButton, typeText and typeKey take the input instead. The page, the selected row,
 * the first row shown and the message are shared state, which draw only reads.
 */
#include "screens/OptionsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/Leaderboard.h"
#include "core/ScreenManager.h"
#include "core/Translations.h"
#include "platform/ofAppRunner.h"
#include "platform/ofBaseApp.h"
#include "platform/ofGraphics.h"
#include "screens/Game.h"
#include "screens/TitleMenu.h"

namespace Brinmoor {

// N_ only marks the text for translation; draw looks it up with _() so that it follows the
// language chosen on this very screen.
const char* const OptionsScreen::title = N_("Options");

namespace {
constexpr int panelLeft = (Panel::interfaceWidth - OptionsScreen::panelWidth) / 2;
constexpr int panelTop = (Panel::interfaceHeight - OptionsScreen::panelHeight) / 2;
constexpr int rowInset = 20;
constexpr int rowLeft = panelLeft + rowInset;
constexpr int rowWidth = OptionsScreen::panelWidth - 2 * rowInset;
constexpr int rowGap = 4;
constexpr int labelInset = 44;
constexpr int valueInset = 24;
// The controls' keys start a little left of the middle, clear of the
// longest action's name at the larger text.
constexpr float keysColumn = 0.40f;
constexpr int markerInset = 22;
// The least room between an action's name and its keys.
constexpr float keysGap = 24;
constexpr int markerRadius = 6;
constexpr int scrollBarWidth = 6;
constexpr int titleSize = 40;
constexpr int rowSize = 22;
constexpr int messageSize = 16;
const ofColor veilColour(8, 12, 36, 170);
const ofColor scrollColour(178, 204, 242, 200);
// activate steps through these by index, and its arithmetic counts on there being three.
constexpr int speeds[] = {100, 80, 60};

const char* onOff(bool on) {
    // The "setting" context lets a language word this On and Off apart from other uses of the same
    // words.
    return on ? C_("setting", "On") : C_("setting", "Off");
}

std::string percent(int value) {
    return std::to_string(value) + " %";
}

// `text` cut to `width` with "..." where it goes on: at its start when
// `keepEnd` (the end being typed), else at its end.
std::string fitted(const ofTrueTypeFont& font, const std::string& text, float width, bool keepEnd) {
    if (font.stringWidth(text) <= width) return text;
    constexpr const char* more = "...";
    std::string kept = text;
    // One character goes at a time until the rest fits with the dots. When even the dots alone are
    // too wide they are returned all the same, so the result can exceed `width` in that one case.
    while (!kept.empty()) {
        if (keepEnd)
            kept.erase(0, 1);
        else
            kept.pop_back();
        std::string shown = keepEnd ? more + kept : kept + more;
        if (font.stringWidth(shown) <= width) return shown;
    }
    return more;
}

// Left and Right stop at the ends; a choice (step 0) goes round.
int stepVolume(int volume, int step) {
    // At 100 a choice goes to 0 while Right stays at 100, and Left at 0 stays at 0. A choice that
    // would pass 100 from just below it goes to 0 too, without stopping at 100.
    const int next = volume + (step == 0 ? 1 : step) * Settings::volumeStep;
    if (step == 0 && next > 100) return 0;
    return std::clamp(next, 0, 100);
}
}  // namespace

// Without a game the rows work on `unowned`, so no caller has to check for null. The const
// overload must pick the same object, or the rows would show other values than they change.
Settings& OptionsScreen::settings() {
    return game != nullptr ? game->files.settings : unowned;
}

const Settings& OptionsScreen::settings() const {
    return game != nullptr ? game->files.settings : unowned;
}

OptionsScreen::OptionsScreen() {
    using I = Item;
    // The order here is the order on the panel. The way back has to stay the last row of its page,
    // because Esc activates the last row. Action::pause only fills the field: `action` is read for
    // Item::action rows alone.
    for (const Item item : {I::effects, I::music, I::speed, I::reduceMotion, I::textSize, I::outlines,
                            I::fullScreen, I::ghost, I::controls, I::language, I::leaderboard, I::back})
        mainRows.push_back({item, Action::pause});
    for (const Action action :
         {Action::pause, Action::restart, Action::mute, Action::ghost, Action::fullScreen, Action::menuUp,
          Action::menuDown, Action::choose, Action::back})
        controlRows.push_back({Item::action, action});
    controlRows.push_back({Item::resetControls, Action::pause});
    controlRows.push_back({Item::backToOptions, Action::pause});
    for (const Item item : {I::server, I::player, I::backToOptions})
        leaderboardRows.push_back({item, Action::pause});
}

// Starts afresh on the main page at each load. The page and selection are reset before layOut,
// which reads them through keepSelectedShown, and the zero scale makes layOut do its work even
// when the text size is the same as before.
void OptionsScreen::loadContent() {
    page = 0;
    selected = 0;
    firstShown = 0;
    waiting = false;
    typing = false;
    typed.clear();
    message.clear();
    scaleLaidOut = 0;
    layOut();
    if (from == From::titleMenu) sky = GameTexture(0, 0, "Textures//skybg2.png");
    navSound = GameSound("Audio//menu-nav.mp3", false);
    selectSound = GameSound("Audio//menu-select.mp3", false);
    // The click that opened this screen must not choose the row that now lies under it.
    pointer.forget();
}

// Fonts and rows at the player's text size, again whenever it changes.
void OptionsScreen::layOut() {
    const float scale = settings().textScale();
    // update calls this every frame, so fonts are loaded again only when the scale differs from
    // the one laid out.
    if (scale == scaleLaidOut) return;
    scaleLaidOut = scale;
    const auto size = [scale](int points) {
        return static_cast<int>(std::lround(static_cast<float>(points) * scale));
    };
    titleFont.loadFont(Panel::fontFile, size(titleSize), true, true, false, 0.3f, 72);
    rowFont.loadFont(Panel::fontFile, size(rowSize), true, true, false, 0.3f, 72);
    messageFont.loadFont(Panel::fontFile, size(messageSize), true, true, false, 0.3f, 72);
    // messageFont is back at its full size, so the message on show has to be fitted again; an
    // empty one equals this and needs nothing.
    messageFitted.clear();
    // Multiplied before dividing, to keep the fraction in whole numbers: at scale 1 a row is 22 *
    // 19 / 10 = 41 pixels high, at scale 1.5 it is 33 * 19 / 10 = 62.
    rowHeight = size(rowSize) * 19 / 10;
    rowsTop = panelTop + 30 + size(titleSize) * 13 / 10;
    rowsBottom = panelTop + panelHeight - 36 - size(messageSize);
    if (!panel.isMade()) panel.make(panelWidth, panelHeight);
    selectedRow.make(rowWidth, rowHeight, Panel::Style::selected);
    // Taller rows mean fewer fit, which can push the selected one out of sight.
    keepSelectedShown();
}

int OptionsScreen::visibleRows() const {
    // n rows need only n - 1 gaps, so one gap is added to the room before dividing: with 41-pixel
    // rows, 221 pixels hold (221 + 4) / 45 = 5. At least one row counts as shown, however little
    // room there is.
    return std::max(1, (rowsBottom - rowsTop + rowGap) / (rowHeight + rowGap));
}

int OptionsScreen::rowTop(int index) const {
    // Only meaningful for the rows shown now; a row scrolled off the top gets a place above
    // rowsTop.
    return rowsTop + (index - firstShown) * (rowHeight + rowGap);
}

// Gives the row under a point, or -1 beside the rows, in the gap between two, or past the last one
// shown. Rows scrolled out of view are not tried, so they cannot be hit through the title or the
// message.
int OptionsScreen::rowAt(int x, int y) const {
    if (x < rowLeft || x >= rowLeft + rowWidth) return -1;
    const int count = static_cast<int>(rows().size());
    const int last = std::min(count, firstShown + visibleRows());
    for (int i = firstShown; i < last; ++i)
        if (y >= rowTop(i) && y < rowTop(i) + rowHeight) return i;
    return -1;
}

// Scrolls no further than needed. With 12 rows, 5 of them shown from row 0, selecting row 8 makes
// row 4 the first. The clamp then keeps the page from scrolling past its end, and at 0 when it
// fits whole. Call it after a change of page, selection or row height.
void OptionsScreen::keepSelectedShown() {
    const int shown = visibleRows();
    if (selected < firstShown) firstShown = selected;
    if (selected >= firstShown + shown) firstShown = selected - shown + 1;
    firstShown = std::clamp(firstShown, 0, std::max(0, static_cast<int>(rows().size()) - shown));
}

std::string OptionsScreen::label(const Row& row) const {
    switch (row.item) {
        case Item::effects:
            return _("Effects volume");
        case Item::music:
            return _("Music volume");
        case Item::speed:
            return _("Game speed");
        case Item::reduceMotion:
            return _("Reduce flashing and motion");
        case Item::textSize:
            return _("Text size");
        case Item::outlines:
            return _("High-contrast outlines");
        case Item::fullScreen:
            return _("Full screen");
        case Item::ghost:
            return _("Ghost");
        case Item::controls:
            return _("Controls");
        case Item::language:
            return _("Language");
        case Item::leaderboard:
            return _("Leaderboard");
        case Item::server:
            // TRANSLATORS: the leaderboard server's address, as http://host:port.
            return C_("leaderboard", "Server");
        case Item::player:
            // TRANSLATORS: the name a player's runs go under on the leaderboard.
            return C_("leaderboard", "Your name");
        case Item::action:
            return Controls::name(row.action);
        case Item::resetControls:
            return _("Reset controls");
        case Item::back:
        case Item::backToOptions:
            // Both ways back share the text after the switch.
            break;
    }
    return _("Back");
}

std::string OptionsScreen::value(const Row& row) const {
    switch (row.item) {
        case Item::effects:
            return percent(settings().effectsVolume);
        case Item::music:
            return percent(settings().musicVolume);
        case Item::speed:
            // A speed under 100 is marked in words, not by the number alone.
            return settings().speed < 100 ? fillIn(_("%s (assisted)"), {percent(settings().speed)})
                                          : percent(settings().speed);
        case Item::reduceMotion:
            return onOff(settings().reduceMotion);
        case Item::textSize:
            return percent(settings().textSize);
        case Item::outlines:
            return onOff(settings().outlines);
        case Item::fullScreen:
            // Asked of the window and not of the settings, as activate toggles the window
            // directly.
            return onOff(ofGetFullscreen());
        case Item::ghost:
            return game == nullptr || game->files.runs.ghostShown() ? C_("ghost", "Shown")
                                                                    : C_("ghost", "Hidden");
        case Item::language:
            return languageName(settings().language);
        case Item::leaderboard:
            // There is no switch of its own: a kept server address is what turns the leaderboard
            // on.
            return onOff(!settings().server.empty());
        case Item::server:
        case Item::player: {
            // The text being typed stands in for the kept one, with the underscore as its cursor.
            if (typing && typingFor == row.item) return typed + "_";
            const std::string& kept = row.item == Item::server ? settings().server : settings().player;
            return kept.empty() ? C_("leaderboard", "None") : kept;
        }
        case Item::action:
            // The dots mark the row whose key is being waited for.
            return waiting && waitingFor == row.action ? "..." : settings().controls.keysOf(row.action);
        default:
            return "";
    }
}

std::vector<std::string> OptionsScreen::languages() {
    // The system's choice comes first, then English, then the translations the game ships.
    std::vector<std::string> all = {"", "en"};
    for (const std::string& code : Translations::shipped()) all.push_back(code);
    return all;
}

std::string OptionsScreen::languageName(const std::string& code) {
    // TRANSLATORS: the language the player's system or browser asks for.
    if (code.empty()) return C_("language", "System");
    return Translations::nativeName(code);
}

std::string OptionsScreen::nextLanguage(const std::string& code, int step) {
    const std::vector<std::string> all = languages();
    const auto at = std::find(all.begin(), all.end(), code);
    const auto count = static_cast<long>(all.size());
    const long index = at == all.end() ? 0 : at - all.begin();
    // `count` is added so that a step back from the first entry stays positive: with 4 languages,
    // (0 - 1 + 4) % 4 = 3, the last. A code not in the list counts as the first entry.
    return all[static_cast<std::size_t>((index + step % count + count) % count)];
}

std::string OptionsScreen::padValue(const Row& row) const {
    return row.item == Item::action ? settings().controls.buttonOf(row.action) : "";
}

void OptionsScreen::update(int frame, bool otherScreenHasFocus, bool coveredByOtherScreen) {
    GameScreen::update(frame, otherScreenHasFocus, coveredByOtherScreen);
    // The layout goes first, as fitting the message uses the scale it sets.
    layOut();
    fitMessage();
}

// A long line at the foot is set a little smaller rather than past the
// panel's edges, before the frame that shows it is drawn.
void OptionsScreen::fitMessage() {
    // Loading a font is left out unless the text changed, since this runs every frame.
    if (message == messageFitted) return;
    messageFitted = message;
    loadFontToFit(messageFont, Panel::fontFile, static_cast<int>(std::lround(messageSize * scaleLaidOut)),
                  {message}, rowWidth);
}

float OptionsScreen::keysX() const {
    float widest = 0;
    for (const Row& row : controlRows)
        if (row.item == Item::action) widest = std::max(widest, rowFont.stringWidth(label(row)));
    // One column for the whole page, so the keys line up. In a row 700 pixels wide it starts 280
    // in, unless the widest name reaches further: a name of 250 needs 44 + 250 + 24 = 318, and
    // that wins.
    return std::round(std::max(rowLeft + rowWidth * keysColumn, rowLeft + labelInset + widest + keysGap));
}

void OptionsScreen::move(int step) {
    const int count = static_cast<int>(rows().size());
    // Goes round at both ends: Up from row 0 of 12 gives (0 - 1 + 12) % 12 = 11.
    selected = (selected + step + count) % count;
    keepSelectedShown();
    message.clear();
    navSound.play();
}

void OptionsScreen::handleInput(InputState& input) {
    // Asked before the early returns below, so that presses made while waiting or typing are noted
    // and do not count as new afterwards.
    const MenuPointer::News news = pointer.look(input);
    // The press is the panel's: nothing under it takes it for a push.
    input.clickPending = false;
    // The next key or button belongs to bindKey or bindButton; acting on it here as well would
    // move the selection or choose a row.
    if (waiting) return;
    if (typing) {
        // A press away from the row gives up the typing, as Esc does: on a
        // touch screen there may be no keyboard to press Esc on.
        if (news.pressed && rowAt(news.pressX, news.pressY) != selected) {
            typing = false;
            message.clear();
        }
        return;
    }
    const int pressed = news.pressed ? rowAt(news.pressX, news.pressY) : -1;
    const int hovered = news.moved ? rowAt(news.moveX, news.moveY) : -1;
    if (input.isKeyPressed(OF_KEY_ESC)) {
        // The last row is the way back, so Esc leaves a page for the options and the options for
        // where they were opened.
        activate(static_cast<int>(rows().size()) - 1, 0);
    } else if (input.isMenuUp()) {
        move(-1);
    } else if (input.isMenuDown()) {
        move(1);
    } else if (input.isKeyPressed(OF_KEY_LEFT)) {
        activate(selected, -1);
    } else if (input.isKeyPressed(OF_KEY_RIGHT)) {
        activate(selected, 1);
    } else if (input.isKeyPressed(OF_KEY_RETURN) || input.isKeyPressed(' ')) {
        activate(selected, 0);
    } else if (pressed >= 0) {
        // Set before activating, since the row may open another page and choose its own selection
        // there.
        selected = pressed;
        activate(pressed, 0);
    } else if (hovered >= 0 && hovered != selected) {
        selected = hovered;
        navSound.play();
    }
    // The row may have set a new message.
    fitMessage();
}

// `step` 0 is a choice (Enter, a click): the next value, or the row's deed.
// Left and Right only change values.
void OptionsScreen::activate(int index, int step) {
    // `index` must name a row of the open page; anything else does nothing, not even a sound.
    if (index < 0 || index >= static_cast<int>(rows().size())) return;
    const Row row = rows()[static_cast<std::size_t>(index)];
    const int by = step == 0 ? 1 : step;
    message.clear();
    // Rows that do a deed ignore Left and Right, and return before the sound.
    if (step != 0 && (row.item == Item::controls || row.item == Item::back || row.item == Item::action ||
                      row.item == Item::resetControls || row.item == Item::backToOptions ||
                      row.item == Item::leaderboard || row.item == Item::server || row.item == Item::player))
        return;
    selectSound.play();
    // Cases that break go on to settingsChanged and are saved. Those that return have changed no
    // setting yet, or one that is not kept in Settings, such as the window or the ghost.
    switch (row.item) {
        case Item::effects:
            settings().effectsVolume = stepVolume(settings().effectsVolume, step);
            break;
        case Item::music:
            settings().musicVolume = stepVolume(settings().musicVolume, step);
            break;
        case Item::speed: {
            const auto at =
                std::find(std::begin(speeds), std::end(speeds), settings().speed) - std::begin(speeds);
            // From 100, Right gives 80 and Left gives (0 - 1 + 3) % 3 = 2, which is 60. A speed
            // not in the list is found at 3 and steps as if it were 100.
            settings().speed = speeds[(at + by + 3) % 3];
            break;
        }
        case Item::reduceMotion:
            settings().reduceMotion = !settings().reduceMotion;
            break;
        case Item::textSize:
            settings().textSize = settings().textSize == 100 ? 150 : 100;
            break;
        case Item::outlines:
            settings().outlines = !settings().outlines;
            break;
        case Item::fullScreen:
            ofToggleFullscreen();
            return;
        case Item::ghost:
            if (game != nullptr) game->files.runs.setGhostShown(!game->files.runs.ghostShown());
            changed = true;
            return;
        case Item::language:
            settings().language = nextLanguage(settings().language, by);
            break;
        case Item::controls:
            // Page 0 is the options, 1 the controls and 2 the leaderboard. The pages differ in
            // length, so the selection and scroll start again from the top.
            page = 1;
            selected = 0;
            firstShown = 0;
            return;
        case Item::leaderboard:
            page = 2;
            selected = 0;
            firstShown = 0;
            message = _("A run goes to the leaderboard only when you send it");
            return;
        case Item::server:
        case Item::player:
            typing = true;
            typingFor = row.item;
            // Editing starts from the kept text but on a copy, so Esc can drop it with the setting
            // untouched.
            typed = row.item == Item::server ? settings().server : settings().player;
            message = row.item == Item::server ? _("Type the server's address, then Enter (Esc leaves it)")
                                               : _("Type your name, then Enter (Esc leaves it)");
            return;
        case Item::backToOptions: {
            // Back on the row the page was opened from.
            const Item from = page == 1 ? Item::controls : Item::leaderboard;
            page = 0;
            // The page is switched first, because keepSelectedShown has to work on the main rows.
            // Both items are in that list, at 8 and 10, so the search finds one.
            selected = static_cast<int>(std::find_if(mainRows.begin(), mainRows.end(),
                                                     [from](const Row& r) { return r.item == from; }) -
                                        mainRows.begin());
            keepSelectedShown();
            return;
        }
        case Item::back:
            leave();
            return;
        case Item::action:
            // Lasts until takeKey or takeButton has had one key or button, whether it is accepted
            // or not.
            waiting = true;
            waitingFor = row.action;
            message =
                fillIn(_("Press a key or a pad button for %s - Esc cancels"), {Controls::name(row.action)});
            return;
        case Item::resetControls:
            settings().controls.reset();
            message = _("The controls are as they were first");
            break;
    }
    settingsChanged();
}

void OptionsScreen::settingsChanged() {
    changed = true;
    settings().save();
}

void OptionsScreen::bindKey(int key) {
    // takeKey returns from several places; fitting the message here covers them all.
    takeKey(key);
    fitMessage();
}

void OptionsScreen::bindButton(ofPadButton button) {
    takeButton(button);
    fitMessage();
}

void OptionsScreen::takeKey(int key) {
    if (!waiting) return;
    // A refused key ends the wait too: the message says why, and the row has to be chosen again.
    waiting = false;
    // Esc cancels before setKey is asked, so it cannot be bound from here.
    if (key == OF_KEY_ESC) {
        message.clear();
        return;
    }
    std::string why;
    if (!settings().controls.setKey(waitingFor, key, why)) {
        message = why;
        return;
    }
    message = std::string(Controls::name(waitingFor)) + ": " + settings().controls.keysOf(waitingFor);
    settingsChanged();
}

void OptionsScreen::typeText(const char* text) {
    if (!typing || text == nullptr) return;
    // The limit follows the field being typed; characters beyond it are dropped and the rest kept.
    const std::size_t longest =
        typingFor == Item::server ? Leaderboard::longestServer : Leaderboard::longestPlayer;
    for (const char* c = text; *c != '\0'; ++c) {
        // A leading space is no part of an address or a name (and it is
        // what the Space that opened the row types, after opening it).
        if (*c < 32 || *c >= 127 || (*c == ' ' && typed.empty())) continue;
        // Only plain ASCII gets this far: bytes of other characters are negative or above 126 and
        // were skipped. So one byte is one character, which the backspace in typeKey relies on.
        if (typed.size() < longest) typed += *c;
    }
}

void OptionsScreen::typeKey(int key) {
    if (!typing) return;
    if (key == OF_KEY_BACKSPACE) {
        if (!typed.empty()) typed.pop_back();
    } else if (key == OF_KEY_ESC) {
        // `typed` may keep its text, as it is shown and stored only while typing.
        typing = false;
        message.clear();
    } else if (key == OF_KEY_RETURN) {
        keepTyped();
    }
    fitMessage();
}

void OptionsScreen::keepTyped() {
    while (!typed.empty() && typed.back() == ' ') typed.pop_back();
    // Checks the text before anything is stored, and ends the typing only once it is accepted.
    const bool server = typingFor == Item::server;
    // Nothing typed names no server (or no name): the leaderboard is off.
    if (!typed.empty()) {
        const std::string problem =
            server ? Leaderboard::serverProblem(typed) : Leaderboard::playerProblem(typed);
        if (!problem.empty()) {
            message = server ? _("That address cannot be used: http:// or https://, a host, a port")
                             : _("A name is 1 to 32 characters");
            // Still typing, so the player can mend the text instead of starting over.
            return;
        }
    }
    typing = false;
    (server ? settings().server : settings().player) = typed;
    // An empty text is a valid answer and is stored like any other, with a message that says what
    // it means.
    message = typed.empty() ? (server ? _("No leaderboard: the game asks nothing of the network")
                                      : _("No name: a run is sent once you give one"))
                            : _("Kept");
    settingsChanged();
}

void OptionsScreen::takeButton(ofPadButton button) {
    if (!waiting) return;
    // Works as takeKey does, but no button cancels: any button is offered to the controls.
    waiting = false;
    std::string why;
    if (!settings().controls.setButton(waitingFor, button, why)) {
        message = why;
        return;
    }
    message = std::string(Controls::name(waitingFor)) + ": " + settings().controls.buttonOf(waitingFor);
    settingsChanged();
}

void OptionsScreen::leave() {
    if (manager == nullptr) return;
    // From the title menu this goes back to that menu; opened elsewhere, or without a game, the
    // screen only takes itself off the stack.
    if (from == From::titleMenu && game != nullptr)
        returnToTitleMenu(*game);
    else
        manager->removeScreen(*this);
}

void OptionsScreen::draw(int) {
    if (from == From::titleMenu && sky.isAllocated()) sky.draw();
    // The veil lies over the sky, or over whatever is drawn below this screen, and under the
    // panel.
    rects.fill(0, 0, Panel::interfaceWidth, Panel::interfaceHeight, veilColour);
    panel.draw(panelLeft, panelTop);
    const float middle = Panel::interfaceWidth / 2.0f;
    const float titleBaseline = static_cast<float>(panelTop + 16) + static_cast<float>(titleFont.getSize());
    drawCentredText(titleFont,
                    page == 0   ? _(title)
                    : page == 1 ? _("Controls")
                                : _("Leaderboard"),
                    middle, titleBaseline, Panel::titleColour);
    const int count = static_cast<int>(rows().size());
    const int last = std::min(count, firstShown + visibleRows());
    // The baseline sits a little below the row's middle: capitals are about
    // seven tenths of the font's size.
    const float baselineDrop =
        static_cast<float>(rowHeight) / 2.0f + static_cast<float>(rowFont.getSize()) * 0.35f;
    for (int i = firstShown; i < last; ++i) {
        const Row& row = rows()[static_cast<std::size_t>(i)];
        const int top = rowTop(i);
        const bool isSelected = i == selected;
        // Drawn before the label and value, which would otherwise be covered.
        if (isSelected) selectedRow.draw(rowLeft, top);
        const ofColor& colour = isSelected ? Panel::selectedColour : Panel::textColour;
        // A 41-pixel row with a 22-point font drops 20.5 + 7.7 = 28.2, so a row at 100 has its
        // baseline at 128. Rounding keeps the text on whole pixels.
        const float baseline = std::round(static_cast<float>(top) + baselineDrop);
        ofSetColor(colour);
        rowFont.drawString(label(row), static_cast<float>(rowLeft + labelInset), baseline);
        const std::string shown = value(row);
        if (row.item == Item::action) {
            rowFont.drawString(shown, keysX(), baseline);
            // An action row has two values: its keys in the shared column, and its pad button at
            // the right edge.
            const std::string pad = padValue(row);
            rowFont.drawString(pad, std::round(rowLeft + rowWidth - valueInset - rowFont.stringWidth(pad)),
                               baseline);
        } else if (!shown.empty()) {
            // An address may be longer than the row: it is cut to the room
            // beside its label, the end kept while it is typed.
            const float room = static_cast<float>(rowWidth - labelInset - valueInset) -
                               rowFont.stringWidth(label(row)) - keysGap;
            const std::string fit = fitted(rowFont, shown, room, typing && typingFor == row.item);
            rowFont.drawString(fit, std::round(rowLeft + rowWidth - valueInset - rowFont.stringWidth(fit)),
                               baseline);
        }
        if (isSelected) {
            // A marker as well as the colour, for eyes that tell colours apart poorly.
            ofCircle(static_cast<float>(rowLeft + markerInset),
                     static_cast<float>(top) + static_cast<float>(rowHeight) / 2.0f, markerRadius);
        }
    }
    // Where the page goes on beyond the panel, a bar at its right edge says
    // how much is shown.
    if (count > visibleRows()) {
        // The bar is to the span as the shown rows are to the page: with 5 of 12 rows shown from
        // row 4 and a span of 240, it starts 80 down and is 100 high.
        const float span = static_cast<float>(rowsBottom - rowsTop);
        const float barTop =
            static_cast<float>(rowsTop) + span * static_cast<float>(firstShown) / static_cast<float>(count);
        const float barHeight = span * static_cast<float>(last - firstShown) / static_cast<float>(count);
        rects.fill(static_cast<float>(panelLeft + panelWidth - 12), barTop, scrollBarWidth, barHeight,
                   scrollColour);
    }
    if (!message.empty())
        drawCentredText(messageFont, message, middle, static_cast<float>(panelTop + panelHeight - 22),
                        Panel::quietColour);
}

}  // namespace Brinmoor
