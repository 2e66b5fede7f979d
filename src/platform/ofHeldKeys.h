#pragma once

#include <map>

// The keys a window back end has reported down, by the physical key that
// sent them. A key's release must let go of the code its press reported,
// whatever the modifiers are by then: P pressed with Shift and released
// without it comes up as "p", which would leave "P" held for good. `Key` is
// whatever names a physical key on the back end: a folded code on the
// desktop, the DOM's `code` in the browser.
template <typename Key>
class ofHeldKeys {
public:
    // Records a press; false when the key is already down, whatever code it
    // comes with now: a repeat while held (Shift let go mid-hold turns "P"
    // into "p") is no new press, and the caller passes it on to nobody.
    bool press(const Key& key, int code) { return held.try_emplace(key, code).second; }

    // The code the key's press reported, forgotten; `fallback` when it is not
    // down (pressed before the window had focus, say).
    int release(const Key& key, int fallback) {
        const auto it = held.find(key);
        if (it == held.end()) return fallback;
        const int code = it->second;
        held.erase(it);
        return code;
    }

    void clear() { held.clear(); }
    bool empty() const { return held.empty(); }

private:
    std::map<Key, int> held;
};

// The physical key behind a code from the desktop window, which reports
// characters: a letter arrives in either case, or as its control code while
// Ctrl is down, and all of them are the one key. Backspace, Tab and Enter
// share their control codes with Ctrl+H, I and M but are keys of their own.
int ofDesktopPhysicalKey(int code);
