/*
 * Turns the player's own keys and pad buttons into the keys the game's screens know, and puts both
 * into words. Two arrays indexed by action hold the current choice and start from the defaults.
 * setKey and setButton change them only after looking for clashes; putKey and putButton check
 * nothing, so isConsistent has to follow them. toGame and padToGame compare the arrays with the
 * defaults: an unchanged key passes straight through, and an unchanged button is left to
 * PadControls.
 */
#include "core/Controls.h"

#include <cctype>

#include "core/PadControls.h"
#include "core/Translations.h"
#include "platform/ofBaseApp.h"

namespace Brinmoor {

namespace {
constexpr int keyF1 = 1 | OF_KEY_MODIFIER;
constexpr int keyF11 = 11 | OF_KEY_MODIFIER;
constexpr int keyF12 = 12 | OF_KEY_MODIFIER;
constexpr int backspace = 8;
constexpr int tab = 9;
constexpr int deleteKey = 127;

// name is the untranslated word: keyName and keyNamed use it as it stands, and shownKeyName looks
// up its translation.
struct Named {
    int key;
    const char* name;
};
constexpr Named namedKeys[] = {
    {' ', NC_("key", "Space")},
    {OF_KEY_RETURN, NC_("key", "Enter")},
    {OF_KEY_ESC, NC_("key", "Esc")},
    {backspace, NC_("key", "Backspace")},
    {tab, NC_("key", "Tab")},
    {deleteKey, NC_("key", "Delete")},
    {OF_KEY_UP, NC_("key", "Up")},
    {OF_KEY_DOWN, NC_("key", "Down")},
    {OF_KEY_LEFT, NC_("key", "Left")},
    {OF_KEY_RIGHT, NC_("key", "Right")},
    {104 | OF_KEY_MODIFIER, NC_("key", "PageUp")},
    {105 | OF_KEY_MODIFIER, NC_("key", "PageDown")},
    {106 | OF_KEY_MODIFIER, NC_("key", "Home")},
    {107 | OF_KEY_MODIFIER, NC_("key", "End")},
    {108 | OF_KEY_MODIFIER, NC_("key", "Insert")},
};

// Letters match in either case, as the game's own letter keys do.
int folded(int key) {
    // 'P' (80) becomes 80 - 65 + 97 = 112, which is 'p'; codes outside A to Z come back unchanged.
    return key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key;
}

// The keys the game keeps whatever the player gives: what each one does.
const char* fixedUse(int key) {
    // The phrases are only marked for translation here; setKey translates them when it words its
    // reason. Folding first catches B with or without Shift.
    switch (folded(key)) {
        case OF_KEY_ESC:
            return N_("pause and back");
        case OF_KEY_RETURN:
            return N_("choose");
        case OF_KEY_UP:
            return N_("menu up");
        case OF_KEY_DOWN:
            return N_("menu down");
        case OF_KEY_LEFT:
        case OF_KEY_RIGHT:
            return N_("changing a setting");
        case keyF11:
            return N_("full screen");
        case 'b':
            return N_("watching the best run");
        default:
            return nullptr;
    }
}

// Keys a player can give: the printable ones and the few named others.
// Ctrl with a letter arrives as a control code of its own and is none.
bool isGivable(int key) {
    if (key >= 32 && key < 127) return true;
    if (key == backspace || key == tab || key == deleteKey) return true;
    // The span from F1 to Insert takes in F11 too, which is refused only because setKey and
    // isConsistent also ask about the fixed keys.
    return key >= (1 | OF_KEY_MODIFIER) && key <= (108 | OF_KEY_MODIFIER);
}

// This group and the next decide what padToGame may answer in a level and in a menu. Mute is in
// neither, since padToGame lets it through in both.
bool isLevelAction(Action action) {
    return action == Action::pause || action == Action::restart || action == Action::ghost;
}

bool isMenuAction(Action action) {
    return action == Action::menuUp || action == Action::menuDown || action == Action::choose ||
           action == Action::back;
}

// The loops over actions all run on this list. An action added to the enum must be added here and
// counted in actionCount, or it gets no defaults and escapes the clash checks.
constexpr Action allActions[] = {Action::pause,    Action::restart,    Action::mute,
                                 Action::ghost,    Action::fullScreen, Action::menuUp,
                                 Action::menuDown, Action::choose,     Action::back};
}  // namespace

// Without the reset each action would hold pad button 0, a real button, rather than noButton (-1).
Controls::Controls() {
    reset();
}

const char* Controls::word(Action action) {
    switch (action) {
        case Action::pause:
            return "pause";
        case Action::restart:
            return "restart";
        case Action::mute:
            return "mute";
        case Action::ghost:
            return "ghost";
        case Action::fullScreen:
            return "full-screen";
        case Action::menuUp:
            return "menu-up";
        case Action::menuDown:
            return "menu-down";
        case Action::choose:
            return "choose";
        // The last action leaves the switch so that the function ends in a return. With no default
        // case, a compiler can warn about a new action that has no word.
        case Action::back:
            break;
    }
    return "back";
}

const char* Controls::name(Action action) {
    switch (action) {
        case Action::pause:
            return _("Pause");
        case Action::restart:
            return _("Restart");
        case Action::mute:
            return _("Sound on/off");
        case Action::ghost:
            return _("Ghost");
        case Action::fullScreen:
            return _("Full screen");
        case Action::menuUp:
            return _("Menu up");
        case Action::menuDown:
            return _("Menu down");
        case Action::choose:
            return _("Choose");
        case Action::back:
            break;
    }
    return _("Back");
}

// Full screen alone has no such key, which is why toGame answers -1 for it without asking here.
int Controls::gameKey(Action action) {
    switch (action) {
        case Action::pause:
            return 'p';
        case Action::restart:
            return 'r';
        case Action::mute:
            return 'm';
        case Action::ghost:
            return 'g';
        case Action::fullScreen:
            return none;
        case Action::menuUp:
            return 'w';
        case Action::menuDown:
            return 's';
        case Action::choose:
            return ' ';
        case Action::back:
            break;
    }
    return OF_KEY_ESC;
}

// Back is left out although gameKey gives it Esc: holderOf counts Esc as held, so isConsistent
// would reject the defaults.
int Controls::defaultKey(Action action) {
    return action == Action::fullScreen || action == Action::back ? none : gameKey(action);
}

// Also the measure of what has moved: padToGame compares each action's button with this one. No
// two actions may share a default, or isConsistent would fail on a fresh object.
int Controls::defaultButton(Action action) {
    switch (action) {
        case Action::pause:
            return static_cast<int>(ofPadButton::Start);
        case Action::restart:
            return static_cast<int>(ofPadButton::Back);
        case Action::ghost:
            return static_cast<int>(ofPadButton::North);
        case Action::menuUp:
            return static_cast<int>(ofPadButton::Up);
        case Action::menuDown:
            return static_cast<int>(ofPadButton::Down);
        case Action::choose:
            return static_cast<int>(ofPadButton::South);
        case Action::back:
            return static_cast<int>(ofPadButton::East);
        case Action::mute:
        case Action::fullScreen:
            break;
    }
    return noButton;
}

// The table is searched first, so Space gets its word. Letters show in upper case, and function
// keys count from keyF1: keyF11 gives 11 - 1 + 1, "F11". A code without a name still gives a text,
// such as "key 5".
std::string Controls::keyName(int key) {
    for (const Named& named : namedKeys)
        if (named.key == key) return named.name;
    if (key >= keyF1 && key <= keyF12) return "F" + std::to_string(key - keyF1 + 1);
    if (key >= 'a' && key <= 'z') return std::string(1, static_cast<char>(key - 'a' + 'A'));
    if (key > 32 && key < 127) return std::string(1, static_cast<char>(key));
    return "key " + std::to_string(key);
}

// Undoes keyName for the table's words, single characters and F1 to F12; "P" gives 'p', the folded
// form setKey stores. The table's words must match exactly, case included.
int Controls::keyNamed(const std::string& text) {
    for (const Named& named : namedKeys)
        if (text == named.name) return named.key;
    // A lone "F" is settled here as the letter, before function keys are tried.
    if (text.size() == 1 && text[0] > 32 && text[0] < 127) return folded(static_cast<unsigned char>(text[0]));
    // The digit test keeps stoi from throwing, and the length limit keeps its number to two
    // digits.
    if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F' &&
        std::isdigit(static_cast<unsigned char>(text[1]))) {
        const int n = std::stoi(text.substr(1));
        // Writing the number back refuses loose spellings: "F05" reads as 5 and "F1x" as 1, but
        // neither "5" nor "1" equals the text after the F.
        if (n >= 1 && n <= 12 && std::to_string(n) == text.substr(1)) return keyF1 + n - 1;
    }
    return none;
}

