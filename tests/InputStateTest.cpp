/*
 * Feeds key and mouse calls straight into an InputState and checks what its queries answer before
 * and after endFrame, which closes one update. Keys are judged from a current and a previous
 * table, so a test that needs a later frame has to call endFrame itself. A mouse press is followed
 * along two paths: the position, which ends with the update once the button is up, and the pending
 * click, which waits until takeClickImpulse consumes it.
 */
#include <gtest/gtest.h>

#include "core/InputState.h"
#include "platform/ofBaseApp.h"

using Brinmoor::InputState;
using Brinmoor::Vector;

namespace {
void expectVector(const Vector& v, double x, double y, double z) {
    EXPECT_DOUBLE_EQ(x, v.x);
    EXPECT_DOUBLE_EQ(y, v.y);
    EXPECT_DOUBLE_EQ(z, v.z);
}
}  // namespace

// The offset and target are not zero on purpose: a query that added the offset without a press
// would give 5, 5.
TEST(InputState, FreshSnapshotReportsNothing) {
    InputState in;
    EXPECT_FALSE(in.isMenuSelect());
    EXPECT_FALSE(in.isMenuUp());
    EXPECT_FALSE(in.isMenuDown());
    expectVector(in.mousePosition(Vector(5, 5, 0)), 0, 0, 0);
    expectVector(in.takeClickImpulse(Vector(5, 5, 0), Vector()), 0, 0, 0);
}

TEST(InputState, KeyCodesOutsideTheTableChangeNothing) {
    // One below the table, the first index past its end, and one far outside.
    for (const int key : {-1, InputState::keyCount, 100000}) {
        InputState in;
        in.keyPressed(key);
        in.keyReleased(key);
        in.keyPressed(key);
        // Both tables are scanned in full, so a bad code that was moved to some valid index would
        // show up too.
        for (int i = 0; i < InputState::keyCount; ++i) {
            ASSERT_EQ(0, in.currentKeys[i]) << "key " << key;
            ASSERT_EQ(0, in.previousKeys[i]) << "key " << key;
        }
    }
    InputState in;
    in.keyPressed(OF_KEY_DOWN);
    EXPECT_EQ(1, in.currentKeys[OF_KEY_DOWN]) << "the kit's arrow keys fit";
}

TEST(InputState, MenuMovesAreEdgesAndSelectIsALevel) {
    // Each up/down key reads as newly pressed in the first frame only: w and
    // s, and the arrow keys by the kit's codes, above the byte range.
    for (const int key : {119, OF_KEY_UP, 115, OF_KEY_DOWN}) {
        InputState in;
        // Each key is checked against both directions, so an up key must also leave isMenuDown
        // false.
        const bool up = key == 119 || key == OF_KEY_UP;
        in.keyPressed(key);
        EXPECT_EQ(up, in.isMenuUp()) << key;
        EXPECT_EQ(!up, in.isMenuDown()) << key;
        in.endFrame();
        EXPECT_FALSE(in.isMenuUp()) << key;
        EXPECT_FALSE(in.isMenuDown()) << key;
        in.keyReleased(key);
        // Closes a frame in which the key is up, so the press that follows is an edge between
        // frames. A release and press with no endFrame between them are covered by the next test.
        in.endFrame();
        in.keyPressed(key);
        EXPECT_EQ(up, in.isMenuUp()) << "pressed again: " << key;
    }
    // The characters whose codes the arrow keys have elsewhere move nothing.
    for (const int key : {'&', '('}) {
        InputState in;
        in.keyPressed(key);
        EXPECT_FALSE(in.isMenuUp() || in.isMenuDown()) << key;
    }
    for (const int key : {13, 32}) {
        InputState in;
        in.keyPressed(key);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(in.isMenuSelect()) << key;
            in.endFrame();
        }
        // The press dates from an earlier frame, so letting go shows at once, without an endFrame.
        in.keyReleased(key);
        EXPECT_FALSE(in.isMenuSelect());
    }
}

