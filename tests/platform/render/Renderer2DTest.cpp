/*
 * Checks how submitted quads become draw calls. Quads are submitted with a state, BuildBatches
 * sorts them by key and joins neighbours with equal state, and EndPass makes the totals available.
 * Quads that share a key stay in submission order, so equal textures that are not adjacent are not
 * joined. Painters, which submit quads from callbacks, are checked for their order and for removal
 * during a run.
 */
#include <gtest/gtest.h>

#include "platform/render/Renderer2D.h"

namespace Orvane {
namespace {

State2D S(TextureId t, bool clipped = false, Rect clip = {}, int64_t key = 0) {
    State2D s;
    s.texture = t;
    s.clipped = clipped;
    s.clip = clip;
    s.sortKey = key;
    return s;
}

// The x position doubles as a label by which a quad can be recognised after sorting.
Quad2D Q(float x) { return Quad2D::FromRect(Rect(x, 0, 10, 10), Rect(0, 0, 1, 1), Color32{}); }

struct Case {
    const char* name;
    std::vector<State2D> states;  // one quad each, in submission order
    int draws;
};

class BatchingTest : public ::testing::TestWithParam<Case> {};

TEST_P(BatchingTest, ConsecutiveQuadsSharingStateAreOneDraw) {
    Renderer2D r;
    r.BeginPass(100, 100);
    for (size_t i = 0; i < GetParam().states.size(); ++i) r.Submit(Q(static_cast<float>(i)), GetParam().states[i]);
    r.BuildBatches();
    EXPECT_EQ(static_cast<int>(r.Batches().size()), GetParam().draws);
    int batched = 0;
    for (const auto& b : r.Batches()) batched += static_cast<int>(b.quadCount);
    // No quad may be lost or counted twice. With the empty clip both sides are 0, so the dropped
    // quad must be gone from Quads as well.
    EXPECT_EQ(batched, static_cast<int>(r.Quads().size()));
    r.EndPass();
    EXPECT_EQ(r.DrawCalls(), GetParam().draws);
    EXPECT_EQ(r.QuadCount(), batched);
}

const Rect kClip(0, 0, 50, 50);
// Textures 1, 2, 1 with equal keys stay in that order and cost three draws. With keys 0, 1, 0 the
// sort gives 1, 1, 2, which costs two.
INSTANTIATE_TEST_SUITE_P(
    States, BatchingTest,
    ::testing::Values(Case{"same texture", {S(1), S(1), S(1)}, 1}, Case{"two textures", {S(1), S(1), S(2), S(2)}, 2},
                      Case{"alternating textures", {S(1), S(2), S(1)}, 3},
                      Case{"clip splits", {S(1), S(1, true, kClip), S(1, true, kClip)}, 2},
                      Case{"sort key regroups", {S(1, false, {}, 0), S(2, false, {}, 1), S(1, false, {}, 0)}, 2},
                      Case{"empty clip draws nothing", {S(1, true, Rect(0, 0, 0, 10))}, 0}),
    [](const auto& info) {
        // GoogleTest accepts letters, digits and underscores in parameter names, so the spaces
        // have to go.
        std::string n = info.param.name;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

// Keys 5, -1, 5 put the second quad first, and the two with key 5 keep their order, so the x
// values read 2, 1, 3.
TEST(Renderer2D, SortKeyOrdersAndTiesKeepSubmissionOrder) {
    Renderer2D r;
    r.Submit(Q(1), S(0, false, {}, 5));
    r.Submit(Q(2), S(0, false, {}, -1));
    r.Submit(Q(3), S(0, false, {}, 5));
    r.BuildBatches();
    ASSERT_EQ(r.Quads().size(), 3u);
    EXPECT_EQ(r.Quads()[0].v[0].position.x, 2);
    EXPECT_EQ(r.Quads()[1].v[0].position.x, 1);
    EXPECT_EQ(r.Quads()[2].v[0].position.x, 3);
}

TEST(Renderer2D, PaintersRunInOrderAndCanBeRemovedWhilePainting) {
    Renderer2D r;
    std::vector<int> calls;
    int second = 0;
    r.AddPainter([&](Renderer2D&) { calls.push_back(2); }, 2);
    // Captures second by reference because the id is not known until the third painter is added
    // below. This painter runs first and removes that one before its turn. The second run removes
    // the same id again, which must have no effect.
    r.AddPainter([&](Renderer2D& p) {
        calls.push_back(1);
        p.RemovePainter(second);
    }, 1);
    second = r.AddPainter([&](Renderer2D&) { calls.push_back(3); }, 3);
    r.RunPainters();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    calls.clear();
    r.RunPainters();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(Renderer2D, FromRectCornersAreBottomLeftTopLeftTopRightBottomRight) {
    Quad2D q = Quad2D::FromRect(Rect(1, 2, 3, 4), Rect(0, 0, 1, 1), Color32{});
    EXPECT_EQ(q.v[0].position, Vector2(1, 2));
    EXPECT_EQ(q.v[1].position, Vector2(1, 6));
    EXPECT_EQ(q.v[2].position, Vector2(4, 6));
    EXPECT_EQ(q.v[3].position, Vector2(4, 2));
    EXPECT_EQ(q.v[2].uv, Vector2(1, 1));
}

} // namespace
} // namespace Orvane
