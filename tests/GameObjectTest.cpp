/*
 * Checks that a level object's position and size, reachable both as pairs and as single fields,
 * stay one storage: a write through either view must show in the other. The same is then asked of
 * copies held in vectors, whose pairs must follow the copy and not its source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/BackgroundObject.h"
#include "level/Checkpoint.h"
#include "level/GameObject.h"
#include "level/Obstacle.h"

namespace {

using Brinmoor::BackgroundObject;
using Brinmoor::Checkpoint;
using Brinmoor::GameObject;
using Brinmoor::IntPair;
using Brinmoor::Obstacle;

TEST(GameObject, PairsShareStorageWithTheirFields) {
    Obstacle object(Brinmoor::ObjectKind::shovel, IntPair{3, 4}, IntPair{5, 6}, 7.5f);
    EXPECT_EQ(Brinmoor::ObjectKind::shovel, object.kind);
    EXPECT_EQ(7.5f, object.rotation);
    object.position.second = 40;
    object.size.first = 50;
    EXPECT_EQ(3, object.x);
    EXPECT_EQ(40, object.y);
    EXPECT_EQ(50, object.getWidth());
    EXPECT_EQ(6, object.getHeight());

    // Now the other direction, read through a const base reference: x becomes -1, while y keeps
    // the 40 written through the pair.
    object.x = -1;
    object.height = 12;
    const GameObject& base = object;
    EXPECT_EQ(-1, base.getPosition().first);
    EXPECT_EQ(40, base.getPosition().second);
    EXPECT_EQ(50, base.getSize().first);
    EXPECT_EQ(12, base.getSize().second);
}

TEST(GameObject, AlphaIsStoredUnclampedAndCopiesKeepEveryField) {
    BackgroundObject background(Brinmoor::ObjectKind::fan, IntPair{1, 2}, IntPair{3, 4}, 0);
    EXPECT_EQ(255, background.getAlpha());
    // 300 and -20 lie outside 0 to 255 yet come back unchanged, so any limiting has to happen
    // where alpha is used.
    background.setAlpha(300);
    EXPECT_EQ(300, background.getAlpha());
    background.setAlpha(-20);
    EXPECT_EQ(-20, background.alpha);

    std::vector<Checkpoint> list;
    list.push_back(
        Checkpoint(Brinmoor::ObjectKind::northpole, IntPair{10, 20}, IntPair{30, 40}, 90.0f, true));
    // This second push may reallocate the vector, so the first element can already have been
    // relocated before the explicit copy.
    list.push_back(Checkpoint(Brinmoor::ObjectKind::icecube, IntPair{1, 1}, IntPair{1, 1}, 0.0f, false));
    std::vector<Checkpoint> copied = list;
    list[0].position = {0, 0};
    EXPECT_TRUE(copied[0].isRestorePoint);
    EXPECT_FALSE(copied[1].isRestorePoint);
    EXPECT_EQ(Brinmoor::ObjectKind::northpole, copied[0].kind);
    EXPECT_EQ(10, copied[0].getPosition().first);
    EXPECT_EQ(40, copied[0].getHeight());
    EXPECT_EQ(90.0f, copied[0].rotation);
    copied[0].position.first = 99;  // the copy's pair is its own
    EXPECT_EQ(99, copied[0].x);
    EXPECT_EQ(0, list[0].x);
}

TEST(GameObject, DefaultObjectIsEmptyAndHasNoKind) {
    // No initializer is given, so the zeros must come from the type itself.
    const GameObject object;
    EXPECT_EQ(0, object.getPosition().first);
    EXPECT_EQ(0, object.getPosition().second);
    EXPECT_EQ(0, object.getWidth());
    EXPECT_EQ(0, object.getHeight());
    EXPECT_EQ(0.0f, object.rotation);
    EXPECT_EQ(Brinmoor::ObjectKind::none, object.kind);
}

}  // namespace