void Controls::reset() {
    for (const Action action : allActions) {
        keys[index(action)] = defaultKey(action);
        buttons[index(action)] = defaultButton(action);
    }
}

bool Controls::isDefault() const {
    for (const Action action : allActions)
        if (key(action) != defaultKey(action) || button(action) != defaultButton(action)) return false;
    return true;
}

// holderOf knows both the fixed keys and the other actions' keys, so one call finds either clash.
// none and noButton are skipped, because several actions may go without.
bool Controls::isConsistent() const {
    for (const Action a : allActions) {
        if (key(a) != none && (!isGivable(key(a)) || !holderOf(key(a), a).empty())) return false;
        for (const Action b : allActions)
            if (a != b && button(a) != noButton && button(a) == button(b)) return false;
    }
    return true;
}

// A fixed key is held against every action, even the one it serves: Esc is taken for back as well.
// The callers here only test whether the text is empty.
std::string Controls::holderOf(int pressed, Action action) const {
    if (const char* use = fixedUse(pressed)) return std::string("kept for ") + use;
    for (const Action other : allActions)
        if (other != action && key(other) != none && folded(key(other)) == folded(pressed))
            return std::string("taken by ") + name(other);
    return {};
}

// On refusal the stored key stays as it was; on success why is not touched. Giving an action its
// present key again is accepted. none fails as not givable, so a key is cleared with putKey, not
// here.
bool Controls::setKey(Action action, int pressed, std::string& why) {
    if (const char* use = fixedUse(pressed)) {
        // TRANSLATORS: a key the player cannot move, and what it always does.
        why = fillIn(_("%1$s is kept for %2$s"), {shownKeyName(pressed), _(use)});
        return false;
    }
    if (!holderOf(pressed, action).empty()) {
        // The holder is looked up again to word the reason as one translatable sentence with both
        // names filled in.
        for (const Action other : allActions)
            if (other != action && key(other) != none && folded(key(other)) == folded(pressed))
                why = fillIn(_("%1$s is taken by %2$s"), {shownKeyName(pressed), name(other)});
        return false;
    }
    if (!isGivable(pressed)) {
        why = _("That key cannot be given");
        return false;
    }
    // Stored folded, so Shift makes no difference: 'K' is kept as 'k'.
    keys[index(action)] = folded(pressed);
    return true;
}

