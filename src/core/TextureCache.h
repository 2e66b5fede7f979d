#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/GameTexture.h"
#include "platform/ofImage.h"

namespace Brinmoor {

// The program-wide name-to-texture map: a picture file is loaded once and
// re-tinted or faded in one place for every user. Callers fetch the entry
// again whenever they draw rather than keeping the reference.
class TextureCache {
public:
    static void setBasePath(const std::string& path);
    static const std::string& getBasePath();
    // Loads basePath + name into the entry under name, replacing any tint.
    // A picture prepared from that path is taken instead of read again.
    static void loadTexture(const std::string& name);
    static void loadTextureSized(const std::string& name, int width, int height);
    // The entry under name; an empty texture is created when there is none.
    static GameTexture& getTexture(const std::string& name);
    static void unloadTexture(const std::string& name);
    // A hold on the entry under name: it is unloaded when the last hold on
    // it goes. Levels that load the same picture each take one (a level and
    // its copies, or the same level in two games), so none drops a picture
    // another still plays on.
    static std::shared_ptr<const void> hold(const std::string& name);

    // Makes the texture a later loadTexture of this path (base path and name)
    // will take, from a picture the prefetcher has decoded by now, without
    // waiting. `taken` once it is prepared; a picture that cannot be read is
    // left to loadTexture, which reads it and says so as usual.
    static ofPrefetchState prepareTexture(const std::string& path);
    // The texture prepared from this path, or null.
    static GameTexture* findPrepared(const std::string& path);
    static bool isPrepared(const std::string& path) { return findPrepared(path) != nullptr; }

    static bool contains(const std::string& name);
    static std::size_t size();
    // Empties the cache, the prepared pictures and the base path (tests
    // start from a clean slate).
    static void reset();

private:
    struct State {
        std::map<std::string, GameTexture> entries;
        std::map<std::string, GameTexture> prepared;  // by path
        std::string basePath;
        std::map<std::string, std::weak_ptr<const void>> holds;
    };
    static State& state();
};

}  // namespace Brinmoor
