#pragma once

#include <string>

#include "SimOptions.h"

namespace Brinmoor::Sim {

// Finds taps that take the snowflake from the title menu (or from the start
// of `levelFile`, when one is named) to the North Pole and back to the menu,
// and writes them as an input script (--record) that names that level.
// A beam search over tap directions every few frames: each candidate is a
// copy of the game at the decision, which plays on alone, so nothing is
// simulated twice. Returns the process exit status.
int runAutopilot(const SimOptions& options, const std::string& levelFile = "");

}  // namespace Brinmoor::Sim
