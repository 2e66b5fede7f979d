#pragma once

#include <string>
#include <vector>

#include "platform/ofPixels.h"
#include "platform/ofTexture.h"

// A picture file decoded into memory. Loading needs no window: the texture
// keeps the pixels and uploads them when first drawn in a GL context.
class ofImage {
public:
    // Reads a PNG file relative to the data folder. On failure prints
    // "Couldn't load image from <path>" and leaves an empty image.
    bool loadImage(const std::string& path);

    // Rescales to exactly width by height with a filtered resampler, so
    // small sprites stay smooth. Pictures with a side over 4096 pixels, old
    // or new, are stretched by nearest neighbour, and reductions beyond
    // eight times are brought within that by nearest neighbour first, so the
    // time taken stays in proportion to the pictures' sizes. A size that is
    // not positive or over the pixel limit leaves an empty picture.
    void resize(int width, int height);

    ofTexture& getTextureReference();
    // Gives the decoded picture away without copying it and leaves the image
    // empty: for callers that only wanted the picture in a texture of their own.
    ofPixels takePixels();
    const ofPixels& getPixelsRef() const { return pixels; }

    float getWidth() const { return static_cast<float>(pixels.getWidth()); }
    float getHeight() const { return static_cast<float>(pixels.getHeight()); }
    bool isAllocated() const { return pixels.isAllocated(); }

private:
    ofPixels pixels;
    std::string name;
    ofTexture texture;
    bool textureDirty = true;
};

// Starts decoding these pictures (paths relative to the data folder, as
// loadImage takes them) one after another on a second thread, so that a
// later loadImage of each finds it decoded. loadImage behaves exactly as
// without it, messages included, for files that do not change in between;
// it only waits less.
void ofPrefetchImages(const std::vector<std::string>& paths);
// Forgets prefetched pictures nobody took, and those still waiting.
void ofClearPrefetchedImages();

// What ofTakeDecodedImage found for a picture.
enum class ofPrefetchState {
    taken,       // decoded: the pixels are the caller's now
    unreadable,  // the file could not be read; left for loadImage, which says so
    waiting,     // queued or being decoded
    unknown,     // never asked for, or forgotten since
};
// Without waiting and without a message: takes a prefetched picture (path
// as loadImage takes it) once the second thread has decoded it, for callers
// that have other work to do while it is not ready.
ofPrefetchState ofTakeDecodedImage(const std::string& path, ofPixels& out);
// Whether the second thread has the picture (path as loadImage takes it)
// still queued or on hand: a loadImage of it now would wait for the decoding
// or do it itself. Without waiting and without a message.
bool ofImageStillDecoding(const std::string& path);

// Decodes a PNG file at an absolute or working-directory path into RGBA.
// Returns false and leaves `out` empty on any failure.
bool ofLoadPngFile(const std::string& filePath, ofPixels& out);

// Writes RGBA pixels as a PNG file (screenshots, tools).
bool ofSavePngFile(const std::string& filePath, const ofPixels& pixels);
