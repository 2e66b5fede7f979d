#include "platform/desktop/ofGLRenderer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ofLetterbox.h"
#include "platform/ofTexture.h"
#include "platform/ofTrueTypeFont.h"

void ofGLRenderer::setViewport(int width, int height) {
    viewWidth = width;
    viewHeight = height;
}

void ofGLRenderer::warmUp() {
    // The software renderer compiles a variant per combination of blending,
    // sampling and texture shape (a power-of-two size or not), so each is
    // drawn once: a 1 by 1 and a 3 by 3 picture, sampled both ways.
    unsigned int ids[2] = {};
    for (int i = 0; i < 2; ++i) {
        ofPixels pixels;
        pixels.allocate(1 + 2 * i, 1 + 2 * i);
        ids[i] = uploadTexture(pixels);
    }
    const ofColor colours[] = {ofColor(255, 255, 255, 255), ofColor(0, 0, 0, 40),
                               ofColor(255, 255, 255, 128)};
    beginFrame(ofColor(0, 0, 0, 255));
    for (const bool blending : {false, true}) {
        setBlending(blending);
        for (const bool nearest : {false, true})
            for (const unsigned int id : ids) {
                useSampling(id, textures[id], nearest);
                for (const ofColor& c : colours) quad(id, 0, 0, 2, 2, c);
            }
        for (const ofColor& c : colours) drawCircle(4, 4, 2, c);
    }
    setBlending(false);
    glFinish();
    for (const unsigned int id : ids) releaseTexture(id);
}

void ofGLRenderer::beginFrame(const ofColor& bg) {
    // The bars first: the whole window black.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, viewWidth, viewHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Then the picture's rectangle. The projection maps game pixels onto it,
    // so everything is drawn at the window's own resolution rather than
    // drawn small and stretched afterwards; the scissor keeps the background
    // and anything drawn past the picture's edge off the bars.
    const ofLetterbox box = ofFitLetterbox(gameWidth, gameHeight, viewWidth, viewHeight);
    unscaled = box.width == gameWidth && box.height == gameHeight;
    const int bottom = viewHeight - box.y - box.height;  // GL counts rows from the bottom
    glViewport(box.x, bottom, box.width, box.height);
    glScissor(box.x, bottom, box.width, box.height);
    glEnable(GL_SCISSOR_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, gameWidth, gameHeight, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(static_cast<float>(bg.r) / 255.0f, static_cast<float>(bg.g) / 255.0f,
                 static_cast<float>(bg.b) / 255.0f, static_cast<float>(bg.a) / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ofGLRenderer::setBlending(bool enabled) {
    blending = enabled;
    if (enabled) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void ofGLRenderer::quad(unsigned int textureId, float x, float y, float w, float h, const ofColor& c) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textureId);
    glColor4ub(static_cast<GLubyte>(c.r), static_cast<GLubyte>(c.g), static_cast<GLubyte>(c.b),
               static_cast<GLubyte>(c.a));
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(x, y);
    glTexCoord2f(1, 0);
    glVertex2f(x + w, y);
    glTexCoord2f(1, 1);
    glVertex2f(x + w, y + h);
    glTexCoord2f(0, 1);
    glVertex2f(x, y + h);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// On a software OpenGL each covered pixel is paid for, and blending and
// bilinear filtering each cost about as much again as the copy. An opaque
// picture drawn fully opaque comes out the same unblended; a picture drawn
// at its own size on whole pixels, in a window that shows the game's pixels
// one to one, samples each texel at its centre, which nearest sampling reads
// exactly.
void ofGLRenderer::useSampling(unsigned int id, TextureState& known, bool oneToOne) {
    if (oneToOne == known.nearest) return;
    glBindTexture(GL_TEXTURE_2D, id);
    const GLint filter = oneToOne ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    known.nearest = oneToOne;
}

void ofGLRenderer::drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                               const ofColor& color) {
    const unsigned int id = texture.getGLId();
    if (id == 0) return;
    TextureState& known = textures[id];
    useSampling(id, known,
                unscaled && w == texture.getWidth() && h == texture.getHeight() && x == std::floor(x) &&
                    y == std::floor(y));
    const bool unblended = blending && known.opaque && color.a == 255;
    if (unblended) glDisable(GL_BLEND);
    quad(id, x, y, w, h, color);
    if (unblended) glEnable(GL_BLEND);
}

void ofGLRenderer::drawCircle(float x, float y, float radius, const ofColor& c) {
    constexpr int segments = 48;
    glColor4ub(static_cast<GLubyte>(c.r), static_cast<GLubyte>(c.g), static_cast<GLubyte>(c.b),
               static_cast<GLubyte>(c.a));
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(x, y);
    for (int i = 0; i <= segments; ++i) {
        const double t = 2.0 * M_PI * i / segments;
        glVertex2f(x + radius * static_cast<float>(std::cos(t)),
                   y + radius * static_cast<float>(std::sin(t)));
    }
    glEnd();
}

// One texture bind and one batch for the whole string: a texture per glyph
// made each letter a draw of its own, and a ringed score of thirty strings
// cost the software renderer more than the rest of the frame.
void ofGLRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                            const ofColor& c) {
    const ofTexture& atlas = font.getAtlas();
    const unsigned int id = atlas.getGLId();
    if (id == 0) return;
    // Glyphs land on whole pixels across; down, they do when the baseline does.
    useSampling(id, textures[id], unscaled && y == std::floor(y));
    const float atlasWidth = atlas.getWidth();
    const float atlasHeight = atlas.getHeight();
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, id);
    glColor4ub(static_cast<GLubyte>(c.r), static_cast<GLubyte>(c.g), static_cast<GLubyte>(c.b),
               static_cast<GLubyte>(c.a));
    glBegin(GL_QUADS);
    font.forEachGlyph(text, x, y, [&](float gx, float gy, const ofTrueTypeFont::Glyph& g) {
        const float u0 = static_cast<float>(g.atlasX) / atlasWidth;
        const float v0 = static_cast<float>(g.atlasY) / atlasHeight;
        const float u1 = static_cast<float>(g.atlasX + g.width) / atlasWidth;
        const float v1 = static_cast<float>(g.atlasY + g.height) / atlasHeight;
        const float w = static_cast<float>(g.width);
        const float h = static_cast<float>(g.height);
        glTexCoord2f(u0, v0);
        glVertex2f(gx, gy);
        glTexCoord2f(u1, v0);
        glVertex2f(gx + w, gy);
        glTexCoord2f(u1, v1);
        glVertex2f(gx + w, gy + h);
        glTexCoord2f(u0, v1);
        glVertex2f(gx, gy + h);
    });
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

namespace {
// A texture name with the game's sampling, with storage for width by
// height texels holding `texels` (null: not filled yet).
GLuint makeTexture(int width, int height, const void* texels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    return id;
}

// Whether every texel of `bytes` has alpha 255; stops at the first see-through one.
bool allOpaque(const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t at = 3; at < size; at += 4)
        if (bytes[at] != 255) return false;
    return true;
}
}  // namespace

