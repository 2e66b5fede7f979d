#include "platform/desktop/ofHeapSlack.h"

#include <cstdlib>

// The tuning reads the heap with mallinfo2, which came with glibc 2.33;
// under an older glibc or another C library the heap is left as it is.
#if defined(__GLIBC__) && defined(__GLIBC_PREREQ)
#if __GLIBC_PREREQ(2, 33)
#define OF_HEAP_TUNING 1
#endif
#endif

#ifdef OF_HEAP_TUNING
#include <malloc.h>
#include <unistd.h>
#endif

namespace {
// Pictures come and go in the window in large buffers: the slides (2.4 MB)
// and the tiles' memory copies (1 MB) are freed once on the graphics card.
// glibc raises its mapping threshold past the first such buffer freed, and
// the later ones then stay in its heap after they are freed. A fixed
// threshold gives each picture a mapping of its own, handed back to the
// system when freed. It stays above the software OpenGL's vertex store,
// which is allocated anew in 512 kB pieces as it fills, about once a second
// in play: mapped, each piece cost 128 page faults, 2 ms, in its frame.
constexpr int mappingThreshold = 768 * 1024;
// glibc takes no mapping threshold past 32 MB.
constexpr std::size_t maxBlock = std::size_t{16} << 20;
}  // namespace

void ofSetUpHeapForFrames() {
#ifdef OF_HEAP_TUNING
    mallopt(M_MMAP_THRESHOLD, mappingThreshold);
    // Fixing that threshold also fixes the trim threshold at 128 kB, and the
    // software OpenGL's per-frame memory, allocated as the frame is drawn and
    // freed as it is shown, then went back to the system and was faulted in
    // again every frame. Sixteen megabytes of free heap top are kept instead.
    mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
#endif
}

std::size_t ofHeapSlack() {
#ifdef OF_HEAP_TUNING
    return mallinfo2().keepcost;
#else
    return 0;
#endif
}

void ofKeepHeapSlack(std::size_t slack, std::size_t step) {
#ifdef OF_HEAP_TUNING
    const std::size_t top = ofHeapSlack();
    if (top >= slack || step == 0) return;
    // A block larger than the free top makes glibc grow the heap under it;
    // freed, the block joins the top again. The mapping threshold is lifted
    // for that one request (past the block and glibc's own header), or a
    // block this size would be mapped apart.
    const std::size_t size = top + step;
    if (size > maxBlock) return;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * size));
    void* block = std::malloc(size);
    mallopt(M_MMAP_THRESHOLD, mappingThreshold);
    if (block == nullptr) return;
    // One write a page touches it; volatile, so the writes are not dropped
    // as dead stores to a block about to be freed.
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    volatile char* bytes = static_cast<char*>(block);
    for (std::size_t at = 0; at < size; at += page) bytes[at] = 0;
    std::free(block);
#else
    (void)slack;
    (void)step;
#endif
}
