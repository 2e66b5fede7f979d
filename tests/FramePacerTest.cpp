// The browser's frame pacing: the display calls back at its own rate, the
// game must step exactly 60 times a second of real time.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ofFramePacer.h"

namespace {

// Steps taken over `seconds` of callbacks every `intervalMs`, with an
// optional wobble pattern added to each timestamp.
int stepsOver(ofFramePacer& pacer, double intervalMs, double seconds,
              const std::vector<double>& wobble = {0}) {
    int steps = 0;
    const int callbacks = static_cast<int>(std::lround(seconds * 1000 / intervalMs));
    for (int i = 0; i <= callbacks; ++i) {
        const double jitter = wobble[static_cast<std::size_t>(i) % wobble.size()];
        steps += pacer.stepsAt(1000.0 + i * intervalMs + jitter);
    }
    return steps;
}

}  // namespace

TEST(FramePacerTest, SixtyStepsASecondWhateverTheDisplayRate) {
    // One step at the first callback, then 60 a second: 601 over 10 s.
    for (const double hz : {30.0, 59.94, 60.0, 75.0, 120.0, 144.0, 165.0, 240.0}) {
        ofFramePacer pacer;
        const int steps = stepsOver(pacer, 1000.0 / hz, 10);
        EXPECT_NEAR(601, steps, 1) << hz << " Hz";
    }
}

TEST(FramePacerTest, ASixtyHertzDisplayGivesOneStepPerCallbackDespiteJitter) {
    ofFramePacer pacer;
    ASSERT_EQ(1, pacer.stepsAt(0));
    const double wobble[] = {0.4, -0.6, 0.9, -0.3, 0.0, -0.9, 0.7};
    for (int i = 1; i <= 600; ++i) {
        const double at = i * (1000.0 / 60) + wobble[i % 7];
        ASSERT_EQ(1, pacer.stepsAt(at)) << "callback " << i;
    }
}

TEST(FramePacerTest, AFastDisplayAlternatesBetweenNoStepAndOne) {
    ofFramePacer pacer;
    pacer.stepsAt(0);
    std::vector<int> pattern;
    for (int i = 1; i <= 8; ++i) pattern.push_back(pacer.stepsAt(i * (1000.0 / 120)));
    EXPECT_EQ((std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}), pattern);
}

TEST(FramePacerTest, ASlowCallbackCatchesUpEveryStepUpToTheCap) {
    ofFramePacer pacer(60, 8);
    pacer.stepsAt(0);
    // 50 ms late: three steps in one callback, none lost.
    EXPECT_EQ(3, pacer.stepsAt(50));
    EXPECT_EQ(1, pacer.stepsAt(50 + 1000.0 / 60));
    // A stall far beyond the cap (a hidden tab) runs the cap and drops the
    // rest, then carries on at the normal rate.
    EXPECT_EQ(8, pacer.stepsAt(60000));
    EXPECT_EQ(1, pacer.stepsAt(60000 + 1000.0 / 60));
}

TEST(FramePacerTest, OddClocksNeitherCrashNorRunAway) {
    ofFramePacer pacer;
    EXPECT_EQ(0, pacer.stepsAt(NAN));
    EXPECT_EQ(1, pacer.stepsAt(5000));
    EXPECT_EQ(0, pacer.stepsAt(4000));  // backwards
    EXPECT_EQ(1, pacer.stepsAt(4000 + 1000.0 / 60));
    EXPECT_EQ(0, pacer.stepsAt(INFINITY));
    pacer.setRate(0);  // ignored
    pacer.setRate(-5);
    pacer.setRate(NAN);
    EXPECT_DOUBLE_EQ(1000.0 / 60, pacer.stepMs());
    pacer.restart();
    EXPECT_EQ(1, pacer.stepsAt(1e9));
}

TEST(FramePacerTest, FollowsTheRateTheGameSets) {
    ofFramePacer pacer;
    pacer.setRate(30);
    EXPECT_NEAR(301, stepsOver(pacer, 1000.0 / 60, 10), 1);
}
