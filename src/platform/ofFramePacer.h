#pragma once

// Turns the display's refresh callbacks into whole game steps at a fixed
// rate. The browser calls back at the display's own rate (60, 120, 144 Hz,
// or slower when the machine is busy); the game must advance exactly
// `stepsPerSecond` steps a second of real time whatever that rate, never
// skipping a step, so a replay plays the same as headless.
class ofFramePacer {
public:
    // `maxSteps`: the most steps one callback may run. Beyond it the
    // backlog is dropped and the game runs slower than real time for that
    // moment, instead of spending ever longer catching up.
    explicit ofFramePacer(double stepsPerSecond = 60, int maxSteps = 8);

    void setRate(double stepsPerSecond);
    // How many steps to run at this callback; `nowMs` is the callback's
    // timestamp in milliseconds. The first callback runs one step.
    int stepsAt(double nowMs);
    // Forgets the time owed, as after a pause: the next callback starts afresh.
    void restart();

    double stepMs() const { return step; }

private:
    double step;
    int maxSteps;
    double lastMs = 0;
    double owedMs = 0;
    bool started = false;
};
