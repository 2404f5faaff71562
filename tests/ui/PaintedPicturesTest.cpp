#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "core/GameContext.h"
#include "ui/PaintedPictures.h"
#include "ui/ShapePainter.h"

namespace Orvane {
namespace {

std::atomic<int> g_paints{0};
std::atomic<std::thread::id> g_paintedOn{};

// Two small pictures, counted, with the thread that painted them.
PaintedPictures::Images Pictures() {
    ++g_paints;
    g_paintedOn = std::this_thread::get_id();
    ShapePainter a(40, 30), b(16, 50);
    a.Paint(Sdf::Circle({20, 15}, 12), Color::Hex(0xF08A24));
    b.Gradient(Sdf::RoundBox({8, 25}, {8, 25}, 4), Color::White(), Color::Black());
    return {a.Picture("a"), b.Picture("b")};
}

PaintedPictures::Images Slow() {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Pictures();
}

struct PaintedPicturesTest : ::testing::Test {
    void SetUp() override { g_paints = 0; }
    void TearDown() override {
        SpriteAtlas::Unregister("Test/Ahead");
        SpriteAtlas::Unregister("Test/Now");
    }
    GameContext context;
};

// The atlas painted ahead is the one painted there and then: same pixels, same sprites.
TEST_F(PaintedPicturesTest, AtlasPaintedAheadMatchesOnePaintedNow) {
    PaintedPictures::AheadAtlas("Test/Ahead", Pictures);
    auto ahead = PaintedPictures::Atlas("Test/Ahead", Pictures);
    EXPECT_EQ(g_paints, 1);
    auto now = SpriteAtlas::Build("Test/Now", Pictures());
    ASSERT_TRUE(ahead && now);
    EXPECT_EQ(SpriteAtlas::Load("Test/Ahead"), ahead);
    EXPECT_EQ(ahead->GetTexture()->Width(), now->GetTexture()->Width());
    EXPECT_EQ(ahead->GetTexture()->Height(), now->GetTexture()->Height());
    EXPECT_EQ(ahead->GetTexture()->Pixels(), now->GetTexture()->Pixels());
    for (const char* name : {"a", "b"}) {
        ASSERT_TRUE(ahead->GetSprite(name)) << name;
        EXPECT_EQ(ahead->GetSprite(name)->rect, now->GetSprite(name)->rect) << name;
    }
}

// Asked ahead, the pictures are painted off the calling thread (where there are threads) and handed
// over once; a second take, or one nobody asked ahead for, paints on the caller's thread.
TEST_F(PaintedPicturesTest, PaintedAheadOffTheCallerThenHandedOverOnce) {
    const auto self = std::this_thread::get_id();
    PaintedPictures::Ahead("Test/Pictures", Slow);
    PaintedPictures::Ahead("Test/Pictures", Slow);  // asked twice, painted once
    PaintedPictures::Images first = PaintedPictures::Take("Test/Pictures", Slow);
    EXPECT_EQ(g_paints, 1);
    EXPECT_NE(g_paintedOn.load(), self);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rgba, Pictures()[0].rgba);
    g_paints = 0;
    PaintedPictures::Images again = PaintedPictures::Take("Test/Pictures", Pictures);
    EXPECT_EQ(g_paints, 1);
    EXPECT_EQ(g_paintedOn.load(), self);
    EXPECT_EQ(again[1].rgba, first[1].rgba);
}

// A run that ends while its pictures are still being painted waits for them rather than leaving
// the worker writing into what is gone.
TEST(PaintedPictures, ContextEndingWhilePaintingWaitsForIt) {
    g_paints = 0;
    {
        GameContext context;
        PaintedPictures::Ahead("Test/Pictures", Slow);
    }
    EXPECT_EQ(g_paints, 1);
    GameContext next;  // and the next run starts clean: nothing painted ahead for it
    PaintedPictures::Take("Test/Pictures", Pictures);
    EXPECT_EQ(g_paints, 2);
}

} // namespace
} // namespace Orvane
