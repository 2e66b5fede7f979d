#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenManager.h"

using namespace Brinmoor;

namespace {

// A screen that logs what the manager does to it into a shared journal.
class ProbeScreen : public GameScreen {
public:
    ProbeScreen(std::string n, std::vector<std::string>* j) : name(std::move(n)), journal(j) {}

    void loadContent() override { journal->push_back(name + ".load"); }
    void unloadContent() override {
        journal->push_back(name + ".unload");
        // The manager pointer is tested first because the search goes through it. The answer is
        // taken before onUnload runs, since that callback may itself change the stack.
        stillOnStackWhenUnloaded =
            manager != nullptr &&
            manager->screens.end() != std::find(manager->screens.begin(), manager->screens.end(), this);
        if (onUnload) onUnload();
    }
    void update(int frame, bool hasFocus, bool covered) override {
        lastFocus = hasFocus;
        lastCovered = covered;
        journal->push_back(name + ".update");
        // Without the base update the transition never advances, so the state stays as the test
        // left it. The call is journaled either way.
        if (runBase) GameScreen::update(frame, hasFocus, covered);
    }
    void handleInput(InputState&) override {
        journal->push_back(name + ".input");
        if (onInput) onInput();
    }
    void draw(int frame) override {
        lastDrawFrame = frame;
        journal->push_back(name + ".draw");
    }
    // Matters to drawing only: a lower screen is told it is covered during update even when the
    // screen above returns false here.
    bool coversWindow() const override { return covers; }

    std::string name;
    std::vector<std::string>* journal;
    bool runBase = true;
    bool covers = false;
    bool lastFocus = false;
    bool lastCovered = false;
    int lastDrawFrame = 0;
    bool stillOnStackWhenUnloaded = false;
    std::function<void()> onInput;
    std::function<void()> onUnload;
};

// A manager, an input snapshot and a journal that probe screens write to.
class ScreenManagerTest : public testing::Test {
protected:
    // Probes are locals of the test bodies, so they are destroyed before these members. A dying
    // screen still finds the manager it must leave, and the journal outlives the pointers to it.
    std::vector<std::string> j;
    ScreenManager m;
    InputState in;
};

}  // namespace

// An update moves the position by frame / transitionOnTime, so the steps grow with the frame
// number. After 31 updates the sum is 31 * 32 / 2 / 500 = 0.992, leaving 0.008; the step of 32 /
// 500 = 0.064 overshoots and the position is held at 0.
TEST(GameScreen, TransitionOf500StartingAtFrameOneCompletesOnThe32ndUpdate) {
    GameScreen s;
    s.transitionOnTime = 500;
    for (int frame = 1; frame <= 31; ++frame) {
        s.update(frame, false, false);
        ASSERT_EQ(TransitionOn, s.state) << "frame " << frame;
    }
    EXPECT_NEAR(1.0 - 31.0 * 32.0 / 1000.0, s.transitionPosition, 1e-5);
    s.update(32, false, false);
    EXPECT_EQ(Active, s.state);
    EXPECT_EQ(0.0f, s.transitionPosition);
}

// At frame 600 a single step is 600 / 500 = 1.2, more than the whole way, so one update ends the
// transition. Covering at frame 601 does the same in the other direction. Alpha runs against
// position: 255 at position 0, and 0 at position 1.
TEST(GameScreen, LateTransitionCompletesInOneUpdateAndCoveringHides) {
    GameScreen s;
    s.transitionOnTime = 500;
    s.transitionOffTime = 500;
    s.update(600, false, false);
    EXPECT_EQ(Active, s.state);
    EXPECT_EQ(255, s.transitionAlpha());
    s.update(601, false, true);
    EXPECT_EQ(Hidden, s.state);
    EXPECT_EQ(1.0f, s.transitionPosition);
    EXPECT_EQ(0, s.transitionAlpha());
}

// A screen is known by its address: a copy takes its state, not its place,
// and a screen that goes away takes its place and its waiting changes along.
TEST_F(ScreenManagerTest, ScreensAreKnownByAddressAndLeaveWhenDestroyed) {
    ProbeScreen kept("kept", &j);
    kept.transitionPosition = 0.25f;
    m.addScreen(kept);
    m.applyChanges();
    {
        ProbeScreen copy = kept;
        EXPECT_EQ(nullptr, copy.manager);
        EXPECT_EQ(0.25f, copy.transitionPosition);
    }
    ASSERT_EQ((std::vector<GameScreen*>{&kept}), m.screens) << "the copy going away leaves the original";
    {
        ProbeScreen brief("brief", &j), queued("queued", &j);
        m.addScreen(brief);
        m.applyChanges();
        m.addScreen(queued);
        m.removeScreen(brief);
    }
    EXPECT_EQ((std::vector<GameScreen*>{&kept}), m.screens);
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"kept.update", "kept.input"}), j)
        << "nothing waits for a screen gone";
}

