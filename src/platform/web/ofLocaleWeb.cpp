// navigator.languages, read through a small piece of the page's JavaScript.

#include <emscripten.h>

#include <cstdlib>
#include <sstream>

#include "platform/ofLocale.h"

namespace {
// The list joined by newlines, in memory the caller frees; a tag holds no
// newline. An older browser without the list gives navigator.language.
// clang-format off
EM_JS(char*, ofWebLanguagesJoined, (), {
    var list = (navigator.languages && navigator.languages.length) ? navigator.languages
             : (navigator.language ? [navigator.language] : []);
    var text = Array.prototype.join.call(list, "\n");
    var size = lengthBytesUTF8(text) + 1;
    var memory = _malloc(size);
    stringToUTF8(text, memory, size);
    return memory;
});
// clang-format on
}  // namespace

std::vector<std::string> ofGetBrowserLanguages() {
    char* joined = ofWebLanguagesJoined();
    std::vector<std::string> languages;
    if (joined == nullptr) return languages;
    std::istringstream lines(joined);
    std::free(joined);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) languages.push_back(line);
    return languages;
}
