#include <gtest/gtest.h>

#include "ui/ShapePainter.h"

namespace Orvane {
namespace {

// Each shape's coverage at a few pixels: well inside, well outside, and on the edge (half covered).
TEST(ShapePainter, ShapesCoverInsideNotOutsideAndHalfOnTheEdge) {
    struct Case {
        const char* name;
        Sdf shape;
        Vector2 inside, outside, edge;
    };
    const Case cases[] = {
        {"circle", Sdf::Circle({32, 32}, 10), {32, 32}, {32, 50}, {42, 32}},
        {"ellipse", Sdf::Ellipse({32, 32}, {20, 8}), {48, 32}, {32, 44}, {52, 32}},
        {"round box", Sdf::RoundBox({32, 32}, {20, 10}, 6), {14, 32}, {14, 24}, {32, 22}},
        {"segment", Sdf::Segment({10, 32}, {54, 32}, 3), {32, 32}, {32, 40}, {32, 35}},
        {"triangle", Sdf::Triangle({10, 50}, {54, 50}, {32, 10}), {32, 40}, {14, 14}, {32, 50}},
        {"box minus circle", Sdf::RoundBox({32, 32}, {20, 20}, 0).Minus(Sdf::Circle({32, 32}, 8)), {16, 16}, {32, 32}, {40, 32}},
    };
    for (const Case& c : cases) {
        ShapePainter p(64, 64);
        p.Paint(c.shape, Color::White());
        auto alpha = [&](Vector2 at) { return p.At(static_cast<int>(at.x - 0.5f), static_cast<int>(at.y - 0.5f)).a; };
        EXPECT_FLOAT_EQ(alpha(c.inside), 1.0f) << c.name;
        EXPECT_FLOAT_EQ(alpha(c.outside), 0.0f) << c.name;
        EXPECT_NEAR(alpha(c.edge), 0.5f, 0.2f) << c.name;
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
