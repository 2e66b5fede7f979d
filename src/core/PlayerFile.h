#pragma once

#include <cstddef>
#include <functional>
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

// What a small file of lines says when it cannot be used, as
// "<who>: PATH cannot be read (why): <unreadable>" or
// "<who>: PATH is damaged: <damaged>".
struct PlayerLinesWords {
    const char* who;
    const char* unreadable;
    const char* damaged;
    // A file not there yet is the ordinary first start: said, or not.
    bool quietWhenMissing;
};

// Reads a small file of the player's, each line ended by a newline, handing
// each line to `take`. False, with one line said, when it cannot be read or
// is damaged (longer than `longest` bytes, its last line unended, or a line
// `take` refuses): whatever `take` kept is then not to be used. A missing
// file has no lines.
bool readPlayerLines(const std::string& path, std::size_t longest, const PlayerLinesWords& words,
                     const std::function<bool(const std::string&)>& take);

}  // namespace Brinmoor
