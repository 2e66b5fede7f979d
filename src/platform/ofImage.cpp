#include "platform/ofImage.h"

#include <png.h>
#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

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
// level's tiles in memory at once.
constexpr std::size_t maxAhead = 6;

Prefetch* prefetchState = nullptr;

// A child process has no worker and may have copied a locked mutex: it
// starts with a fresh record.
void forgetPrefetchInChild() {
    prefetchState = new Prefetch();
}

// Deliberately never destroyed: a worker may still be decoding while the
// process ends.
Prefetch& prefetch() {
    static const bool once = [] {
        prefetchState = new Prefetch();
        return pthread_atfork(nullptr, nullptr, forgetPrefetchInChild) == 0;
    }();
    (void)once;
    return *prefetchState;
}

void decodeWaiting() {
    Prefetch& p = prefetch();
    std::unique_lock<std::mutex> lock(p.mutex);
    while (!p.waiting.empty()) {
        p.changed.wait(lock, [&] { return p.decoded.size() < maxAhead || p.waiting.empty(); });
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

// The prefetched result for `path`, waiting if it is being decoded right
// now. False when it was not prefetched; one still waiting in the queue is
// taken out, and the caller decodes it at once rather than wait for the
// pictures queued before it.
bool takePrefetched(const std::string& path, ofPixels& out, bool& ok) {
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

}  // namespace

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

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

// libpng allocates a text chunk at the length its header claims before
// reading it, so a file of a few bytes could make it take and clear
// gigabytes. A chunk cannot be longer than the file: check every one up to
// IEND before libpng sees them.
bool chunksFitInFile(const std::vector<unsigned char>& file) {
    std::size_t at = 8;  // the signature
    while (at + 12 <= file.size()) {
        const std::uint32_t length = bigEndian(&file[at]);
        if (length > file.size() - at - 12) return false;
        if (std::memcmp(&file[at + 4], "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

bool readFile(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    unsigned char block[65536];
    std::size_t got = 0;
    while ((got = std::fread(block, 1, sizeof(block), f)) > 0) bytes.insert(bytes.end(), block, block + got);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

}  // namespace

bool ofLoadPngFile(const std::string& filePath, ofPixels& out) {
    out.clear();
    std::vector<unsigned char> file;
    if (!readFile(filePath, file) || !chunksFitInFile(file)) return false;
    // libpng's simplified API reports truncated and corrupt files through
    // its return values instead of longjmp, which keeps this function plain.
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    // The header alone could ask for gigabytes; refuse before allocating.
    if (image.width == 0 || image.height == 0 ||
        static_cast<long long>(image.width) * image.height > ofPixels::maxPixels) {
        png_image_free(&image);
        return false;
    }
    ofPixels pixels;
    pixels.allocate(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, pixels.getData(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out = std::move(pixels);
    return true;
}

bool ofSavePngFile(const std::string& filePath, const ofPixels& pixels) {
    if (!pixels.isAllocated()) return false;
    png_image image;
    std::memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.getWidth());
    image.height = static_cast<png_uint_32>(pixels.getHeight());
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, filePath.c_str(), 0, pixels.getData(), 0, nullptr) != 0;
}

bool ofImage::loadImage(const std::string& path) {
    name = path;
    textureDirty = true;
    texture.clear();
    const std::string full = ofToDataPath(path);
    bool ok = false;
    if (!takePrefetched(full, pixels, ok)) ok = ofLoadPngFile(full, pixels);
    if (!ok) {
        pixels.clear();
        std::cout << "Couldn't load image from " << path << std::endl;
        return false;
    }
    return true;
}

void ofImage::resize(int width, int height) {
    if (!pixels.isAllocated()) return;
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > ofPixels::maxPixels) {
        pixels.clear();
        textureDirty = true;
        return;
    }
    if (width == pixels.getWidth() && height == pixels.getHeight()) return;
    // The resampler sets up each shrinking side in time proportional to the
    // old length times the new one, and pads each side by four times the
    // shrink ratio. A long thin picture kept at its length, or a big one
    // brought down to a few pixels, would take minutes: beyond the sides the
    // game uses the picture is stretched by nearest neighbour instead, and a
    // very large reduction is done mostly by nearest neighbour first.
    const int filteredSide = 4096;
    if (std::max({pixels.getWidth(), pixels.getHeight(), width, height}) > filteredSide) {
        pixels.resize(width, height);
        textureDirty = true;
        return;
    }
    const int maxShrink = 8;
    if (pixels.getWidth() > width * maxShrink || pixels.getHeight() > height * maxShrink) {
        pixels.resize(std::min(pixels.getWidth(), width * maxShrink),
                      std::min(pixels.getHeight(), height * maxShrink));
    }
    ofPixels out;
    out.allocate(width, height);
    // Alpha-weighted so transparent neighbours do not bleed dark fringes.
    stbir_resize_uint8_srgb(pixels.getData(), pixels.getWidth(), pixels.getHeight(), 0, out.getData(), width,
                            height, 0, 4, 3, 0);
    pixels = std::move(out);
    textureDirty = true;
}

ofPixels ofImage::takePixels() {
    ofPixels out = std::move(pixels);
    pixels.clear();
    texture.clear();
    textureDirty = true;
    return out;
}

ofTexture& ofImage::getTextureReference() {
    if (textureDirty) {
        texture.loadData(pixels, name);
        textureDirty = false;
    }
    return texture;
}
