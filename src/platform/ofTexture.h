#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/ofPixels.h"

// A picture ready to draw. Copies share one texture, released with the last
// copy. The decoded pixels stay in memory beside the GPU copy, so reading a
// texture back never touches the graphics card and works without a window;
// the upload happens lazily the first time a GL renderer draws it.
class ofTexture {
public:
    ofTexture() = default;

    // Takes a copy of the pixels; `name` identifies the picture in draw records.
    void loadData(const ofPixels& pixels, const std::string& name);
    // Takes the pixels themselves: large pictures are not copied.
    void loadData(ofPixels&& pixels, const std::string& name);
    // Hands the picture to the graphics card now rather than at its first
    // draw, so a frame that shows it does not wait for the upload. Does
    // nothing without a GL context (headless) or for an empty texture.
    void prepare() const { (void)getGLId(); }
    // Hands the picture to the graphics card `rows` rows a call, so a large
    // picture's upload is spread over frames, a call a frame, instead of
    // paid in one. True once the card holds all of it, and at once where
    // prepare() would upload nothing; a first draw before then sends the
    // rest.
    bool prepareRows(int rows) const;
    // Whether the graphics card holds the picture already.
    bool isUploaded() const { return data != nullptr && data->glId != 0; }
    // Whether prepareRows has handed over part of the picture, not all.
    bool isUploading() const { return data != nullptr && data->partialId != 0; }
    // For pictures that are only ever drawn: once the graphics card holds the
    // picture, the memory copy goes (reading back then gives an empty
    // picture). Headless, where nothing is uploaded, the copy stays.
    void releasePixelsOnceUploaded();
    // For pictures that are only read through values derived from them (a
    // collision mask, say) and never drawn: the memory copy goes now, in
    // every mode. What was derived stays, and so does whether it is opaque.
    void releasePixels();
    void clear();

    bool isAllocated() const { return data != nullptr; }
    // Whether every pixel is fully opaque: read from the memory copy at the
    // first asking and remembered. False for an empty texture, and for one
    // whose copy went before anybody asked.
    bool isOpaque() const;
    float getWidth() const;
    float getHeight() const;
    const std::string& getName() const;

    void draw(float x, float y, float w, float h) const;
    void readToPixels(ofPixels& out) const;

    // The memory copy, or null for an empty texture.
    const ofPixels* getPixelsPtr() const { return data ? &data->pixels : nullptr; }

    // Values derived from the pixels (collision masks, for example) live as
    // long as the shared texture and are dropped with it. Keyed by the user;
    // null for an empty texture, which has nothing to derive from.
    std::shared_ptr<void>* derived(std::uint64_t key) const;

    // GL side, for the window renderer only.
    unsigned int getGLId() const;

    // True when both refer to the same shared texture.
    bool sharesWith(const ofTexture& other) const { return data == other.data; }

private:
    struct Data {
        ~Data();
        ofPixels pixels;
        int width = 0;  // kept apart: the pixels may go once on the graphics card
        int height = 0;
        std::string name;
        unsigned int glId = 0;
        unsigned int partialId = 0;  // a texture prepareRows is still filling
        int rowsUploaded = 0;
        int opaque = -1;  // not read yet
        std::map<std::uint64_t, std::shared_ptr<void>> derived;
    };
    std::shared_ptr<Data> data;
};
