/*
 * Keeps textures in one map by name, with a second map of prepared textures by full path and a
 * third of weak holds by name. prepareTexture fills the second as decoded pictures arrive,
 * loadTexture moves a texture from there into the first or reads the file itself, and the last
 * hold to go erases the entry.
 */
#include "core/TextureCache.h"

#include <utility>

namespace Brinmoor {

// Deliberately never destroyed: the title menu and the level it holds are
// program-wide too, and drop their pictures from the cache while the C
// runtime destroys them at exit, in an order the cache cannot choose.
TextureCache::State& TextureCache::state() {
    static State* instance = new State();
    return *instance;
}

void TextureCache::setBasePath(const std::string& path) {
    state().basePath = path;
}

const std::string& TextureCache::getBasePath() {
    return state().basePath;
}

void TextureCache::loadTexture(const std::string& name) {
    // The two parts are joined as they stand, so the base path must bring its own separator:
    // "img/" and "a.png" give "img/a.png".
    const std::string path = state().basePath + name;
    const auto prepared = state().prepared.find(path);
    if (prepared != state().prepared.end()) {
        // A prepared texture serves one load: it is moved out and its emptied slot erased, so
        // loading the name again reads the file.
        state().entries[name] = std::move(prepared->second);
        state().prepared.erase(prepared);
        return;
    }
    state().entries[name] = GameTexture(path);
}

ofPrefetchState TextureCache::prepareTexture(const std::string& path) {
    auto& prepared = state().prepared;
    if (prepared.count(path) != 0) return ofPrefetchState::taken;
    ofPixels pixels;
    const ofPrefetchState found = ofTakeDecodedImage(path, pixels);
    if (found == ofPrefetchState::taken) prepared[path] = GameTexture(std::move(pixels), path);
    return found;
}

GameTexture* TextureCache::findPrepared(const std::string& path) {
    const auto found = state().prepared.find(path);
    return found != state().prepared.end() ? &found->second : nullptr;
}

void TextureCache::loadTextureSized(const std::string& name, int width, int height) {
    state().entries[name] = GameTexture(0, 0, width, height, state().basePath + name);
}

GameTexture& TextureCache::getTexture(const std::string& name) {
    return state().entries[name];
}

void TextureCache::unloadTexture(const std::string& name) {
    state().entries.erase(name);
}

namespace {
// Unloads its entry as the last hold goes.
struct Hold {
    explicit Hold(std::string held) : name(std::move(held)) {}
    // A copy would unload the entry when it went, while the original still held it.
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { TextureCache::unloadTexture(name); }
    std::string name;
};
}  // namespace

// The map keeps a weak pointer, so it does not prolong a hold itself. Two callers share one Hold,
// and the entry goes when both have let go; a later call finds the pointer expired and starts a
// new Hold.
std::shared_ptr<const void> TextureCache::hold(const std::string& name) {
    std::weak_ptr<const void>& held = state().holds[name];
    std::shared_ptr<const void> existing = held.lock();
    if (existing) return existing;
    auto fresh = std::make_shared<const Hold>(name);
    held = fresh;
    return fresh;
}

bool TextureCache::contains(const std::string& name) {
    return state().entries.count(name) != 0;
}

std::size_t TextureCache::size() {
    return state().entries.size();
}

void TextureCache::reset() {
    state().entries.clear();
    state().prepared.clear();
    state().holds.clear();
    state().basePath.clear();
}

}  // namespace Brinmoor
