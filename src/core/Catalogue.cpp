/*
 * Turns the bytes of a .mo file into a map from message key to translation forms and answers
 * lookups from it. read() checks size, byte order, revision and table bounds, then walks the
 * messages, and last hands the header to readHeader(), which sets the charset and the plural rule.
 * Messages gather in a local map that becomes `entries` as the final step, so a refused file
 * leaves none behind. find() and findPlural() build the same joined key the file uses, so both
 * sides must agree on it.
 */
#include "core/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace Brinmoor {

namespace {

constexpr std::uint32_t magic = 0x950412de;
// Seven 32-bit words. read() takes the words at 4, 8, 12 and 16 with no check of its own, because
// readOrder() has already refused anything shorter.
constexpr std::size_t headerBytes = 28;

// The file's 32-bit words in its own byte order (msgfmt writes the
// machine's; either must read).
class Words {
public:
    // Holds a reference, not a copy, so `bytes` must outlive this object.
    explicit Words(const std::string& bytes) : data(bytes) {}
    // Must run before any other read, since it settles `swapped`. The first try takes the low byte
    // first: a file starting de 12 04 95 gives 0x950412de at once, and one starting 95 04 12 de
    // matches only on the second try.
    bool readOrder() {
        if (data.size() < headerBytes) return false;
        if (word(0) == magic) return true;
        swapped = true;
        return word(0) == magic;
    }
    // Does no bounds check: the caller makes sure that at + 4 is within the data.
    std::uint32_t word(std::size_t at) const {
        const auto byte = [&](std::size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + i]));
        };
        return swapped ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                       : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }
    // The string a table's entry `index` points at, or false when it lies
    // outside the file.
    bool string(std::uint32_t table, std::uint32_t index, std::string& out) const {
        // Sums are made in 64 bits so that they cannot wrap. In 32 bits an offset of 0xFFFFFFFF
        // with a length of 2 would come to 1 and pass the check below.
        const std::uint64_t entry = static_cast<std::uint64_t>(table) + static_cast<std::uint64_t>(index) * 8;
        if (entry + 8 > data.size()) return false;
        const std::uint64_t length = word(static_cast<std::size_t>(entry));
        const std::uint64_t offset = word(static_cast<std::size_t>(entry) + 4);
        if (offset + length > data.size()) return false;
        out.assign(data, static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
        return true;
    }

private:
    const std::string& data;
    bool swapped = false;
};

// Gives at least one part, even for empty text, so a stored message has a front() to look at.
// "a\0b" gives "a" and "b"; a NUL at the end adds an empty last part.
std::vector<std::string> splitAtNul(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t nul = text.find('\0', from);
        parts.push_back(text.substr(from, nul == std::string::npos ? std::string::npos : nul - from));
        if (nul == std::string::npos) return parts;
        from = nul + 1;
    }
}

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The value of header line `name:`, or empty.
std::string headerField(const std::string& header, const std::string& name) {
    std::size_t from = 0;
    while (from < header.size()) {
        std::size_t end = header.find('\n', from);
        if (end == std::string::npos) end = header.size();
        const std::string line = header.substr(from, end - from);
        // The colon is part of the comparison, so a longer field name with the same beginning does
        // not match. The value keeps the space that follows the colon.
        if (line.size() > name.size() && lowered(line.substr(0, name.size() + 1)) == lowered(name) + ":")
            return line.substr(name.size() + 1);
        from = end + 1;
    }
    return {};
}

}  // namespace

std::string Catalogue::key(const std::string& context, const std::string& id) {
    return context.empty() ? id : context + '\x04' + id;
}

