/*
 * Turns what the system says about languages into an ordered list of catalogue codes and picks the
 * first one the game can show. systemLanguages gathers the list from the browser or the
 * environment, and both routes pass each entry through normalised. In that list "" stands for
 * English and "?" for an entry that could not be understood; choose stops at the first and skips
 * the second.
 */
#include "core/Language.h"

#include <algorithm>
#include <cctype>

#include "platform/ofLocale.h"

namespace Brinmoor::Language {

namespace {

// The lambda takes unsigned char because std::isalpha is undefined for negative values, which a
// plain char can hold for bytes above 127.
bool isLetters(const std::string& text, std::size_t least, std::size_t most) {
    return text.size() >= least && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool isAlphanumeric(const std::string& text) {
    return !text.empty() && text.size() <= 8 &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string uppered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "de" and "de_AT": the code, then its language alone.
std::vector<std::string> fallbacks(const std::string& code) {
    std::vector<std::string> tries{code};
    const std::size_t underscore = code.find('_');
    if (underscore != std::string::npos) tries.push_back(code.substr(0, underscore));
    return tries;
}

}  // namespace

std::string normalised(const std::string& name) {
    // The codeset and the modifier say nothing about the words.
    std::string base = name.substr(0, name.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return "";
    std::replace(base.begin(), base.end(), '-', '_');
    const std::size_t underscore = base.find('_');
    // Without an underscore, substr receives npos and takes the whole name.
    std::string language = lowered(base.substr(0, underscore));
    // An empty name ends here as "?", not as "", which would mean English.
    if (!isLetters(language, 2, 3)) return "?";
    if (underscore == std::string::npos) return language;
    // A region ("DE", "419"), or a script before it ("Hant_TW"): the region
    // is what catalogues are named by.
    std::string rest = base.substr(underscore + 1);
    std::string region;
    // Walks the parts after the language and keeps the first that looks like a region: two letters
    // or three digits. "zh-Hant-TW" skips "Hant" and gives "zh_TW"; "es-419" gives "es_419".
    while (!rest.empty()) {
        const std::size_t next = rest.find('_');
        const std::string part = rest.substr(0, next);
        // Parts that are not used are checked as well, so one odd part, or an empty one as in
        // "de__AT", spoils the whole name.
        if (!isAlphanumeric(part)) return "?";
        if ((isLetters(part, 2, 2) ||
             (part.size() == 3 &&
              std::all_of(part.begin(), part.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))) &&
            region.empty())
            region = uppered(part);
        rest = next == std::string::npos ? "" : rest.substr(next + 1);
    }
    return region.empty() ? language : language + "_" + region;
}

std::vector<std::string> fromEnvironment(const std::function<std::string(const std::string&)>& variable) {
    std::vector<std::string> wanted;
    const std::string list = variable("LANGUAGE");
    std::size_t from = 0;
    // Empty entries are passed over: "de::fr" gives "de" and "fr". A trailing colon leads to one
    // last empty entry, and the loop ends there.
    while (from <= list.size() && !list.empty()) {
        const std::size_t colon = list.find(':', from);
        const std::string entry =
            list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
        if (!entry.empty()) wanted.push_back(entry);
        if (colon == std::string::npos) break;
        from = colon + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = variable(name);
        if (locale.empty()) continue;
        // The locale comes after the LANGUAGE entries, so it matters only when none of those
        // decides. LANGUAGE "de:fr" with LANG "en_US.UTF-8" gives "de", "fr", "en_US".
        wanted.push_back(locale);
        break;
    }
    std::vector<std::string> codes;
    codes.reserve(wanted.size());
    for (const std::string& entry : wanted) codes.push_back(normalised(entry));
    return codes;
}

std::vector<std::string> fromBrowser(const std::vector<std::string>& tags) {
    std::vector<std::string> codes;
    codes.reserve(tags.size());
    for (const std::string& tag : tags) codes.push_back(normalised(tag));
    return codes;
}

std::string choose(const std::vector<std::string>& wanted,
                   const std::function<bool(const std::string&)>& has) {
    for (const std::string& code : wanted) {
        // English needs no catalogue, so it ends the search even if a later entry has one.
        if (code.empty() || code == "en" || code.rfind("en_", 0) == 0) return "";
        if (code == "?") continue;
        // Both forms of one entry are tried before the next entry. For "de_AT", "fr" the order is
        // "de_AT", "de", "fr".
        for (const std::string& attempt : fallbacks(code))
            if (has(attempt)) return attempt;
    }
    return "";
}

std::vector<std::string> systemLanguages() {
    const std::vector<std::string> browser = ofGetBrowserLanguages();
    // An empty browser list is what sends the search to the environment.
    if (!browser.empty()) return fromBrowser(browser);
    return fromEnvironment([](const std::string& name) { return ofGetEnvironment(name); });
}

}  // namespace Brinmoor::Language
