/*
 * Chooses between a picture and its click variant by a fixed list of names, which must match
 * exactly: a name with a folder in front is not found.
 */
#include "core/InputPictures.h"

#include <algorithm>
#include <iterator>

#include "platform/ofAppRunner.h"

namespace Brinmoor {

namespace {
const char* const withClickVariant[] = {"intro4.png", "impulse_msg_1.png", "impulse_msg_2.png",
                                        "impulse_msg_3.png"};
}  // namespace

bool hasClickVariant(const std::string& picture) {
    return std::find(std::begin(withClickVariant), std::end(withClickVariant), picture) !=
           std::end(withClickVariant);
}

std::string clickVariant(const std::string& picture) {
    // The last dot counts: "a.b.png" gives "a.b_click.png". A name without a dot gets the suffix
    // at its end.
    const std::size_t dot = picture.rfind('.');
    if (dot == std::string::npos) return picture + "_click";
    return picture.substr(0, dot) + "_click" + picture.substr(dot);
}

std::string forPlayersInput(const std::string& picture) {
    if (ofHasTouchScreen() || !hasClickVariant(picture)) return picture;
    return clickVariant(picture);
}

}  // namespace Brinmoor
