// Feeds arbitrary text to the simulator's input-script reader. A script it
// takes must hold frames in range that never decrease and must read back
// the same from the lines it writes; a script it refuses must name a line
// that exists. Either way it ends promptly, whatever the numbers say.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/InputScript.h"

using Brinmoor::InputEvent;
using Brinmoor::InputScript;
using Brinmoor::ScriptError;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<InputEvent> events;
    ScriptError error;
    if (!InputScript::parse(text, events, error)) {
        std::size_t lines = 0;
        for (char c : text) lines += c == '\n';
        if (!text.empty() && text.back() != '\n') ++lines;
        if (error.line < 1 || static_cast<std::size_t>(error.line) > lines || error.message.empty())
            std::abort();
        return 0;
    }
    int last = 1;
    std::string written;
    for (const InputEvent& e : events) {
        if (e.frame < last || e.frame > InputScript::maxFrame) std::abort();
        last = e.frame;
        written += InputScript::format(e) + "\n";
    }
    std::vector<InputEvent> reread;
    if (!InputScript::parse(written, reread, error) || !(reread == events)) std::abort();
    return 0;
}