// The manager is not the stranger's: nothing of its removal may wait for it,
// neither in the queue nor in the manager's end (the sanitizers watch that).
TEST_F(ScreenManagerTest, RemovingAScreenNotOnTheStackLeavesNothingBehind) {
    ProbeScreen kept("kept", &j);
    m.addScreen(kept);
    m.applyChanges();
    auto stranger = std::make_unique<ProbeScreen>("stranger", &j);
    m.removeScreen(*stranger);
    stranger.reset();
    EXPECT_TRUE(m.isOnTop(kept)) << "no change waits for a screen gone";
    {
        ScreenManager brief;
        auto passing = std::make_unique<ProbeScreen>("passing", &j);
        brief.removeScreen(*passing);
    }
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"kept.update", "kept.input"}), j);
}

TEST_F(ScreenManagerTest, EmptyStackUpdatesAndDrawsNothing) {
    m.update(1, in);
    m.draw(1);
    EXPECT_TRUE(m.screens.empty());
}

// Changes wait for the walk to end and apply in the order asked; a screen
// may ask to be started afresh in its own place.
TEST_F(ScreenManagerTest, ChangesApplyAfterTheWalkInTheOrderAsked) {
    ProbeScreen bottom("bottom", &j), middle("middle", &j), top("top", &j), extra("extra", &j);
    for (ProbeScreen* s : {&bottom, &middle, &top}) m.addScreen(*s);
    EXPECT_TRUE(m.screens.empty()) << "nothing applies before the frame";
    m.applyChanges();
    top.onInput = [&] {
        m.replaceScreen(middle, middle);
        m.addScreen(extra);
        m.removeScreen(top);
        EXPECT_FALSE(m.isOnTop(top));
        EXPECT_TRUE(m.isLeaving(top));
        top.onInput = nullptr;
    };
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"top.update", "top.input", "middle.update", "bottom.update",
                                        "middle.unload", "middle.load", "extra.load", "top.unload"}),
              j);
    EXPECT_EQ((std::vector<GameScreen*>{&bottom, &middle, &extra}), m.screens);
    EXPECT_TRUE(m.isOnTop(extra));
    EXPECT_EQ(nullptr, top.manager);
}

TEST_F(ScreenManagerTest, OnlyTheTopmostOnScreenTakesInputAndCoversTheOthers) {
    ProbeScreen bottom("bottom", &j), top("top", &j);
    top.runBase = false;  // like an overlay: stays TransitionOn for ever
    m.addScreen(bottom);
    m.addScreen(top);
    m.applyChanges();
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"top.update", "top.input", "bottom.update"}), j);
    // Focus is not the same as taking input: bottom is told it has focus although the input went
    // to top.
    EXPECT_TRUE(bottom.lastFocus);
    EXPECT_TRUE(bottom.lastCovered);
    EXPECT_EQ(Hidden, bottom.state);  // transitionOffTime 0: hidden at once
    j.clear();
    m.draw(1);
    EXPECT_EQ((std::vector<std::string>{"top.draw"}), j) << "a hidden screen is not drawn";
    EXPECT_EQ(1, top.lastDrawFrame);
}

// Input does not wait for the Active state. After three frames the position has moved only (1 + 2
// + 3) / 500 = 0.012, so the menu is still transitioning on.
TEST_F(ScreenManagerTest, MenuAloneTakesInputFromItsFirstUpdateWhileTransitioningOn) {
    ProbeScreen menu("menu", &j);
    menu.transitionOnTime = 500;
    m.addScreen(menu);
    m.applyChanges();
    for (int frame = 1; frame <= 3; ++frame) {
        j.clear();
        m.update(frame, in);
        EXPECT_EQ(TransitionOn, menu.state);
        EXPECT_EQ((std::vector<std::string>{"menu.update", "menu.input"}), j);
    }
}

