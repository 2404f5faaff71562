/*
 * Checks the object pool through the counters and handles it exposes, with plain ints as the
 * pooled objects. Most tests fill the pool from a numbering factory, so a value tells when its
 * element was made. Idle handles form a stack: takes and releases work on its top, and an empty
 * stack is refilled in batches or raises an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/ObjectPool.h"

namespace Orvane {
namespace {

// Values run 1, 2, 3 in creation order. The lambda keeps a reference to `made`, so that variable
// must outlive the pool.
ObjectPool<int>::CreateFunc Counter(int& made) {
    return [&made]() -> ObjectPool<int>::Created { return ++made; };
}

TEST(ObjectPool, EmptyTakeMakesAWholeExpandBatchAndHandsOutOne) {
    int made = 0;
    ObjectPool<int> pool(Counter(made), 3);
    pool.ExpandCreateCount = 10;
    for (int i = 0; i < 3; ++i) pool.Take();
    EXPECT_EQ(pool.IdleCount(), 0);
    auto fourth = pool.Take();
    // The handed-out element is missing from TotalCreated: 3 + 9 = 12, though the factory ran 13
    // times.
    EXPECT_EQ(made, 13);  // 3 first, then 9 onto the stack and one handed out
    EXPECT_EQ(pool.TotalCreated(), 12);
    EXPECT_EQ(pool.IdleCount(), 9);
    EXPECT_EQ(fourth->Value(), 13);
}

TEST(ObjectPool, ReleasedHandleComesBackFirst) {
    int made = 0;
    ObjectPool<int> pool(Counter(made), 4);
    auto a = pool.Take();
    auto b = pool.Take();
    b->Release();
    a->Release();
    // Handles are compared as pointers, so the same wrapper must return, not merely an equal
    // value.
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.Take(), b);
}

TEST(ObjectPool, ResetOnTwentyFiveIdleOfThirtyKeepsTen) {
    int made = 0, destroyed = 0;
    ObjectPool<int> pool(Counter(made), 10);
    pool.ExpandCreateCount = 21;
    pool.OnObjectDestroy = [&destroyed](const int&) { ++destroyed; };
    std::vector<ObjectPool<int>::WrapperPtr> held;
    // Ten takes empty the first batch; the eleventh makes 21, puts 20 on the stack and hands out
    // one, so TotalCreated is 10 + 20 = 30.
    for (int i = 0; i < 11; ++i) held.push_back(pool.Take());
    ASSERT_EQ(pool.TotalCreated(), 30);
    for (int i = 0; i < 5; ++i) {
        held.back()->Release();
        held.pop_back();
    }
    // 30 made through batches, 25 idle: keep the larger of 5 and 10.
    ASSERT_EQ(pool.IdleCount(), 25);
    pool.Reset();
    EXPECT_EQ(pool.IdleCount(), 10);
    EXPECT_EQ(destroyed, 15);
}

TEST(ObjectPool, TakeBeforeInitializingRaisesItsMessage) {
    ObjectPool<int> pool;
    try {
        pool.Take();
        FAIL() << "no exception";
    } catch (const ObjectPoolException& e) {
        EXPECT_STREQ(e.what(), "Not Initialize Pool. Please assign OnCreate Function");
    }
}

TEST(ObjectPool, ArrayPoolCannotGrow) {
    ObjectPool<int> pool(std::vector<int>{1, 2});
    EXPECT_EQ(pool.Take()->Value(), 2);  // the last element is on top
    EXPECT_EQ(pool.Take()->Value(), 1);
    EXPECT_EQ(pool.TotalCreated(), 0);
    try {
        pool.Take();
        FAIL() << "no exception";
    } catch (const ObjectPoolException& e) {
        EXPECT_STREQ(e.what(), "Not Support Create More Objects");
    }
}

TEST(ObjectPool, CallbackMayHandOutItsOwnHandles) {
    ObjectPool<int> pool;
    int takes = 0, releases = 0;
    pool.OnTake = [&takes](const int&) { ++takes; };
    pool.OnRelease = [&releases](const int&) { ++releases; };
    pool.InitializeCreateCount = 2;
    // A factory may return a finished wrapper instead of a bare value.
    pool.OnCreate([&pool]() -> ObjectPool<int>::Created {
        return std::make_shared<ObjectPoolWrapper<int>>(&pool, 7);
    });
    auto h = pool.Take();
    EXPECT_EQ(h->Value(), 7);
    h->Release();
    // Filling the pool fires neither callback.
    EXPECT_EQ(takes, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(pool.IdleCount(), 2);
}

TEST(ObjectPool, DisposeVisitsIdleElementsTopDownThenPoolCallback) {
    int made = 0;
    ObjectPool<int> pool(Counter(made), 3);
    std::vector<int> seen;
    bool poolDone = false;
    pool.OnObjectDestroy = [&seen](const int& v) { seen.push_back(v); };
    pool.OnPoolDestroy = [&poolDone] { poolDone = true; };
    pool.Dispose();
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(poolDone);
    // Dispose runs the callbacks but leaves the handles on the stack.
    EXPECT_EQ(pool.IdleCount(), 3);
}

} // namespace
} // namespace Orvane
