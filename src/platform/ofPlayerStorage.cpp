#include "platform/ofPlayerStorage.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

namespace {
// clang-format off
EM_JS(int, ofWebPlayerStorageRefused, (), {
    return Module["playerStorageRefused"] ? 1 : 0;
});

// Said once: a browser that stops storing mid-game would otherwise say so
// after every best. The page can count the saves that were stored. Saves
// that come while one is being stored (a best and the progress, written in
// the same frame) make one more store after it, not a second one at once.
EM_JS(void, ofWebStorePlayerFiles, (), {
    if (Module["playerFilesStoring"]) {
        Module["playerFilesStoreAgain"] = true;
        return;
    }
    var store = function() {
        Module["playerFilesStoring"] = true;
        FS.syncfs(false, function(error) {
            Module["playerFilesStoring"] = false;
            if (!error) Module["playerFilesStored"] = (Module["playerFilesStored"] || 0) + 1;
            if (error && !Module["playerStorageFailed"]) {
                Module["playerStorageFailed"] = true;
                out("Best scores: the browser did not store them (" + error +
                    "), so new ones are kept for this session only");
            }
            if (Module["playerFilesStoreAgain"]) {
                Module["playerFilesStoreAgain"] = false;
                store();
            }
        });
    };
    store();
});

// The page keeps the latest offer for its download button.
EM_JS(void, ofWebOfferFile, (const char* name, const char* text), {
    if (Module["onPlayerFile"]) Module["onPlayerFile"](UTF8ToString(name), UTF8ToString(text));
});
// clang-format on
}  // namespace

std::string ofPlayerStorageProblem() {
    return ofWebPlayerStorageRefused() != 0 ? "this browser keeps no storage for the page" : "";
}

void ofPlayerFileSaved() {
    ofWebStorePlayerFiles();
}

void ofOfferPlayerFile(const std::string& name, const std::string& text) {
    ofWebOfferFile(name.c_str(), text.c_str());
}

#else

std::string ofPlayerStorageProblem() {
    return {};
}

void ofPlayerFileSaved() {}

void ofOfferPlayerFile(const std::string&, const std::string&) {}

#endif
