#include "platform/ofImagePrefetch.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ofImage.h"
#include "platform/ofUtils.h"

namespace {

// Pictures decoded ahead on a worker thread, keyed by their full path. The
// worker touches nothing but this record and the files; the data folder is
// resolved by the caller, so it never reads the kit's settings.
struct Prefetch {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    std::string decoding;  // empty when idle
    std::map<std::string, std::pair<bool, ofPixels>> decoded;
    std::uint64_t generation = 0;  // a clear drops what is being decoded then
    bool workerRunning = false;
};

// Decoded pictures nobody has taken yet that the worker keeps at most: it
// stays a few pictures ahead of its reader instead of holding a whole
// level's tiles in memory at once. Files that could not be read hold no
// pixels and do not count.
constexpr std::size_t maxAhead = 6;

std::size_t picturesHeld(const Prefetch& p) {
    std::size_t held = 0;
    for (const auto& entry : p.decoded) held += entry.second.first ? 1 : 0;
    return held;
}

// Deliberately never destroyed: a worker may still be decoding while the
// process ends.
Prefetch& prefetch() {
    static Prefetch* const state = new Prefetch();
    return *state;
}

void decodeWaiting() {
    Prefetch& p = prefetch();
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.waiting.empty()) {
        p.changed.wait(lock, [&] { return picturesHeld(p) < maxAhead || p.waiting.empty(); });
        if (p.waiting.empty()) break;
        const std::string path = p.waiting.front();
        p.waiting.pop_front();
        p.decoding = path;
        const std::uint64_t generation = p.generation;
        lock.unlock();
        ofPixels pixels;
        const bool ok = ofLoadPngFile(path, pixels);
        lock.lock();
        if (generation == p.generation) p.decoded[path] = {ok, std::move(pixels)};
        p.decoding.clear();
        p.changed.notify_all();
    }
    p.workerRunning = false;
}
}  // namespace

bool ofTakePrefetchedImage(const std::string& path, ofPixels& out, bool& ok) {
    Prefetch& p = prefetch();
    std::unique_lock<std::mutex> lock(p.mutex);
    p.changed.wait(lock, [&] { return p.decoding != path; });
    const auto found = p.decoded.find(path);
    if (found != p.decoded.end()) {
        ok = found->second.first;
        out = std::move(found->second.second);
        p.decoded.erase(found);
        p.changed.notify_all();
        return true;
    }
    const auto queued = std::find(p.waiting.begin(), p.waiting.end(), path);
    if (queued != p.waiting.end()) p.waiting.erase(queued);
    return false;
}

ofPrefetchState ofTakeDecodedImage(const std::string& path, ofPixels& out) {
    Prefetch& p = prefetch();
    const std::string full = ofToDataPath(path);
    std::lock_guard<std::mutex> lock(p.mutex);
    const auto found = p.decoded.find(full);
    if (found != p.decoded.end()) {
        if (!found->second.first) return ofPrefetchState::unreadable;
        out = std::move(found->second.second);
        p.decoded.erase(found);
        p.changed.notify_all();
        return ofPrefetchState::taken;
    }
    if (p.decoding == full || std::find(p.waiting.begin(), p.waiting.end(), full) != p.waiting.end())
        return ofPrefetchState::waiting;
    return ofPrefetchState::unknown;
}

bool ofImageStillDecoding(const std::string& path) {
    Prefetch& p = prefetch();
    const std::string full = ofToDataPath(path);
    std::lock_guard<std::mutex> lock(p.mutex);
    return p.decoding == full || std::find(p.waiting.begin(), p.waiting.end(), full) != p.waiting.end();
}

void ofPrefetchImages(const std::vector<std::string>& paths) {
    Prefetch& p = prefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    for (const std::string& path : paths) {
        const std::string full = ofToDataPath(path);
        if (p.decoded.count(full) || p.decoding == full ||
            std::find(p.waiting.begin(), p.waiting.end(), full) != p.waiting.end())
            continue;
        p.waiting.push_back(full);
    }
    if (!p.workerRunning && !p.waiting.empty()) {
        p.workerRunning = true;
        std::thread(decodeWaiting).detach();
    }
}

void ofClearPrefetchedImages() {
    Prefetch& p = prefetch();
    std::lock_guard<std::mutex> lock(p.mutex);
    p.waiting.clear();
    p.decoded.clear();
    ++p.generation;
    p.changed.notify_all();
}
