#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Brinmoor {

// A translated line with its numbers and names put in, so a translator sees
// the whole sentence and may turn its order round: each "%s" or "%d" takes
// the next of `values`, "%1$s" (or "%1$d") the first wherever it stands;
// "%%" is a per cent sign. A directive with no value left stays as written.
inline std::string filledLine(const char* pattern, const std::vector<std::string>& values) {
    std::string out;
    std::size_t next = 0;
    const std::string text = pattern != nullptr ? pattern : "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 >= text.size()) {
            out += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            out += '%';
            ++i;
            continue;
        }
        std::size_t at = i + 1;
        std::size_t place = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9')
            place = place * 10 + static_cast<std::size_t>(text[at++] - '0');
        const bool positional = place > 0 && at < text.size() && text[at] == '$';
        if (positional) ++at;
        if (at >= text.size() || (text[at] != 's' && text[at] != 'd') || (place > 0 && !positional)) {
            out += text[i];
            continue;
        }
        const std::size_t index = positional ? place - 1 : next++;
        if (index >= values.size()) {
            out += text.substr(i, at - i + 1);
        } else {
            out += values[index];
        }
        i = at;
    }
    return out;
}

}  // namespace Brinmoor
