/*
 * Turns shapes, pictures and text given in game pixels into WebGL draws that share one shader
 * program and one vertex buffer. With a GL context current, init builds the shared GL objects, and
 * setCanvasSize and setGameSize fit the letterbox. Each frame beginFrame then clears the canvas
 * and sets the viewport and scale that later draws rely on. The shape methods build vertices and
 * hand them to draw, which uploads and draws them at once, so call order is stacking order.
 */
#include "platform/web/ofWebGLRenderer.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstring>
#include <iostream>

#include "platform/ofTexture.h"
#include "platform/ofTrueTypeFont.h"

namespace {

// Maps game pixels to clip space and flips y. In a game 800 wide, scale.x is 2/800, so x = 400
// lands at 0, the middle; y = 0 lands at 1, the top edge.
const char* const vertexSource = R"(
attribute vec2 position;
attribute vec2 texCoord;
uniform vec2 scale;
varying vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
}
)";

// The colour multiplies the picture, as the desktop's fixed pipeline does.
const char* const fragmentSource = R"(
precision mediump float;
uniform sampler2D picture;
uniform vec4 color;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(picture, uv) * color;
}
)";

// Returns 0 on failure, after printing the driver's log and deleting the shader; init tests for
// that 0.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof(log) - 1, nullptr, log);
        std::cout << "ofWebGLRenderer: shader failed: " << log << std::endl;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Fixed numbers, so init can set up the vertex layout without asking the program where its
// attributes went.
constexpr GLuint positionAttribute = 0;
constexpr GLuint texCoordAttribute = 1;

}  // namespace

ofWebGLRenderer::ofWebGLRenderer(int w, int h) : gameWidth(w), gameHeight(h) {}

// Deleting GL names needs the context, so it must still be current when the renderer goes.
ofWebGLRenderer::~ofWebGLRenderer() {
    if (white != 0) glDeleteTextures(1, &white);
    if (buffer != 0) glDeleteBuffers(1, &buffer);
    if (program != 0) glDeleteProgram(program);
}

bool ofWebGLRenderer::init() {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs == 0 || fs == 0) return false;
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect only at link time, so they must come before glLinkProgram.
    glBindAttribLocation(program, positionAttribute, "position");
    glBindAttribLocation(program, texCoordAttribute, "texCoord");
    glLinkProgram(program);
    // The program keeps its attached shaders alive; these calls only mark them to go when it does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::cout << "ofWebGLRenderer: shader program failed to link" << std::endl;
        return false;
    }
    glUseProgram(program);
    colorLocation = glGetUniformLocation(program, "color");
    scaleLocation = glGetUniformLocation(program, "scale");
    // A uniform is set on the program in use, so this must follow glUseProgram. Unit 0 is where
    // draw binds its texture.
    glUniform1i(glGetUniformLocation(program, "picture"), 0);

    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glEnableVertexAttribArray(positionAttribute);
    glEnableVertexAttribArray(texCoordAttribute);
    // Each vertex is four floats: x, y, u, v. That makes a 16-byte stride with u at byte 8. The
    // pointers remember the buffer bound now, and draw refills that same buffer, so they are set
    // just once.
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glVertexAttribPointer(texCoordAttribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));

    // White times the draw colour is the draw colour, so plain shapes can use the picture shader
    // unchanged.
    ofPixels pixel;
    pixel.allocate(1, 1);
    pixel.setColor(0, 0, ofColor(255, 255, 255, 255));
    white = uploadTexture(pixel);
    return true;
}

void ofWebGLRenderer::setGameSize(int w, int h) {
    gameWidth = w;
    gameHeight = h;
    // Refits the letterbox to the canvas size already stored.
    setCanvasSize(canvasWidth, canvasHeight);
}

void ofWebGLRenderer::setCanvasSize(int w, int h) {
    canvasWidth = w;
    canvasHeight = h;
    // The desktop's letterbox, in whole device pixels, so texels land on
    // the same pixels every frame and presses map back the same way.
    const ofLetterbox box = ofFitLetterbox(gameWidth, gameHeight, w, h);
    viewWidth = box.width;
    viewHeight = box.height;
    viewX = box.x;
    viewY = box.y;
}

