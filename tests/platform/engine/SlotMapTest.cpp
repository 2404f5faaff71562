/*
 * Checks that a SlotMap key pairs a slot with a generation, so a key kept after release stays dead
 * although the slot and its value are used again. Freed slots are handed out in the order they
 * were released.
 */
#include <gtest/gtest.h>

#include "platform/engine/SlotMap.h"

namespace Orvane {
namespace {

TEST(SlotMap, AReleasedSlotReadsDeadEvenAfterItIsReused) {
    SlotMap<int> map;
    SlotKey a = map.Acquire();
    map[a.slot] = 7;
    ASSERT_NE(map.Find(a), nullptr);
    EXPECT_EQ(*map.Find(a), 7);
    map.Release(a.slot);
    EXPECT_EQ(map.Find(a), nullptr);
    SlotKey b = map.Acquire();  // the only free slot
    EXPECT_EQ(b.slot, a.slot);
    EXPECT_NE(b.generation, a.generation);
    EXPECT_EQ(map.Find(a), nullptr);
    ASSERT_NE(map.Find(b), nullptr);
    EXPECT_EQ(*map.Find(b), 7) << "the value stays in its slot for the next user (pools recycle it)";
    EXPECT_FALSE(map.Alive(SlotKey{})) << "a default key is always dead";
}

TEST(SlotMap, FreedSlotsComeBackOldestFirstAndReservingMakesFreeSlots) {
    SlotMap<int> map;
    map.Reserve(4);
    EXPECT_EQ(map.SlotCount(), 4u);
    EXPECT_EQ(map.FreeCount(), 4u);
    SlotKey k[4];
    for (auto& key : k) key = map.Acquire();
    EXPECT_EQ(map.LiveCount(), 4u);
    map.Release(k[2].slot);
    map.Release(k[0].slot);
    // A repeated release must not queue the slot twice, or two later users would share it.
    map.Release(k[0].slot);  // twice is once
    EXPECT_EQ(map.FreeCount(), 2u);
    EXPECT_EQ(map.Acquire().slot, k[2].slot);
    EXPECT_EQ(map.Acquire().slot, k[0].slot);
    // The four reserved slots are in use again, so the map has to grow.
    EXPECT_EQ(map.Acquire().slot, 5u) << "a new slot once none is free";
}

TEST(SlotMap, AKeyNeverMatchesAMapMadeLater) {
    SlotKey old;
    {
        SlotMap<int> first;
        old = first.Acquire();
    }
    SlotMap<int> second;
    SlotKey fresh = second.Acquire();
    // Both maps hand out the same slot number first, so only the generation can tell the old key
    // from the fresh one.
    EXPECT_EQ(fresh.slot, old.slot);
    EXPECT_FALSE(second.Alive(old));
}

} // namespace
} // namespace Orvane
