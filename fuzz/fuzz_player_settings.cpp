// Feeds arbitrary text to the reader of the player's settings file. A file
// it takes must write back to text it takes again with the same settings, a
// newer game's lines kept; a file it refuses must say why. Either way it
// never crashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/Settings.h"

using Brinmoor::Settings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Settings settings;
    std::string why;
    if (!Settings::parse(text, settings, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    const std::string written = Settings::format(settings);
    Settings again;
    if (!Settings::parse(written, again, why) || Settings::format(again) != written) std::abort();
    return 0;
}
