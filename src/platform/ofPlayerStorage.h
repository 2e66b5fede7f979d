#pragma once

#include <string>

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
