/*
 * Finds the words shown to the player in a gettext catalogue and falls back to the English text in
 * the code. use and useFirstOf clear the catalogue and count a switch, then load reads, checks and
 * converts a new one and installs it last, so a failed load leaves English. text and plural look
 * words up in it, and fillIn puts values into the patterns they return.
 */
#include "core/Translations.h"

#include <fstream>
#include <iostream>
#include <utility>

#include "core/Language.h"

namespace Brinmoor {

const std::vector<std::string>& Translations::shipped() {
    static const std::vector<std::string> codes = {"de", "es", "fr"};
    return codes;
}

std::string Translations::nativeName(const std::string& code) {
    if (code.empty() || code == "en") return "English";
    if (code == "de") return "Deutsch";
    if (code == "es") return "Espa\xf1ol";
    // The literal is in two pieces because a hex escape takes every hex digit that follows, and
    // the 'a' after \xe7 is one; the 'o' after \xf1 above is not.
    if (code == "fr")
        return "Fran\xe7"
               "ais";
    return code;
}

Translations& translations() {
    static Translations program;
    return program;
}

void Translations::useFolder(std::string folder) {
    root = std::move(folder);
    if (!root.empty() && root.back() != '/') root += '/';
}

// The code is checked before it names a file: only a plain code
// ("de", "pt_BR") ever becomes part of a path.
std::string Translations::fileFor(const std::string& wanted) const {
    if (wanted.empty() || wanted == "?" || Language::normalised(wanted) != wanted) return "";
    return root + wanted + "/LC_MESSAGES/brinmoor.mo";
}

bool Translations::has(const std::string& wanted) const {
    const std::string path = fileFor(wanted);
    // Opening is the whole test: a damaged catalogue counts as present here and is refused later
    // by load.
    return !path.empty() && std::ifstream(path, std::ios::binary).good();
}

// On failure the catalogue and code stay as they were, so callers clear both beforehand to end in
// English. quiet silences the message for a missing file, not the one for a file that cannot be
// used.
bool Translations::load(const std::string& wanted, bool quiet) {
    const std::string path = fileFor(wanted);
    std::ifstream in(path, std::ios::binary);
    if (path.empty() || !in) {
        if (!quiet)
            std::cout << "Translations: no catalogue for the language \"" << wanted << "\" in " << root
                      << ", so the game speaks English" << std::endl;
        return false;
    }
    std::string bytes(Catalogue::largestFile + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    Catalogue read;
    std::string why;
    // bad() is asked rather than fail(), because a file shorter than the buffer sets the fail flag
    // in the normal course of reading.
    if (in.bad() || !read.read(bytes, why)) {
        std::cout << "Translations: " << path << " cannot be used ("
                  << (why.empty() ? "it cannot be read" : why) << "), so the game speaks English"
                  << std::endl;
        return false;
    }
    if (read.charset() == "UTF-8")
        read.changeTranslations([](std::string& form) { form = toFontEncoding(form); });
    catalogue = std::move(read);
    code = wanted;
    return true;
}

bool Translations::use(const std::string& wanted) {
    // Counted even when the same language or English comes out, since clearing the catalogue ends
    // the life of the strings that text returned before.
    switches += 1;
    catalogue = Catalogue();
    code.clear();
    if (wanted.empty() || wanted == "en") return true;
    const std::string plain = Language::normalised(wanted);
    if (plain.empty() || plain == "en" || plain.rfind("en_", 0) == 0) return true;
    const std::size_t underscore = plain.find('_');
    // The region's catalogue goes before the language's: "fr_CA" without a file of its own loads
    // "fr". If neither exists, the last line calls load with the full code, so the message names
    // it.
    if (plain != "?" && underscore != std::string::npos && has(plain)) return load(plain, false);
    if (plain != "?" && underscore != std::string::npos && has(plain.substr(0, underscore)))
        return load(plain.substr(0, underscore), false);
    return load(plain == "?" ? wanted : plain, false);
}

void Translations::useFirstOf(const std::vector<std::string>& wanted) {
    const std::string chosen = Language::choose(wanted, [this](const std::string& c) { return has(c); });
    switches += 1;
    catalogue = Catalogue();
    code.clear();
    if (!chosen.empty()) load(chosen, true);
}

void Translations::useSetting(const std::string& setting) {
    if (setting.empty())
        useFirstOf(Language::systemLanguages());
    else
        use(setting);
}

const char* Translations::text(const char* context, const char* id) const {
    // The empty id is answered here because gettext catalogues keep their header under it, and a
    // lookup could show that header to the player.
    if (catalogue.empty() || id == nullptr || *id == '\0') return id;
    const std::string* found = catalogue.find(context == nullptr ? "" : context, id);
    return found == nullptr ? id : found->c_str();
}

const char* Translations::plural(const char* context, const char* id, const char* idPlural,
                                 unsigned long n) const {
    const std::string* found =
        catalogue.empty() ? nullptr : catalogue.findPlural(context == nullptr ? "" : context, id, n);
    if (found != nullptr) return found->c_str();
    return n == 1 ? id : idPlural;
}

// Example: "%2$s of %1$s" with the values "3" and "10" gives "10 of 3".
std::string fillIn(const char* pattern, const std::vector<std::string>& values) {
    std::string out;
    if (pattern == nullptr) return out;
    std::size_t next = 0;
    for (const char* at = pattern; *at != '\0'; ++at) {
        if (*at != '%') {
            out += *at;
            continue;
        }
        if (at[1] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const char* p = at + 1;
        std::size_t place = 0;
        while (*p >= '0' && *p <= '9') place = place * 10 + static_cast<std::size_t>(*p++ - '0');
        std::size_t index = next;
        if (*p == '$' && place > 0) {
            index = place - 1;
            ++p;
        } else if (p != at + 1) {
            p = at + 1;  // a width, which the game never gives: taken as text
        }
        if ((*p == 's' || *p == 'd') && index < values.size()) {
            out += values[index];
            // p is still right behind the '%' only when no place was given, so numbered directives
            // do not use up a turn of the unnumbered ones.
            if (p == at + 1) next += 1;
            at = p;
            continue;
        }
        // Only the '%' is written; the loop goes on with the character after it, so an unfilled
        // directive comes out whole.
        out += '%';
    }
    return out;
}

std::string toFontEncoding(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        unsigned long point = 0;
        std::size_t length = 0;
        if (lead < 0x80) {
            point = lead;
            length = 1;
        } else if (lead >= 0xc2 && lead < 0xe0) {
            point = lead & 0x1fu;
            length = 2;
        } else if (lead >= 0xe0 && lead < 0xf0) {
            point = lead & 0x0fu;
            length = 3;
        } else if (lead >= 0xf0 && lead < 0xf5) {
            point = lead & 0x07u;
            length = 4;
        }
        // A lead byte that fits no branch above leaves length 0 and fails here, and a sequence cut
        // off by the end of the text fails before its missing bytes are read.
        bool whole = length > 0 && i + length <= utf8.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            whole = (next & 0xc0u) == 0x80u;
            // Each following byte adds six bits: 0xc3 0xb1 starts as 3 and becomes 3 * 64 + 49 =
            // 241, the Latin-1 n with a tilde.
            point = point << 6 | (next & 0x3fu);
        }
        // Overlong three-byte forms and surrogates are not letters either.
        if (whole && length == 3 && (point < 0x800 || (point >= 0xd800 && point < 0xe000))) whole = false;
        if (whole && length == 4 && (point < 0x10000 || point > 0x10ffff)) whole = false;
        if (!whole) {
            out += '?';
            // One byte is skipped, not the expected length, so a good letter behind a broken lead
            // survives: 0xc3 and then 'a' gives "?a".
            ++i;
            continue;
        }
        i += length;
        switch (point) {
            case 0x2018:
            case 0x2019:
                out += '\'';
                // continue goes on with the while loop, past the line below the switch that would
                // add a second character.
                continue;
            case 0x201c:
            case 0x201d:
            case 0x201e:
                out += '"';
                continue;
            case 0x2013:
            case 0x2014:
                out += '-';
                continue;
            case 0x2026:
                out += "...";
                continue;
            case 0x202f:
                out += '\xa0';
                continue;
            default:
                break;
        }
        out += point <= 0xff ? static_cast<char>(point) : '?';
    }
    return out;
}

}  // namespace Brinmoor
