/*
 * Shares one block of picture data between copies and moves it to the graphics card on demand. The
 * upload goes whole through getGLId or in bands through prepareRows: partialId names a texture
 * still being filled, glId one that is complete. Loading makes a new block, so copies taken
 * earlier keep the old picture. Both release methods settle isOpaque before dropping the pixels it
 * reads.
 */
#include "platform/ofTexture.h"

#include <algorithm>
#include <utility>

#include "platform/ofRenderer.h"

void ofTexture::loadData(const ofPixels& pixels, const std::string& name) {
    if (!pixels.isAllocated()) {
        data.reset();
        return;
    }
    auto fresh = std::make_shared<Data>();
    fresh->pixels = pixels;
    fresh->width = pixels.getWidth();
    fresh->height = pixels.getHeight();
    fresh->name = name;
    data = std::move(fresh);
}

void ofTexture::loadData(ofPixels&& pixels, const std::string& name) {
    if (!pixels.isAllocated()) {
        data.reset();
        return;
    }
    auto fresh = std::make_shared<Data>();
    fresh->width = pixels.getWidth();
    fresh->height = pixels.getHeight();
    // The caller's pixels are left empty, not in a moved-from state.
    fresh->pixels = std::exchange(pixels, ofPixels());
    fresh->name = name;
    data = std::move(fresh);
}

void ofTexture::clear() {
    data.reset();
}

float ofTexture::getWidth() const {
    return data ? static_cast<float>(data->width) : 0.0f;
}

float ofTexture::getHeight() const {
    return data ? static_cast<float>(data->height) : 0.0f;
}

const std::string& ofTexture::getName() const {
    // Static, so the reference returned for an empty texture stays valid.
    static const std::string empty;
    return data ? data->name : empty;
}

void ofTexture::draw(float x, float y, float w, float h) const {
    if (!data) return;
    ofGetRenderer().drawTexture(*this, x, y, w, h, ofGetStyleColor());
}

void ofTexture::readToPixels(ofPixels& out) const {
    if (data)
        out = data->pixels;
    else
        out.clear();
}

bool ofTexture::isOpaque() const {
    if (!data) return false;
    // Below zero means not worked out yet; afterwards 0 or 1 is kept for all copies.
    if (data->opaque < 0) {
        const ofPixels& pixels = data->pixels;
        bool opaque = pixels.isAllocated();
        const std::uint8_t* bytes = pixels.getData();
        // Stops at the first see-through pixel.
        for (std::size_t at = 3; opaque && at < pixels.size(); at += 4) opaque = bytes[at] == 255;
        data->opaque = opaque ? 1 : 0;
    }
    return data->opaque == 1;
}

// The first asking for a key creates a null entry for the user to fill. Map entries do not move,
// so the pointer stays good while other keys are added.
std::shared_ptr<void>* ofTexture::derived(std::uint64_t key) const {
    return data ? &data->derived[key] : nullptr;
}

void ofTexture::releasePixelsOnceUploaded() {
    // A texture still being filled has glId 0 and keeps its pixels, because the later bands are
    // read from them.
    if (data && data->glId != 0) {
        (void)isOpaque();
        data->pixels.clear();
    }
}

void ofTexture::releasePixels() {
    if (!data) return;
    (void)isOpaque();
    data->pixels.clear();
}

bool ofTexture::prepareRows(int rows) const {
    if (!data || data->glId != 0) return true;
    ofRenderer& renderer = ofGetRenderer();
    if (data->partialId == 0) {
        if (data->pixels.isAllocated()) data->partialId = renderer.createTexture(data->width, data->height);
        if (data->partialId == 0) {
            // No banded upload here, so the picture goes whole. getGLId sees partialId 0 and does
            // not call back into this method.
            prepare();
            return true;
        }
        data->rowsUploaded = 0;
    }
    // At least one row, so that each call gets further, and no more than are left: 100 rows at 40
    // a call go as 40, 40 and 20.
    const int count = std::min(std::max(rows, 1), data->height - data->rowsUploaded);
    renderer.uploadRows(data->partialId, data->pixels, data->rowsUploaded, count);
    data->rowsUploaded += count;
    if (data->rowsUploaded < data->height) return false;
    // Zeroing partialId as the id moves to glId keeps the destructor from releasing the same
    // texture twice.
    data->glId = std::exchange(data->partialId, 0u);
    return true;
}

unsigned int ofTexture::getGLId() const {
    if (!data) return 0;
    // The full height is cut to the rows still missing, so this one call finishes the upload and
    // sets glId.
    if (data->partialId != 0) (void)prepareRows(data->height);
    if (data->glId == 0) data->glId = ofGetRenderer().uploadTexture(data->pixels);
    return data->glId;
}

ofTexture::Data::~Data() {
    if (glId != 0) ofGetRenderer().releaseTexture(glId);
    if (partialId != 0) ofGetRenderer().releaseTexture(partialId);
}