void ofWebGLRenderer::beginFrame(const ofColor& bg) {
    // The bars, then the game's own background inside them.
    glDisable(GL_SCISSOR_TEST);
    // glClear ignores the viewport but heeds the scissor, so the bars are cleared only because the
    // scissor is off here.
    glViewport(0, 0, canvasWidth, canvasHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // GL counts rows from the bottom.
    const int glY = canvasHeight - viewY - viewHeight;
    // With a canvas 1000 high, viewY 100 and viewHeight 700, glY is 200.
    glViewport(viewX, glY, viewWidth, viewHeight);
    glScissor(viewX, glY, viewWidth, viewHeight);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(static_cast<float>(bg.r) / 255.0f, static_cast<float>(bg.g) / 255.0f,
                 static_cast<float>(bg.b) / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program);
    // Set every frame, so a new game size reaches the shader at the next beginFrame.
    glUniform2f(scaleLocation, 2.0f / static_cast<float>(gameWidth), 2.0f / static_cast<float>(gameHeight));
}

void ofWebGLRenderer::setBlending(bool enabled) {
    if (enabled) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

// count is in vertices, not floats. The caller's array is copied into the buffer, so scratch can
// be reused straight after.
void ofWebGLRenderer::draw(unsigned int textureId, const float* vertices, int count, unsigned int mode,
                           const ofColor& c) {
    glBindTexture(GL_TEXTURE_2D, textureId);
    glUniform4f(colorLocation, static_cast<float>(c.r) / 255.0f, static_cast<float>(c.g) / 255.0f,
                static_cast<float>(c.b) / 255.0f, static_cast<float>(c.a) / 255.0f);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * 4 * sizeof(float)), vertices,
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, count);
}

void ofWebGLRenderer::drawTexture(const ofTexture& texture, float x, float y, float w, float h,
                                  const ofColor& color) {
    const unsigned int id = texture.getGLId();
    if (id == 0) return;
    // Strip order: top left, top right, bottom left, bottom right. v = 0 is the top because
    // uploadTexture passes the picture's first row first.
    const float quad[] = {x, y, 0, 0, x + w, y, 1, 0, x, y + h, 0, 1, x + w, y + h, 1, 1};
    draw(id, quad, 4, GL_TRIANGLE_STRIP, color);
}

void ofWebGLRenderer::drawCircle(float x, float y, float radius, const ofColor& color) {
    constexpr int segments = 48;
    scratch.assign({x, y, 0, 0});
    // The loop includes i = segments to repeat the first rim point and close the circle: one
    // centre plus 49 rim points gives the 50 vertices drawn.
    for (int i = 0; i <= segments; ++i) {
        const double t = 2.0 * M_PI * i / segments;
        scratch.insert(scratch.end(), {x + radius * static_cast<float>(std::cos(t)),
                                       y + radius * static_cast<float>(std::sin(t)), 0, 0});
    }
    draw(white, scratch.data(), segments + 2, GL_TRIANGLE_FAN, color);
}

// The whole string from the font's atlas in one draw, two triangles a glyph.
void ofWebGLRenderer::drawText(const ofTrueTypeFont& font, const std::string& text, float x, float y,
                               const ofColor& color) {
    const ofTexture& atlas = font.getAtlas();
    const unsigned int id = atlas.getGLId();
    if (id == 0) return;
    const float atlasWidth = atlas.getWidth();
    const float atlasHeight = atlas.getHeight();
    scratch.clear();
    font.forEachGlyph(text, x, y, [&](float gx, float gy, const ofTrueTypeFont::Glyph& g) {
        // Atlas pixels become fractions: in an atlas 512 wide, a glyph at 128 and 16 wide spans u
        // from 0.25 to 0.28125.
        const float u0 = static_cast<float>(g.atlasX) / atlasWidth;
        const float v0 = static_cast<float>(g.atlasY) / atlasHeight;
        const float u1 = static_cast<float>(g.atlasX + g.width) / atlasWidth;
        const float v1 = static_cast<float>(g.atlasY + g.height) / atlasHeight;
        const float x1 = gx + static_cast<float>(g.width);
        const float y1 = gy + static_cast<float>(g.height);
        scratch.insert(scratch.end(), {gx, gy, u0, v0, x1, gy, u1, v0, gx, y1, u0, v1,
                                       x1, gy, u1, v0, x1, y1, u1, v1, gx, y1, u0, v1});
    });
    if (scratch.empty()) return;
    // Four floats a vertex and six vertices a glyph: three glyphs give 72 floats, so 18 vertices.
    draw(id, scratch.data(), static_cast<int>(scratch.size() / 4), GL_TRIANGLES, color);
}

// Returns 0 for unallocated pixels. Otherwise the texture lives until releaseTexture is given its
// id.
unsigned int ofWebGLRenderer::uploadTexture(const ofPixels& pixels) {
    if (!pixels.isAllocated()) return 0;
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // WebGL 1 draws pictures of any size only without mipmaps and with
    // clamped edges; both suit a 2D game.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.getWidth(), pixels.getHeight(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, pixels.getData());
    return id;
}

void ofWebGLRenderer::releaseTexture(unsigned int id) {
    GLuint name = id;
    glDeleteTextures(1, &name);
}

void ofWebGLRenderer::readGameArea(std::vector<std::uint8_t>& out, int& width, int& height) const {
    width = viewWidth;
    height = viewHeight;
    // An empty view leaves out empty and skips the read.
    out.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (out.empty()) return;
    std::vector<std::uint8_t> rows(out.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewX, canvasHeight - viewY - viewHeight, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                 rows.data());
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // glReadPixels gives the bottom row first, so rows are copied in reverse: at height 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(out.data() + y * stride, rows.data() + (height - 1 - y) * stride, stride);
}
