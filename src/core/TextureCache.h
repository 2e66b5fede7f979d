#pragma once

#include <map>
#include <string>

#include "core/GameTexture.h"

namespace Brinmoor {

// The program-wide name-to-texture map: a picture file is loaded once and
// re-tinted or faded in one place for every user. Callers fetch the entry
// again whenever they draw rather than keeping the reference.
class TextureCache {
public:
    static void setBasePath(const std::string& path);
    static const std::string& getBasePath();
    // Loads basePath + name into the entry under name, replacing any tint.
    static void loadTexture(const std::string& name);
    static void loadTextureSized(const std::string& name, int width, int height);
    // The entry under name; an empty texture is created when there is none.
    static GameTexture& getTexture(const std::string& name);
    static void unloadTexture(const std::string& name);

    static bool contains(const std::string& name);
    static std::size_t size();
    // Empties the cache and the base path (tests start from a clean slate).
    static void reset();

private:
    struct State {
        std::map<std::string, GameTexture> entries;
        std::string basePath;
    };
    static State& state();
};

}  // namespace Brinmoor
