// Feeds arbitrary bytes to ofxXmlSettings as a file in a private data folder,
// then walks the document the way the game's readers do: colon paths,
// counts, pushes with indices, and typed reads with defaults.
//
// Input layout: a little-endian 16-bit length N, then N bytes of XML, then
// the rest drives the walk. A short length prefix keeps the document at the
// front, so the seeds read as plain XML after two bytes, and mutations of
// the document do not shift the walk.

#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FuzzDataRoot.h"
#include "platform/ofUtils.h"
#include "platform/ofxXmlSettings.h"

namespace {

std::string dataRoot;

// Names the game's files use, so a walk finds elements in realistic
// documents without the fuzzer having to guess them byte by byte.
const char* const knownNames[] = {"LEVEL", "TITLE", "WIDTH", "HEIGHT", "TILES", "X",
                                  "Y",     "TYPE",  "A",     "B",      ""};

std::string pickStep(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.PickValueInArray(knownNames);
    return in.ConsumeRandomLengthString(12);
}

// A path of one to four steps, sometimes with empty steps ("A::B", ":").
std::string pickPath(FuzzedDataProvider& in) {
    std::string path = pickStep(in);
    const int extra = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < extra; ++i) path += ":" + pickStep(in);
    return path;
}

int pickIndex(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return in.ConsumeIntegral<int>();
        case 1:
            return -in.ConsumeIntegralInRange(0, 3);
        default:
            return in.ConsumeIntegralInRange(0, 4);
    }
}

// What the settings promise for any document and any walk.
void walk(ofxXmlSettings& xml, FuzzedDataProvider& in) {
    int pushed = 0;
    for (int step = 0; step < 64 && in.remaining_bytes() > 0; ++step) {
        const std::string path = pickPath(in);
        const int which = pickIndex(in);
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0: {
                if (xml.getNumTags(path) < 0) std::abort();
                break;
            }
            case 1: {
                const bool found = xml.getNumTags(path) > 0;
                const bool entered = xml.pushTag(path, 0);
                // The first of a counted name can always be entered.
                if (found && path.find(':') == std::string::npos && !entered) std::abort();
                if (entered) ++pushed;
                break;
            }
            case 2: {
                if (xml.pushTag(path, which)) ++pushed;
                break;
            }
            case 3: {
                const int left = xml.popTag();
                if (pushed > 0) --pushed;
                if (left != pushed) std::abort();
                break;
            }
            case 4: {
                const int fallback = in.ConsumeIntegral<int>();
                const int a = xml.getValue(path, fallback, which);
                // A read never depends on anything but the document and the
                // place: the same question twice gets the same answer.
                if (xml.getValue(path, fallback, which) != a) std::abort();
                break;
            }
            case 5: {
                const double fallback = in.ConsumeFloatingPoint<double>();
                const double d = xml.getValue(path, fallback, which);
                // No "nan" spelling is read, so a NaN can only be the default.
                if (std::isnan(d) && !std::isnan(fallback)) std::abort();
                break;
            }
            default: {
                const std::string fallback = in.ConsumeRandomLengthString(8);
                const std::string s = xml.getValue(path, fallback, which);
                // The C string spelling of a default ends at its first NUL.
                const bool plain = fallback.find('\0') == std::string::npos;
                if (plain && s != xml.getValue(path, fallback.c_str(), which)) std::abort();
                break;
            }
        }
        if (xml.getPushLevel() != pushed) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dataRoot = fuzzdata::makeRoot("xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t declared = data[0] | (static_cast<std::size_t>(data[1]) << 8);
    const std::size_t length = declared < size - 2 ? declared : size - 2;
    {
        std::ofstream file(dataRoot + "/fuzz.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data + 2), static_cast<std::streamsize>(length));
    }
    FuzzedDataProvider in(data + 2 + length, size - 2 - length);

    ofxXmlSettings xml;
    const bool loaded = xml.loadFile("fuzz.xml");
    // A failed load leaves nothing to find.
    if (!loaded && (xml.getPushLevel() != 0 || xml.getNumTags("A") != 0 || xml.pushTag("LEVEL")))
        std::abort();
    walk(xml, in);

    // A copy stands where the original stands and reads the same.
    ofxXmlSettings copy(xml);
    if (copy.getPushLevel() != xml.getPushLevel()) std::abort();
    for (const char* name : knownNames) {
        if (copy.getNumTags(name) != xml.getNumTags(name)) std::abort();
        if (copy.getValue(name, std::string("\x01")) != xml.getValue(name, std::string("\x01"))) std::abort();
    }
    return 0;
}
