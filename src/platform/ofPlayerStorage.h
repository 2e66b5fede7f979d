#pragma once

#include <string>
#include <system_error>

// Whether the player's own files (best scores, progress) outlast the program. A
// desktop folder keeps what is written to it. In the browser the page backs
// the folder with the browser's storage (web/storage.js), read in before
// the game starts and written out after each save.

// Empty while the player's files last; else why they cannot, in a few words.
std::string ofPlayerStorageProblem();

// Called after a file in the player's folder has been replaced: the browser
// stores it; the desktop has already flushed it.
void ofPlayerFileSaved();

// Offers the player a copy of something of theirs, as a file named `name`
// holding `text` (a finished level's run): the browser's page lets it be
// downloaded; on the desktop the player's folder already holds what is kept.
void ofOfferPlayerFile(const std::string& name, const std::string& text);

// The platform's part of keeping the player's files; the game's own rules
// for them live above the kit (core/PlayerFile, core/BestScores).

// Replaces `path`, a file in `folder`, whole with `text`: the text goes to a
// new file of its own beside it (never opened through a link left there), is
// flushed, then renamed over it, and the folder's entry is flushed too. A
// rename within a folder happens whole or not at all, so any failure leaves
// the old file as it was. Empty on success; else the call that failed and
// why ("write: File too large"), and no temporary file is left behind.
std::string ofReplaceFile(const std::string& folder, const std::string& path, const std::string& text);

// Why the program cannot write into `folder` (an existing folder); no error
// when it can.
std::error_code ofFolderWriteError(const std::string& folder);

// An advisory lock on a folder, taken when made (waiting for another
// process's to go) and given back when it goes; nothing where the platform
// has no other process to share the folder with.
class ofFolderLock {
public:
    explicit ofFolderLock(const std::string& folder);
    ~ofFolderLock();
    ofFolderLock(const ofFolderLock&) = delete;
    ofFolderLock& operator=(const ofFolderLock&) = delete;

private:
    int handle = -1;
};
