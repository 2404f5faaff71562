#include <gtest/gtest.h>

#include "ui/ShapePainter.h"

namespace Orvane {
namespace {

// Each shape's coverage at a few pixels (given by index; a pixel's centre is at +0.5): well inside,
// well outside, and one whose centre lies on the edge (half covered).
TEST(ShapePainter, ShapesCoverInsideNotOutsideAndHalfOnTheEdge) {
    struct Case {
        const char* name;
        Sdf shape;
        Vector2 inside, outside, edge;
    };
    const Vector2 c{32.5f, 32.5f};
    const Case cases[] = {
        {"circle", Sdf::Circle(c, 10), {32, 32}, {32, 50}, {42, 32}},
        {"ellipse", Sdf::Ellipse(c, {20, 8}), {48, 32}, {32, 44}, {12, 32}},
        {"round box", Sdf::RoundBox(c, {20, 10}, 6), {14, 32}, {13, 23}, {32, 22}},
        {"segment", Sdf::Segment({10.5f, 32.5f}, {54.5f, 32.5f}, 3), {32, 32}, {32, 40}, {32, 35}},
        {"triangle", Sdf::Triangle({10.5f, 50.5f}, {54.5f, 50.5f}, {32.5f, 10.5f}), {32, 40}, {14, 14}, {32, 50}},
        {"box minus circle", Sdf::RoundBox(c, {20, 20}, 0).Minus(Sdf::Circle(c, 8)), {16, 16}, {32, 32}, {40, 32}},
    };
    for (const Case& k : cases) {
        ShapePainter p(64, 64);
        p.Paint(k.shape, Color::White());
        auto alpha = [&](Vector2 at) { return p.At(static_cast<int>(at.x), static_cast<int>(at.y)).a; };
        EXPECT_FLOAT_EQ(alpha(k.inside), 1.0f) << k.name;
        EXPECT_FLOAT_EQ(alpha(k.outside), 0.0f) << k.name;
        EXPECT_NEAR(alpha(k.edge), 0.5f, 0.05f) << k.name;
    }
}

TEST(ShapePainter, PaintsOverWhatIsThereByCoverageAndRunsGradientsTopToBottom) {
    ShapePainter p(8, 40, Color(0, 0, 1, 1));
    p.Paint(Sdf::RoundBox({4, 20}, {10, 30}, 0), Color(1, 0, 0, 0.5f));
    EXPECT_NEAR(p.At(4, 20).r, 0.5f, 1e-4f);
    EXPECT_NEAR(p.At(4, 20).b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(p.At(4, 20).a, 1.0f);
    p.Gradient(Sdf::RoundBox({4, 20}, {4, 20}, 0), Color::White(), Color::Black());
    EXPECT_GT(p.At(4, 1).r, 0.9f);
    EXPECT_LT(p.At(4, 38).r, 0.1f);
    // A glow fades out with distance from the edge.
    ShapePainter g(64, 8);
    g.Glow(Sdf::Circle({4, 4}, 2), Color::Black(), 40);
    EXPECT_GT(g.At(10, 4).a, g.At(30, 4).a);
    EXPECT_GT(g.At(30, 4).a, g.At(60, 4).a);
}

} // namespace
} // namespace Orvane
