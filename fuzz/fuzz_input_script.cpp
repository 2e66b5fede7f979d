// Feeds arbitrary text to the input-script reader (the simulator's scripts
// and the game's recorded runs). A script it takes must hold frames in range
// that never decrease and must read back the same, header, events and path,
// from the text it writes; a script it refuses must name a line
// that exists. Either way it ends promptly, whatever the numbers say.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/InputScript.h"

using Brinmoor::InputEvent;
using Brinmoor::InputScript;
using Brinmoor::Script;
using Brinmoor::ScriptError;

namespace {
bool sameScript(const Script& a, const Script& b) {
    return a.level == b.level && a.digest == b.digest && a.version == b.version && a.opening == b.opening &&
           a.banners == b.banners && a.assisted == b.assisted && a.events == b.events && a.path == b.path;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Script script;
    ScriptError error;
    if (!InputScript::parse(text, script, error)) {
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        if (!text.empty() && text.back() != '\n') ++lines;
        if (error.line < 1 || static_cast<std::size_t>(error.line) > lines || error.message.empty())
            std::abort();
        return 0;
    }
    int last = 1;
    for (const InputEvent& e : script.events) {
        if (e.frame < last || e.frame > InputScript::maxFrame) std::abort();
        last = e.frame;
    }
    Script reread;
    if (!InputScript::parse(InputScript::format(script), reread, error) || !sameScript(reread, script))
        std::abort();
    return 0;
}
