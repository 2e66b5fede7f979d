#pragma once

#include <functional>
#include <string>
#include <vector>

// Which language the player asked for, from what their system says. Codes
// are the catalogues' own ("de", "pt_BR"); English, the game's own words,
// is the empty code.
namespace Brinmoor::Language {

// The languages the desktop's environment asks for, best first: each entry
// of LANGUAGE (a colon list), then the message locale, which is the first
// set of LC_ALL, LC_MESSAGES and LANG. "C" and "POSIX" (with any codeset)
// are English, so a list stops there. Unlike the C library, a LANGUAGE
// list counts even under the C locale: nothing else in the game reads the
// locale, and a player who sets LANGUAGE has asked for it.
std::vector<std::string> fromEnvironment(const std::function<std::string(const std::string&)>& variable);

// The languages a browser asks for (navigator.languages, "de-DE" style),
// as catalogue codes, best first.
std::vector<std::string> fromBrowser(const std::vector<std::string>& tags);

// A locale name or a language tag as a catalogue code: "de_DE.UTF-8@euro"
// and "de-de" give "de_DE", "C.UTF-8" gives "" (English). Anything that is
// not a plain code (a path, a word of punctuation) gives "?" so that no
// outside text ever reaches a file name.
std::string normalised(const std::string& name);

// The first of `wanted` that `has` says there is a catalogue for, trying
// "de_AT" then "de"; "" (English) when an English entry comes first or none
// is there.
std::string choose(const std::vector<std::string>& wanted,
                   const std::function<bool(const std::string&)>& has);

// What this system asks for: the browser's list in a browser, else the
// environment's.
std::vector<std::string> systemLanguages();

}  // namespace Brinmoor::Language