// No button is fixed, so another action's hold is the only ground for refusal. It counts even
// between a level action and a menu action, though padToGame tells those apart by place.
bool Controls::setButton(Action action, ofPadButton pressed, std::string& why) {
    const int wanted = static_cast<int>(pressed);
    for (const Action other : allActions) {
        if (other != action && button(other) == wanted) {
            why = fillIn(_("%1$s is taken by %2$s"), {ofPadButtonLabel(pressed), name(other)});
            return false;
        }
    }
    buttons[index(action)] = wanted;
    return true;
}

// The player's own keys must be tried before the defaults that were moved away. Say restart moves
// to X and pause then takes R: R finds pause and gives 'p', where the second loop alone would drop
// it as restart's old key. P has no new owner and gives -1. A key neither loop knows comes back as
// pressed, its case kept.
int Controls::toGame(int pressed) const {
    const int k = folded(pressed);
    for (const Action action : allActions) {
        const int own = key(action);
        if (own == none || own == defaultKey(action) || folded(own) != k) continue;
        // The screens have no key for full screen, so the press is kept from them; isFullScreenKey
        // recognises it.
        return action == Action::fullScreen ? -1 : gameKey(action);
    }
    for (const Action action : allActions) {
        const int old = defaultKey(action);
        if (old != none && key(action) != old && k == old) return -1;
    }
    return pressed;
}

