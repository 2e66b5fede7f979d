#pragma once

#include <string>
#include <vector>

// What the player's system says about their language, as it says it; the
// game decides what to make of it (core/Language).

// The browser's list of the user's languages (navigator.languages, best
// first, as "de-DE"); empty on the desktop, which says it in its
// environment instead.
std::vector<std::string> ofGetBrowserLanguages();

// The value of an environment variable, empty when it is not set.
std::string ofGetEnvironment(const std::string& name);
