#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/PluralRule.h"

namespace Brinmoor {

// One compiled message catalogue (a .mo file as msgfmt writes it), read
// whole into memory. The desktop and the browser both read catalogues
// through this, so both show the same words: the browser has no C library
// gettext, and the desktop's would need a locale installed on the machine.
//
// The file is outside input: every offset and length is checked against
// the file's size before it is used, and anything that does not add up
// refuses the whole file, leaving an empty catalogue (English).
class Catalogue {
public:
    // Larger files are not read at all: ours are a few kilobytes.
    static constexpr std::size_t largestFile = 4u << 20;

    // Reads a catalogue from its bytes. On a damaged one gives false with
    // `why` (one line) and leaves the catalogue empty.
    bool read(const std::string& bytes, std::string& why);

    // The translation of `id` in `context` (empty: no context), or null
    // when the catalogue has none.
    const std::string* find(const std::string& context, const std::string& id) const;
    // The form for `n` of the translation of `id` (whose English plural is
    // `plural`), by the catalogue's own rule; null when it has none.
    const std::string* findPlural(const std::string& context, const std::string& id, unsigned long n) const;

    bool empty() const { return entries.empty(); }
    std::size_t size() const { return entries.size(); }
    // The header's charset ("UTF-8"); translations are kept as stored.
    const std::string& charset() const { return encoding; }
    const PluralRule& pluralRule() const { return rule; }

    // Every translation form with its message's key (the context, byte 4
    // and the id, as the file joins them; the id alone without a context),
    // for checks that go over all of them.
    template <typename Visit>
    void forEachTranslation(Visit&& visit) const {
        for (const auto& entry : entries)
            for (const std::string& form : entry.second) visit(entry.first, form);
    }

    // Gives each translation form to `change` in place (the game turns
    // them into its fonts' encoding once, after reading).
    template <typename Change>
    void changeTranslations(Change&& change) {
        for (auto& entry : entries)
            for (std::string& form : entry.second) change(form);
    }

private:
    bool readHeader(const std::string& header, std::string& why);
    static std::string key(const std::string& context, const std::string& id);

    // By context and id joined as the .mo file joins them (context, byte 4,
    // id); each holds its forms, one for a message without plural.
    std::unordered_map<std::string, std::vector<std::string>> entries;
    std::string encoding = "UTF-8";
    PluralRule rule;
};

}  // namespace Brinmoor