bool Controls::isFullScreenKey(int pressed) const {
    const int own = key(Action::fullScreen);
    // none is 0 and would otherwise match a pressed code of 0.
    return own != none && folded(own) == folded(pressed);
}

// Three stages, in this order: a button the player gave an action, a default button its action has
// left, then the usual meaning from PadControls. With ghost moved off North and nothing put there,
// North gives -1 in a level; in a menu ghost does not fit, so North goes on to PadControls.
int Controls::padToGame(ofPadButton pressed, bool inLevel) const {
    const int wanted = static_cast<int>(pressed);
    const auto fits = [inLevel](Action action) {
        return inLevel ? isLevelAction(action) : isMenuAction(action);
    };
    for (const Action action : allActions) {
        // A button still on its default is passed over here, so that PadControls answers for it
        // below.
        if (button(action) != wanted || button(action) == defaultButton(action)) continue;
        if (action == Action::mute || fits(action)) return gameKey(action);
    }
    for (const Action action : allActions)
        if (fits(action) && defaultButton(action) == wanted && button(action) != wanted) return -1;
    using Where = PadControls::Where;
    return PadControls::keyFor(pressed, inLevel ? Where::Level : Where::Menu);
}

std::string Controls::shownKeyName(int key) {
    // The context must be the one namedKeys marks its words with, or their translations are not
    // found.
    return C_("key", keyName(key).c_str());
}

// The fixed key comes first, then the player's: choose gives "Enter or Space" by default, back
// just "Esc" and mute just "M". An action with neither gives an empty text.
std::string Controls::keysOf(Action action) const {
    int fixed = none;
    if (action == Action::pause || action == Action::back) fixed = OF_KEY_ESC;
    if (action == Action::fullScreen) fixed = keyF11;
    if (action == Action::choose) fixed = OF_KEY_RETURN;
    if (action == Action::menuUp) fixed = OF_KEY_UP;
    if (action == Action::menuDown) fixed = OF_KEY_DOWN;
    const int own = key(action);
    if (own == none) return fixed == none ? "" : shownKeyName(fixed);
    if (fixed == none) return shownKeyName(own);
    // TRANSLATORS: an action's two keys, as in "Esc or P".
    return fillIn(_("%1$s or %2$s"), {shownKeyName(fixed), shownKeyName(own)});
}

std::string Controls::buttonOf(Action action) const {
    const int own = button(action);
    // putButton can store any number, so the range is checked before the cast; noButton shows as
    // "-".
    if (own < 0 || own >= ofPadButtonCount) return "-";
    return ofPadButtonLabel(static_cast<ofPadButton>(own));
}

// Each key with its deed, two spaces between them, six between pairs.
std::string Controls::keyLine() const {
    return keysOf(Action::pause) + "  " + C_("key line", "pause") + "      " + keysOf(Action::mute) + "  " +
           C_("key line", "sound on/off") + "      " + keysOf(Action::restart) + "  " +
           C_("key line", "restart") + "      " + keysOf(Action::ghost) + "  " + C_("key line", "ghost") +
           "      " + keysOf(Action::fullScreen) + "  " + C_("key line", "full screen");
}

// The line always names A for push. While choose is on South one entry covers both; once it moves,
// push gets an entry of its own.
std::string Controls::padLine() const {
    const std::string choose = button(Action::choose) == static_cast<int>(ofPadButton::South)
                                   ? std::string("A  ") + C_("key line", "choose / push")
                                   : buttonOf(Action::choose) + "  " + C_("key line", "choose") +
                                         "      A  " + C_("key line", "push");
    return choose + "      " + buttonOf(Action::back) + "  " + C_("key line", "back") + "      " +
           buttonOf(Action::pause) + "  " + C_("key line", "pause") + "      " + buttonOf(Action::restart) +
           "  " + C_("key line", "restart") + "      " + buttonOf(Action::ghost) + "  " +
           C_("key line", "ghost");
}

}  // namespace Brinmoor
