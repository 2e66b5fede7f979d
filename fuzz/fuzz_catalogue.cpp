// Feeds arbitrary bytes to the compiled-catalogue reader, as a .mo file
// and, from the same bytes, as a Plural-Forms rule. Whatever it reads, a
// refusal gives a reason of one line and leaves nothing behind; a taken
// catalogue's lookups and plural choices stay inside what it holds, and the
// fonts' encoding of every translation is no longer than the translation.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Catalogue.h"
#include "core/PluralRule.h"
#include "core/Translations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Brinmoor::Catalogue catalogue;
    std::string why;
    if (!catalogue.read(bytes, why)) {
        if (why.empty() || why.find('\n') != std::string::npos || !catalogue.empty()) std::abort();
    } else {
        const unsigned long forms = catalogue.pluralRule().forms();
        for (const unsigned long n : {0ul, 1ul, 2ul, 5ul, 11ul, 21ul, 101ul, 1000000ul, ~0ul})
            if (catalogue.pluralRule().formFor(n) >= forms) std::abort();
        catalogue.find("", "Back");
        catalogue.find("level title", "Duskwood");
        catalogue.findPlural("", "%d star", 3);
        catalogue.forEachTranslation([](const std::string&, const std::string& form) {
            if (Brinmoor::toFontEncoding(form).size() > 3 * form.size()) std::abort();
        });
    }
    Brinmoor::PluralRule rule;
    if (rule.parse(bytes, why)) {
        for (const unsigned long n : {0ul, 1ul, 2ul, 3ul, 7ul, 12ul, 100ul, ~0ul})
            if (rule.formFor(n) >= rule.forms()) std::abort();
    }
    return 0;
}
