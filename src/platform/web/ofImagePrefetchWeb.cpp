// The browser runs the game on one thread: there is no second core to decode
// ahead on, so a prefetch is only a hint and every picture is decoded when
// it is loaded, exactly as it would be without the hint.

#include <string>
#include <vector>

#include "platform/ofImage.h"
#include "platform/ofImagePrefetch.h"

void ofPrefetchImages(const std::vector<std::string>&) {}

void ofClearPrefetchedImages() {}

ofPrefetchState ofTakeDecodedImage(const std::string&, ofPixels&) {
    return ofPrefetchState::unknown;
}

bool ofImageStillDecoding(const std::string&) {
    return false;
}

bool ofTakePrefetchedImage(const std::string&, ofPixels&, bool&) {
    return false;
}
