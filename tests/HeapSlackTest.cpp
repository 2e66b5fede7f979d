#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>

#include "platform/desktop/ofHeapSlack.h"

#if defined(__GLIBC__) && defined(__GLIBC_PREREQ)
#if __GLIBC_PREREQ(2, 33) && !defined(__SANITIZE_ADDRESS__)
#define HEAP_TUNED 1
#endif
#endif

#ifdef HEAP_TUNED
#include <malloc.h>

namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

// A window's waits top the heap's free, touched space up a step at a time,
// to the slack asked for and no further.
TEST(HeapSlack, WaitsGrowTheTouchedTopToTheSlackAndNoFurther) {
    ofSetUpHeapForFrames();
    const std::size_t slack = ofHeapSlack() + 3 * megabyte;
    ofKeepHeapSlack(slack, megabyte);
    EXPECT_LT(ofHeapSlack(), slack) << "one wait grows the top by one step";
    ofKeepHeapSlack(slack, megabyte);
    ofKeepHeapSlack(slack, megabyte);
    EXPECT_GE(ofHeapSlack(), slack);
    const std::size_t kept = ofHeapSlack();
    ofKeepHeapSlack(slack, megabyte);
    EXPECT_EQ(ofHeapSlack(), kept);
}

// Growing the top lifts glibc's mapping threshold for one request only. A
// picture the free top cannot hold must still get a mapping of its own,
// handed back when freed, while the software OpenGL's 512 kB vertex stores
// come from the heap, where a freed one is taken again without page faults.
TEST(HeapSlack, TheMappingThresholdIsBackAfterAWait) {
    ofSetUpHeapForFrames();
    ofKeepHeapSlack(ofHeapSlack() + megabyte, megabyte);
    // The level's own memory takes most of the free top.
    void* volatile level = std::malloc(ofHeapSlack() - 64 * 1024);
    const std::size_t before = mallinfo2().hblkhd;
    void* volatile vertices = std::malloc(512 * 1024);
    EXPECT_EQ(mallinfo2().hblkhd, before) << "a vertex store comes from the heap";
    void* volatile tile = std::malloc(std::size_t{500} * 500 * 4);
    EXPECT_GT(mallinfo2().hblkhd, before) << "a tile's picture gets a mapping of its own";
    std::free(tile);
    std::free(vertices);
    std::free(level);
}

}  // namespace
#endif