// A press and its release between two updates read as a press held for the
// next update, and for that update only.
TEST(InputState, APressEndedBeforeTheUpdateCountsForThatUpdate) {
    // The queries take arguments or differ by key, so each is wrapped in a lambda without
    // captures, which converts to a plain function pointer. 'R' is asked for as 'r':
    // isLetterPressed ignores case.
    struct Case {
        int key;
        bool (*query)(const InputState&);
    } cases[] = {
        {13, [](const InputState& i) { return i.isMenuSelect(); }},
        {32, [](const InputState& i) { return i.isMenuSelect(); }},
        {119, [](const InputState& i) { return i.isMenuUp(); }},
        {115, [](const InputState& i) { return i.isMenuDown(); }},
        {'p', [](const InputState& i) { return i.isLetterPressed('p'); }},
        {'R', [](const InputState& i) { return i.isLetterPressed('r'); }},
        {27, [](const InputState& i) { return i.isKeyPressed(27); }},
    };
    for (const Case& c : cases) {
        InputState in;
        in.keyPressed(c.key);
        in.keyReleased(c.key);
        EXPECT_TRUE(c.query(in)) << c.key;
        in.endFrame();
        EXPECT_FALSE(c.query(in)) << c.key << ": gone after the update";
        in.keyPressed(c.key);
        EXPECT_TRUE(c.query(in)) << c.key << ": the next press is new";
        // Held over an update, then let go and pressed again before the
        // next: a second tap, not the first one still held.
        in.endFrame();
        in.keyReleased(c.key);
        in.keyPressed(c.key);
        EXPECT_TRUE(c.query(in)) << c.key << ": pressed again between updates";
        in.endFrame();
        in.keyPressed(c.key);
        // Enter and space are left out because isMenuSelect stays true for as long as they are
        // held.
        if (c.key != 13 && c.key != 32) {
            EXPECT_FALSE(c.query(in)) << c.key << ": a repeat of a held key is no press";
        }
    }

    InputState in;
    in.mousePressed(100, 50);
    in.mouseReleased();
    expectVector(in.mousePosition(Vector(30, 40, 0)), 130, 90, 0);
    in.endFrame();
    expectVector(in.mousePosition(Vector(30, 40, 0)), 0, 0, 0);
}

TEST(InputState, ClickSurvivesReleaseAndIsConsumedOnce) {
    InputState in;
    in.mousePressed(100, 50);
    in.mouseReleased();
    in.endFrame();
    expectVector(in.mousePosition(Vector(30, 40, 0)), 0, 0, 0);
    // Target straight below the press: the push points down with length 70.
    const Vector v = in.takeClickImpulse(Vector(100, 150, 0), Vector(0, 0, 0));
    // The press is at y 50 and the target at y 150, so the distance is 100, yet the push is 70:
    // only the direction comes from the distance.
    expectVector(v, 0, 70, 0);
    expectVector(in.takeClickImpulse(Vector(100, 150, 0), Vector(0, 0, 0)), 0, 0, 0);
}

TEST(InputState, ImpulsePointsFromThePressedLevelPointToTheTarget) {
    InputState in;
    in.mousePressed(10, 20);
    // Camera at (100, 200): the press is level point (110, 220); target 30 right, 40 down.
    const Vector v = in.takeClickImpulse(Vector(140, 260, 0), Vector(100, 200, 0));
    // The offset 30, 40 has length 50; scaled to 70 it becomes 30 * 70 / 50 = 42 and 40 * 70 / 50
    // = 56.
    expectVector(v, 42, 56, 0);
    EXPECT_FALSE(in.clickPending);
}

TEST(InputState, PressOnTheTargetGivesNoPushButIsConsumed) {
    InputState in;
    in.mousePressed(10, 20);
    // Called for its effect: it latches the position, so the anchor check at the end looks at a
    // state that had to be cleared.
    in.mousePosition(Vector(1, 1, 0));
    // Press 10, 20 plus offset 1, 1 is exactly the target. A zero distance has no direction, so
    // the result must be zero and not a division by zero.
    expectVector(in.takeClickImpulse(Vector(11, 21, 0), Vector(1, 1, 0)), 0, 0, 0);
    EXPECT_FALSE(in.clickPending);
    expectVector(in.anchor, 0, 0, 0);
}

TEST(InputState, MousePositionLatchesTheFirstOffsetUntilTheClickIsTaken) {
    InputState in;
    in.mousePressed(100, 50);
    expectVector(in.mousePosition(Vector(30, 40, 0)), 130, 90, 0);
    expectVector(in.mousePosition(Vector(500, 500, 0)), 130, 90, 0);
    // The result does not matter here; taking the click releases the latch. The button is still
    // down, so the next call latches the new offset: 100 + 500 and 50 + 500.
    in.takeClickImpulse(Vector(0, 0, 0), Vector(0, 0, 0));
    expectVector(in.mousePosition(Vector(500, 500, 0)), 600, 550, 0);
}

// A zero vector is also the answer for no press, so a caller can't tell this press from none.
TEST(InputState, PressAtTheOriginWithZeroOffsetReadsAsNoPress) {
    InputState in;
    in.mousePressed(0, 0);
    expectVector(in.mousePosition(Vector(0, 0, 0)), 0, 0, 0);
    expectVector(in.anchor, 0, 0, 0);
}