// With transitionOffTime 0 the exit finishes in its first update, but the removal waits for the
// walk to end, which puts the unload last in the journal. The first update also applies the two
// waiting adds, so no applyChanges is needed.
TEST_F(ScreenManagerTest, ExitingScreenWithInstantTransitionIsRemovedInTheSameUpdate) {
    ProbeScreen below("below", &j), leaving("leaving", &j);
    m.addScreen(below);
    m.addScreen(leaving);
    m.update(1, in);
    leaving.exitScreen();
    j.clear();
    m.update(2, in);
    // The leaving screen neither takes input nor covers the one below.
    EXPECT_EQ((std::vector<std::string>{"leaving.update", "below.update", "below.input", "leaving.unload"}),
              j);
    ASSERT_EQ(1u, m.screens.size());
    EXPECT_EQ(&below, m.screens[0]);
}

TEST_F(ScreenManagerTest, ScreenRemovingItselfDuringTheWalkStillLetsTheOthersUpdate) {
    ProbeScreen bottom("bottom", &j), top("top", &j);
    m.addScreen(bottom);
    m.addScreen(top);
    m.applyChanges();
    top.onInput = [&] { m.removeScreen(top); };
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"top.update", "top.input", "bottom.update", "top.unload"}), j);
    EXPECT_TRUE(bottom.lastFocus);
    // The removal is only waiting at this point, so top still covers bottom for the rest of this
    // walk.
    EXPECT_TRUE(bottom.lastCovered);
    ASSERT_EQ(1u, m.screens.size());
}

// The walk has not reached bottom when its removal is asked. It still gets its update, and is
// unloaded only afterwards.
TEST_F(ScreenManagerTest, RemovingAScreenBelowDuringTheWalkTakesEffectAfterIt) {
    ProbeScreen bottom("bottom", &j), top("top", &j);
    m.addScreen(bottom);
    m.addScreen(top);
    m.applyChanges();
    top.onInput = [&] { m.removeScreen(bottom); };
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"top.update", "top.input", "bottom.update", "bottom.unload"}), j);
}

// The new screen is loaded at the end of the frame that asked for it, but first updated in the
// next. The menu asks to exit after its own update has run, so its exit also takes place in that
// next update, below the game and without input.
TEST_F(ScreenManagerTest, ScreensAddedDuringTheWalkRunFromTheNextFrame) {
    ProbeScreen menu("menu", &j), game("game", &j);
    m.addScreen(menu);
    m.applyChanges();
    menu.onInput = [&] {
        menu.exitScreen();
        m.addScreen(game);
        menu.onInput = nullptr;
    };
    j.clear();
    m.update(1, in);
    EXPECT_EQ((std::vector<std::string>{"menu.update", "menu.input", "game.load"}), j);
    j.clear();
    m.update(2, in);
    EXPECT_EQ((std::vector<std::string>{"game.update", "game.input", "menu.update", "menu.unload"}), j);
}

TEST_F(ScreenManagerTest, HiddenScreenIsUpdatedAndComesBackWhenUncovered) {
    ProbeScreen bottom("bottom", &j), top("top", &j);
    top.runBase = false;
    m.addScreen(bottom);
    m.addScreen(top);
    m.update(1, in);
    ASSERT_EQ(Hidden, bottom.state);
    m.removeScreen(top);
    j.clear();
    // Top is gone before the walk starts, so it gets no update. Bottom is uncovered, updated and
    // given input in the same frame: input is decided after the screen's own update, and having
    // been hidden does not delay it.
    m.update(2, in);
    EXPECT_EQ((std::vector<std::string>{"top.unload", "bottom.update", "bottom.input"}), j)
        << "a change asked between frames applies before the next walk";
    EXPECT_EQ(Active, bottom.state);
}

TEST_F(ScreenManagerTest, ExitTakesAsLongAsTheOffTransitionWithoutInputOrCovering) {
    ProbeScreen below("below", &j), leaving("leaving", &j);
    m.addScreen(below);
    m.addScreen(leaving);
    m.applyChanges();
    leaving.transitionOffTime = 100;
    // No update has run yet, so the position would still be at its starting value of 1, fully off,
    // and the exit would end at once.
    leaving.transitionPosition = 0;
    leaving.exitScreen();
    // Steps of frame/100 from frame 1: 0.01, 0.03, ... reach 1 at frame 14.
    int removedAt = 0;
    for (int frame = 1; frame <= 20 && removedAt == 0; ++frame) {
        j.clear();
        m.update(frame, in);
        // Index 2 follows leaving.update and below.update, as the leaving screen is on top and
        // walked first.
        EXPECT_EQ("below.input", j[2]) << "frame " << frame << ": the screen below takes the input";
        EXPECT_FALSE(below.lastCovered);
        if (m.screens.size() == 1)
            removedAt = frame;
        else
            EXPECT_EQ(TransitionOff, leaving.state);
    }
    // The sum n(n + 1) / 200 is 0.91 at frame 13 and 1.05 at frame 14, the first to reach 1.
    EXPECT_EQ(14, removedAt);
    EXPECT_EQ("leaving.unload", j.back());
}

