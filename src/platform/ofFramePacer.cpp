#include "platform/ofFramePacer.h"

#include <cmath>

namespace {
// A callback may come this much early and still count a whole step. A
// 60 Hz display's timestamps wobble by a fraction of a millisecond; without
// the allowance they would sometimes give no step and then two.
constexpr double earlyAllowanceMs = 1.0;
}  // namespace

ofFramePacer::ofFramePacer(double stepsPerSecond, int most)
    : step(1000.0 / 60), maxSteps(most < 1 ? 1 : most) {
    setRate(stepsPerSecond);
}

void ofFramePacer::setRate(double stepsPerSecond) {
    if (stepsPerSecond > 0 && std::isfinite(stepsPerSecond)) step = 1000.0 / stepsPerSecond;
}

void ofFramePacer::restart() {
    started = false;
    owedMs = 0;
}

int ofFramePacer::stepsAt(double nowMs) {
    if (!std::isfinite(nowMs)) return 0;
    if (!started) {
        started = true;
        lastMs = nowMs;
        owedMs = 0;
        return 1;
    }
    // A clock that goes backwards owes nothing.
    const double elapsed = nowMs > lastMs ? nowMs - lastMs : 0;
    lastMs = nowMs;
    owedMs += elapsed;
    // The time owed stays in [-allowance, step) between callbacks, so the
    // long-run rate is exact: steps taken early are paid back next time.
    const double due = std::floor((owedMs + earlyAllowanceMs) / step);
    if (due > maxSteps) {
        owedMs = 0;
        return maxSteps;
    }
    const int steps = static_cast<int>(due);
    owedMs -= steps * step;
    return steps;
}
