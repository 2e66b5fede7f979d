#pragma once

#include <cstddef>

#include "platform/ofPixels.h"

// Decodes a PNG file held in memory with stb_image into RGBA, eight bits a
// channel, rows top first: the browser's decoder, where libpng is not to
// hand. Built on the desktop too, so tests hold it to libpng's pixels.
// Returns false and leaves `out` empty on any failure, and refuses pictures
// over ofPixels::maxPixels before allocating for them.
bool ofDecodePngStb(const unsigned char* bytes, std::size_t size, ofPixels& out);
