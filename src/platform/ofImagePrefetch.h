#pragma once

#include <string>

#include "platform/ofPixels.h"

// The loader's side of ofPrefetchImages (ofImage.h). The prefetched result
// for a full path, waiting if it is being decoded right now. False when it
// was not prefetched; one still waiting in the queue is taken out, and the
// caller decodes it at once rather than wait for the pictures queued before it.
bool ofTakePrefetchedImage(const std::string& fullPath, ofPixels& out, bool& ok);