bool Catalogue::read(const std::string& bytes, std::string& why) {
    entries.clear();
    encoding = "UTF-8";
    rule = PluralRule();
    Words words(bytes);
    if (bytes.size() > largestFile) {
        why = "it is larger than any catalogue of this game";
        return false;
    }
    if (!words.readOrder()) {
        why = "it is not a compiled catalogue (.mo)";
        return false;
    }
    // Revision 1 adds strings that depend on the system (printf macros),
    // which this game's catalogues never hold; the plain tables read alike.
    if ((words.word(4) >> 16) > 1) {
        why = "its format revision is newer than this game knows";
        return false;
    }
    const std::uint32_t count = words.word(8);
    const std::uint32_t originals = words.word(12);
    const std::uint32_t translations = words.word(16);
    // Each message takes an 8-byte entry in both tables, so 1000 messages need at least 16000
    // bytes. This bounds the loop before it starts.
    if (static_cast<std::uint64_t>(count) * 16 > bytes.size()) {
        why = "it holds more messages than its size allows";
        return false;
    }
    std::unordered_map<std::string, std::vector<std::string>> read;
    std::string header;
    bool sawHeader = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string original, translated;
        if (!words.string(originals, i, original) || !words.string(translations, i, translated)) {
            why = "message " + std::to_string(i) + " lies outside the file";
            return false;
        }
        // A plural's original is "one\0many": the first names it.
        const std::string id = original.substr(0, original.find('\0'));
        if (id.empty()) {
            header = translated;
            sawHeader = true;
            continue;
        }
        std::vector<std::string> forms = splitAtNul(translated);
        // A message with no translated form is left out, so lookups give null for it. A plural
        // with only some forms empty stays, and findPlural() tests the chosen form.
        if (std::all_of(forms.begin(), forms.end(), [](const std::string& f) { return f.empty(); })) continue;
        // When an id occurs twice, emplace keeps the first.
        read.emplace(id, std::move(forms));
    }
    if (sawHeader && !readHeader(header, why)) return false;
    entries = std::move(read);
    return true;
}

bool Catalogue::readHeader(const std::string& header, std::string& why) {
    const std::string type = lowered(headerField(header, "Content-Type"));
    const std::size_t charset = type.find("charset=");
    // With no charset given the default from read() stands. "text/plain; charset=UTF-8" is cut
    // after the 8 characters of "charset=" and ends at a space, ';', tab or carriage return,
    // leaving "utf-8".
    if (charset != std::string::npos) {
        std::string name = type.substr(charset + 8);
        name = name.substr(0, name.find_first_of(" ;\t\r"));
        if (name == "utf-8" || name == "utf8")
            encoding = "UTF-8";
        else if (name == "iso-8859-1" || name == "latin1" || name == "iso8859-1")
            encoding = "ISO-8859-1";
        else if (name == "ascii" || name == "us-ascii")
            encoding = "ASCII";
        else {
            why = "its charset " + name + " is not UTF-8";
            return false;
        }
    }
    const std::string plural = headerField(header, "Plural-Forms");
    if (!plural.empty()) {
        // Parsed into a local rule, so a line that fails does not touch `rule`.
        PluralRule parsed;
        std::string problem;
        if (!parsed.parse(plural, problem)) {
            why = "its Plural-Forms line is unusable: " + problem;
            return false;
        }
        rule = parsed;
    }
    return true;
}

const std::string* Catalogue::find(const std::string& context, const std::string& id) const {
    const auto found = entries.find(key(context, id));
    if (found == entries.end() || found->second.front().empty()) return nullptr;
    // Points into `entries`, so the next read() makes it invalid.
    return &found->second.front();
}

const std::string* Catalogue::findPlural(const std::string& context, const std::string& id,
                                         unsigned long n) const {
    const auto found = entries.find(key(context, id));
    if (found == entries.end()) return nullptr;
    const unsigned long form = rule.formFor(n);
    // The rule and the number of stored forms come from separate parts of the file and may
    // disagree: with two forms stored, a rule that answers 2 gives null, not a read past the end.
    if (form >= found->second.size() || found->second[form].empty()) return nullptr;
    return &found->second[form];
}

}  // namespace Brinmoor
