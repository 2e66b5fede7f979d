#include <gtest/gtest.h>

#include <string>

#include "platform/ofBaseApp.h"
#include "platform/ofHeldKeys.h"

namespace {

TEST(HeldKeys, DesktopCodesFoldOntoTheirPhysicalKey) {
    struct Case {
        int code, physical;
    } cases[] = {
        {'p', 'p'}, {'P', 'p'}, {16, 'p'},  // Ctrl+P
        {'a', 'a'}, {'Z', 'z'}, {26, 'z'},  // Ctrl+Z
        {13, 13},   {9, 9},     {8, 8},     // Enter, Tab, Backspace stay themselves
        {27, 27},   {' ', ' '}, {'1', '1'}, {'!', '!'}, {OF_KEY_UP, OF_KEY_UP},
    };
    for (const Case& c : cases) EXPECT_EQ(c.physical, ofDesktopPhysicalKey(c.code)) << c.code;
}

// Each case presses the key under one code and lets it go under another:
// the release must name the code the game saw pressed.
TEST(HeldKeys, AReleaseLetsGoOfTheCodeThePressReported) {
    struct Case {
        const char* what;
        int pressed, released;
    } cases[] = {
        {"Shift let go first", 'P', 'p'},
        {"Shift pressed during the hold", 'p', 'P'},
        {"Ctrl let go first", 16, 'p'},
        {"Ctrl pressed during the hold", 'p', 16},
    };
    for (const Case& c : cases) {
        ofHeldKeys<int> held;
        EXPECT_TRUE(held.press(ofDesktopPhysicalKey(c.pressed), c.pressed)) << c.what;
        EXPECT_EQ(c.pressed, held.release(ofDesktopPhysicalKey(c.released), c.released)) << c.what;
        EXPECT_TRUE(held.empty()) << c.what;
    }
}

// Repeats while a key is held are no new presses, even when a modifier let
// go or pressed mid-hold changes their code: the game sees one press, and
// the release of the code it saw.
TEST(HeldKeys, ARepeatIsNoNewPressWhateverItsCode) {
    ofHeldKeys<std::string> held;
    EXPECT_TRUE(held.press("KeyP", 'P'));
    EXPECT_FALSE(held.press("KeyP", 'P')) << "a plain repeat";
    EXPECT_FALSE(held.press("KeyP", 'p')) << "Shift let go mid-hold";
    EXPECT_EQ('P', held.release("KeyP", 'p'));
    EXPECT_TRUE(held.press("KeyP", 'p')) << "pressed again after the release";
}

TEST(HeldKeys, UnknownKeysFallBackAndClearForgetsEverything) {
    ofHeldKeys<std::string> held;
    EXPECT_EQ('x', held.release("KeyX", 'x')) << "pressed before the focus came";
    EXPECT_EQ(-1, held.release("KeyX", -1));
    held.press("KeyW", 'w');
    held.press("Enter", 13);
    held.clear();
    EXPECT_TRUE(held.empty());
    EXPECT_EQ(-1, held.release("KeyW", -1));
}

}  // namespace
