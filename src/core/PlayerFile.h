#pragma once

#include <string>

namespace Brinmoor {

// The one way the game replaces a file in the player's folder (a best score,
// the progress, a best run, a setting): the text goes to a new file of its
// own beside the real one (never opened through a link left there), is
// flushed, then renamed over the real one, and the folder's entry is flushed
// too. A rename within a folder happens whole or not at all, so any failure
// leaves the old file as it was, and two games saving at once never mix
// their writes. Empty on success; else the call that failed and why
// ("write: File too large"), and no temporary file is left behind.
std::string replacePlayerFile(const std::string& folder, const std::string& path, const std::string& text);

}  // namespace Brinmoor
