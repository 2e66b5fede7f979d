#pragma once

#include <string>

namespace Brinmoor {

// A level file's words as the player reads them. A title and a hint's text
// are keys in the catalogues, in the contexts "level title" and "level
// hint" (po/its/level.its extracts them from the level files), and the
// English text in the file is the default: the files stay as they are, so
// every run's digest of its level still holds. LevelData keeps the file's
// own words, since the title names the level's folders and files and the
// traces name the hints.
const char* shownTitle(const std::string& title);
const char* shownHint(const std::string& text);

}  // namespace Brinmoor
