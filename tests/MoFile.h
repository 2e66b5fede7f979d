#pragma once

// Writes compiled catalogues (.mo) for the tests, in either byte order, so a
// test can make exactly the file it needs, damaged ones too.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testdata {

struct MoMessage {
    std::string original;     // "id", "context\x04id", or "one\0many" for a plural
    std::string translation;  // the forms joined by '\0'
};

inline void putWord(std::string& out, std::size_t at, std::uint32_t value, bool bigEndian) {
    for (int i = 0; i < 4; ++i) {
        const int shift = bigEndian ? 24 - 8 * i : 8 * i;
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> shift) & 0xffu);
    }
}

// The header's text ("Content-Type: ...\nPlural-Forms: ...\n") comes first,
// as msgid "".
inline std::string moFile(const std::string& header, std::vector<MoMessage> messages,
                          bool bigEndian = false) {
    messages.insert(messages.begin(), MoMessage{"", header});
    const std::size_t count = messages.size();
    const std::size_t originals = 28;
    const std::size_t translations = originals + count * 8;
    std::string out(translations + count * 8, '\0');
    putWord(out, 0, 0x950412de, bigEndian);
    putWord(out, 8, static_cast<std::uint32_t>(count), bigEndian);
    putWord(out, 12, static_cast<std::uint32_t>(originals), bigEndian);
    putWord(out, 16, static_cast<std::uint32_t>(translations), bigEndian);
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& [table, text] :
             {std::pair<std::size_t, const std::string*>{originals, &messages[i].original},
              {translations, &messages[i].translation}}) {
            putWord(out, table + i * 8, static_cast<std::uint32_t>(text->size()), bigEndian);
            putWord(out, table + i * 8 + 4, static_cast<std::uint32_t>(out.size()), bigEndian);
            out += *text;
            out += '\0';
        }
    }
    return out;
}

inline const char* utf8Header() {
    return "Content-Type: text/plain; charset=UTF-8\nPlural-Forms: nplurals=2; plural=(n != 1);\n";
}

}  // namespace testdata
