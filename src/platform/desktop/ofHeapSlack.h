#pragma once

#include <cstddef>

// The C heap tuned for a window that draws with a software OpenGL, which
// takes each frame's working memory from this process's heap.

// Sets the heap's thresholds for frames; call once, before the first frame.
void ofSetUpHeapForFrames();

// Keeps at least `slack` bytes free at the top of the heap, already touched,
// growing it by at most `step` bytes a call. A frame that needs more memory
// than any frame before it then takes pages that are already there, instead
// of faulting in a new one for every 4 kB it writes. Meant for the time a
// window waits for its next frame. Does nothing without glibc 2.33 or later.
void ofKeepHeapSlack(std::size_t slack, std::size_t step);

// The free space at the top of the heap (0 without glibc 2.33 or later). What ofKeepHeapSlack
// grew there is touched; glibc's own small pad past it may not be.
std::size_t ofHeapSlack();
