#pragma once

#include <string>
#include <vector>

#include "core/Catalogue.h"

namespace Brinmoor {

// The words the player reads, in their language: the catalogue in use and
// where catalogues are found (FOLDER/CODE/LC_MESSAGES/brinmoor.mo, the
// layout every gettext program uses). English needs no catalogue: it is the
// text in the code.
//
// Translations are turned into the fonts' encoding once, when read: the
// kit's fonts draw one byte per glyph, Latin-1, which holds every letter of
// German, French and Spanish. A letter beyond it shows as '?' (the catalogue
// test keeps the shipped catalogues inside it).
class Translations {
public:
    // The languages the build compiles catalogues for (po/LINGUAS).
    static const std::vector<std::string>& shipped();
    // A language's own name ("Deutsch"), in the fonts' encoding, for a list
    // the player picks from; the code itself for one this game does not ship.
    static std::string nativeName(const std::string& code);

    void useFolder(std::string folder);
    const std::string& folder() const { return root; }

    // Switches to `code` ("de", "fr_CA": the region's catalogue, else the
    // language's), or to English for "". A code with no usable catalogue
    // says so in one line and leaves English; true when `code` (or its
    // language) is in use afterwards.
    bool use(const std::string& code);
    // The first of `wanted` (best first, as core/Language gives them) that
    // has a catalogue, else English. Quiet: the system's wishes are only wishes.
    void useFirstOf(const std::vector<std::string>& wanted);
    // The language the settings name: "" follows the system (useFirstOf
    // its languages), anything else is use()d.
    void useSetting(const std::string& setting);
    // Whether there is a catalogue file for exactly `code`.
    bool has(const std::string& code) const;
    // The code in use, "" for English.
    const std::string& language() const { return code; }
    // Counts the switches of language: a screen that set its words out once
    // sets them out again when this moved since.
    unsigned long changes() const { return switches; }

    // `id` in the language in use, or `id` itself: a translation lives as
    // long as the language does (until the next use()), and `id` as long as
    // the caller keeps it, so copy the result of a lookup of a temporary.
    const char* text(const char* context, const char* id) const;
    // The form for n of `id`/`idPlural`, by the catalogue's own rule; in
    // English `id` for 1 and `idPlural` otherwise.
    const char* plural(const char* context, const char* id, const char* idPlural, unsigned long n) const;

private:
    std::string fileFor(const std::string& code) const;
    bool load(const std::string& code, bool quiet);

    std::string root;
    std::string code;
    Catalogue catalogue;
    unsigned long switches = 0;
};

// The program's translations. The player's language belongs to the program
// as its window does, not to a game: two games in one process show the
// same words, and nothing the game decides ever reads them.
Translations& translations();

// The markers xgettext looks for (po/update): a message, a message in a
// context (where one English word has two meanings), a plural, and a
// message marked for a table and translated where it is shown.
inline const char* _(const char* id) {
    return translations().text(nullptr, id);
}
inline const char* C_(const char* context, const char* id) {
    return translations().text(context, id);
}
inline const char* P_(const char* id, const char* idPlural, unsigned long n) {
    return translations().plural(nullptr, id, idPlural, n);
}
inline const char* CP_(const char* context, const char* id, const char* idPlural, unsigned long n) {
    return translations().plural(context, id, idPlural, n);
}
constexpr const char* N_(const char* id) {
    return id;
}
// N_ in a context, for a table of words shown through a context of their own.
constexpr const char* NC_(const char* /*context*/, const char* id) {
    return id;
}

// A translated line with its numbers and names put in: each "%s" or "%d"
// takes the next of `values`, "%1$s" (or "%1$d") the first whatever its
// place, so a language can turn the order round; "%%" is a per cent sign.
// A directive with no value left stays as it is.
std::string fillIn(const char* pattern, const std::vector<std::string>& values);

// UTF-8 as the fonts' Latin-1: a letter beyond it, or a broken sequence,
// becomes '?'; the typographic quotes, dashes and ellipsis become their
// plain forms first.
std::string toFontEncoding(const std::string& utf8);

}  // namespace Brinmoor