unsigned int ofGLRenderer::textureOfSize(int width, int height, const void* texels) {
    for (auto spare = spares.begin(); spare != spares.end(); ++spare) {
        const TextureState& known = textures[*spare];
        if (known.width != width || known.height != height) continue;
        const GLuint id = *spare;
        spares.erase(spare);
        glBindTexture(GL_TEXTURE_2D, id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texels != nullptr)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        textures[id] = {true, false, width, height};
        return id;
    }
    const GLuint id = makeTexture(width, height, texels);
    textures[id] = {true, false, width, height};
    return id;
}

void ofGLRenderer::reserveWindowTextures(std::size_t count) {
    std::vector<unsigned int> made;
    for (std::size_t i = 0; i < count; ++i) made.push_back(textureOfSize(gameWidth, gameHeight, nullptr));
    for (const unsigned int id : made) releaseTexture(id);
    glFinish();
}

unsigned int ofGLRenderer::uploadTexture(const ofPixels& pixels) {
    if (!pixels.isAllocated()) return 0;
    const unsigned int id = textureOfSize(pixels.getWidth(), pixels.getHeight(), pixels.getData());
    textures[id].opaque = allOpaque(pixels.getData(), pixels.size());
    return id;
}

// Opaque until a band shows otherwise.
unsigned int ofGLRenderer::createTexture(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    return textureOfSize(width, height, nullptr);
}

void ofGLRenderer::uploadRows(unsigned int id, const ofPixels& pixels, int firstRow, int rows) {
    if (!pixels.isAllocated() || firstRow < 0 || rows <= 0 || firstRow + rows > pixels.getHeight()) return;
    const std::size_t stride = static_cast<std::size_t>(pixels.getWidth()) * 4;
    const std::uint8_t* band = pixels.getData() + stride * static_cast<std::size_t>(firstRow);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, firstRow, pixels.getWidth(), rows, GL_RGBA, GL_UNSIGNED_BYTE, band);
    TextureState& known = textures[id];
    known.opaque = known.opaque && allOpaque(band, stride * static_cast<std::size_t>(rows));
}

void ofGLRenderer::releaseTexture(unsigned int id) {
    const auto known = textures.find(id);
    if (known != textures.end() && known->second.width == gameWidth && known->second.height == gameHeight &&
        spares.size() < maxSpares) {
        spares.push_back(id);
        return;
    }
    if (known != textures.end()) textures.erase(known);
    GLuint name = id;
    glDeleteTextures(1, &name);
}
