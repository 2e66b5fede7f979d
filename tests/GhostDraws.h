#pragma once

// What the last frame drew in a ghost's tint, for the tests that race one.

#include <vector>

#include "platform/ofRenderer.h"
#include "screens/Ghost.h"

inline std::vector<ofDrawRecord> drawnInTint(const Brinmoor::Ghost::Tint& tint) {
    std::vector<ofDrawRecord> found;
    for (const ofDrawRecord& r : ofGetRecordingRenderer().records)
        if (r.kind == ofDrawRecord::Kind::Texture && r.color.r == tint.red && r.color.g == tint.green &&
            r.color.b == tint.blue)
            found.push_back(r);
    return found;
}