// Covers both ways off the stack: a removal asked directly, here in the same batch as the add, and
// an exit that has run its course. An unload handler can therefore still use its manager in either
// case.
TEST_F(ScreenManagerTest, ScreensAreUnloadedWhileStillOnTheStack) {
    ProbeScreen a("a", &j), b("b", &j);
    m.addScreen(a);
    m.addScreen(b);
    m.removeScreen(b);
    m.applyChanges();
    EXPECT_TRUE(b.stillOnStackWhenUnloaded);
    a.exitScreen();
    m.update(1, in);
    EXPECT_TRUE(a.stillOnStackWhenUnloaded);
    EXPECT_TRUE(m.screens.empty());
}

TEST_F(ScreenManagerTest, UnloadingMayClearTheManagerWhileOthersFinishLeaving) {
    ProbeScreen a("a", &j), b("b", &j), c("c", &j);
    m.addScreen(a);
    m.addScreen(b);
    m.addScreen(c);
    m.applyChanges();
    for (ProbeScreen* s : {&a, &b, &c}) s->exitScreen();
    // Like the level-complete overlay putting the menu back: clear and re-add.
    c.onUnload = [&] {
        m.clearAll();
        m.addScreen(a);
        c.onUnload = nullptr;
    };
    j.clear();
    m.update(1, in);
    // The clear drops the removals still waiting and unloads what is left, top first.
    EXPECT_EQ((std::vector<std::string>{"c.update", "b.update", "a.update", "c.unload", "b.unload",
                                        "a.unload", "a.load"}),
              j);
    ASSERT_EQ(1u, m.screens.size());
    EXPECT_EQ(&a, m.screens[0]);
}

TEST_F(ScreenManagerTest, ClearAllUnloadsEveryScreenAndDropsTheChangesBeforeIt) {
    ProbeScreen a("a", &j), b("b", &j), never("never", &j);
    m.addScreen(a);
    m.addScreen(b);
    m.applyChanges();
    // Set by hand, with no update in between, to leave a stale flag for the second add to reset.
    a.isExiting = true;
    m.addScreen(never);
    // The clear waits like other changes: the unloads appear only after applyChanges. The add
    // before it is dropped, so that screen is neither loaded nor unloaded, while the add after it
    // survives.
    m.clearAll();
    m.addScreen(a);
    j.clear();
    m.applyChanges();
    EXPECT_EQ((std::vector<std::string>{"b.unload", "a.unload", "a.load"}), j);
    EXPECT_EQ((std::vector<GameScreen*>{&a}), m.screens);
    EXPECT_FALSE(a.isExiting) << "adding again clears the exit flag";
    EXPECT_EQ(nullptr, never.manager);
}

// Screens hidden whole behind an opaque one are not drawn; those above it
// are, bottom up; a covering screen that is itself hidden hides nothing.
TEST_F(ScreenManagerTest, ScreensBehindACoveringScreenAreNotDrawn) {
    ProbeScreen bottom("bottom", &j), cover("cover", &j), top("top", &j);
    for (ProbeScreen* s : {&bottom, &cover, &top}) m.addScreen(*s);
    m.applyChanges();
    struct Case {
        bool covers;
        ScreenState coverState;
        std::vector<std::string> drawn;
    };
    const Case cases[] = {
        {false, Active, {"bottom.draw", "cover.draw", "top.draw"}},
        {true, Active, {"cover.draw", "top.draw"}},
        {true, TransitionOff, {"cover.draw", "top.draw"}},
        {true, Hidden, {"bottom.draw", "top.draw"}},
    };
    for (const Case& c : cases) {
        cover.covers = c.covers;
        // No update runs in this test, so the state set here is the one draw sees. A cover in
        // TransitionOff still hides what is below it; only Hidden lifts that.
        cover.state = c.coverState;
        j.clear();
        m.draw(1);
        EXPECT_EQ(c.drawn, j) << "covers " << c.covers << ", state " << c.coverState;
    }
    // With two covers on the stack, drawing starts at the higher one, so the lower cover is itself
    // skipped.
    top.covers = true;
    cover.covers = true;
    cover.state = Active;
    j.clear();
    m.draw(1);
    EXPECT_EQ((std::vector<std::string>{"top.draw"}), j) << "the topmost cover counts";
}
