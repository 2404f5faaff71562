// The offscreen picture: ground, a crowd of 100 instanced figures (one outlined), a line per script.
#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/engine/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextShaper.h"

namespace Orvane::Testing {
namespace {

// One row of on-screen text together with the font and language it is shaped with. The text is
// also printed when its box has too few bright pixels.
struct ScriptLine {
    const char* text;
    const char* font;
    const char* lang;
};
// The index of a row decides its box in TextBox, so the order here is the order on screen from the
// top down. Three rows contain 直 and use the same font, so the language tag is what tells their
// forms apart.
const ScriptLine kLines[] = {
    {"ภาษาไทย น้ำ ที่", "Font/NotoSerifThai-Bold", "th"},
    {"안녕하세요 게임", "Font/NotoSans-Bold", "ko"},
    {"こんにちは ゲーム 直", "Font/NotoSans-Bold", "ja"},
    {"你好 游戏 开始 直", "Font/NotoSans-Bold", "zh-Hans"},
    {"你好 遊戲 開始 直", "Font/NotoSans-Bold", "zh-Hant"},
    {"Tiếng Việt có dấu", "Font/NotoSans-Bold", "vi"},
    {"Съешь же ещё", "Font/NotoSans-Bold", "ru"},
};
constexpr int kLineCount = sizeof(kLines) / sizeof(kLines[0]);
// Shared by the camera background and IsClear, so the expected pixel follows whenever the colour
// is changed.
const Color kClear(0.2f, 0.3f, 0.5f, 1);

class RenderSceneTest : public RenderTest {
protected:
    // A plain stand-in figure of generic shapes (torso, head, legs, arms), feet at y = 0.
    static std::shared_ptr<Mesh> Pawn() {
        auto at = [](Vector3 t) { return Matrix4x4::TRS(t, Quaternion::Identity(), Vector3::One()); };
        const Color32 head{255, 224, 189, 255};
        // Merging the parts gives one mesh per figure, which the expected draw counts depend on.
        // The legs are 0.7 high and centred at 0.35, so they reach down to 0. The head ends at
        // 1.62 + 0.24 = 1.86, just under the 1.9 that OutlinedBounds assumes, so a taller figure
        // needs that box changed too.
        return Mesh::Merge({{Mesh::Cylinder(0.28f, 0.75f, 10), at({0, 1.05f, 0})},
                            {Mesh::Sphere(0.24f, 6, 10, head), at({0, 1.62f, 0})},
                            {Mesh::Cylinder(0.1f, 0.7f, 6), at({-0.13f, 0.35f, 0})},
                            {Mesh::Cylinder(0.1f, 0.7f, 6), at({0.13f, 0.35f, 0})},
                            {Mesh::Cylinder(0.08f, 0.6f, 6), at({-0.38f, 1.08f, 0})},
                            {Mesh::Cylinder(0.08f, 0.6f, 6), at({0.38f, 1.08f, 0})}},
                           "Pawn");
    }
    // Coordinates grow upwards from the bottom of the 480 pixel high picture. Row 0 starts at 480
    // - 8 - 26 = 446 and ends at 470, and row 6 starts at 290. A width of 254 leaves 8 pixels on
    // both sides of the 270 wide picture.
    Rect TextBox(int i) const { return Rect(8, 480 - 8 - 26 * (i + 1), 254, 24); }

    // Has to run before a frame is stepped and before OutlinedBounds, because it sets cam and
    // outlined. The text is not shaped here but later, when the painter runs, so missing means
    // nothing until then.
    void BuildScene() {
        cam = MakeCamera({0, 11, -9}, {0, 0, 5});
        cam->BackgroundColor(kClear);
        auto groundMat = Material::Create("Ground", Color(0.3f, 0.7f, 0.3f));
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshRenderer>(Mesh::Plane(12, 12), groundMat);
        // The rows stand at z = 0 to 9, so their middle is 4.5. The 12 by 12 plane then reaches
        // 1.5 past the outermost figures on every side.
        ground->GetTransform()->Position({0, 0, 4.5f});
        // All figures share this mesh and one material, which lets the crowd be drawn as instances
        // in one call.
        auto figure = Pawn();
        auto figureMat = Material::Create("Runner", Color(0.25f, 0.45f, 0.95f));
        for (int i = 0; i < 100; ++i) {
            GameObject* go = GameObject::Create("Runner");
            // Ten columns by ten rows, one unit apart: i = 37 gives x = 7 - 4.5 = 2.5 and z = 3.
            go->GetTransform()->Position({(i % 10) - 4.5f, 0, static_cast<float>(i / 10)});
            auto* r = go->AddComponent<MeshRenderer>(figure, figureMat);
            if (i == 5) {  // front row, in the middle
                r->OutlineEnabled(true);
                r->OutlineSlot(1);
                outlined = go;
            }
        }
        R().Pass2D().AddPainter([this](Renderer2D& r) {
            for (int i = 0; i < kLineCount; ++i) {
                TextStyle st;
                st.font = kLines[i].font;
                st.language = kLines[i].lang;
                st.pixelSize = 18;
                Rect box = TextBox(i);
                st.boxWidth = box.width;
                st.boxHeight = box.height;
                st.vAlign = VerticalAlign::Middle;
                TextLayout l = TextShaper::Shape(kLines[i].text, st);
                // Kept once set, so a later row with all its glyphs cannot hide an earlier
                // failure.
                missing = missing || l.missingGlyphs;
                for (const GlyphQuad& g : l.glyphs) {
                    // Glyph rectangles come back relative to the text box, so the corner of the
                    // box is added to place them on the screen.
                    Rect at(g.rect.x + box.x, g.rect.y + box.y, g.rect.width, g.rect.height);
                    // White is what IsText looks for, so another text colour would make the pixel
                    // count fail.
                    r.Submit(Quad2D::FromRect(at, g.uv, Color32{255, 255, 255, 255}), State2D{g.texture, false, {}, 0});
                }
            }
        });
    }

    // Screen bounds of the outlined figure, from its corners.
    Rect OutlinedBounds() {
        // The limits start inside out, so the first projected corner replaces all four.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        Vector3 p = outlined->GetTransform()->Position();
        for (float dx : {-0.5f, 0.5f})
            for (float dy : {0.0f, 1.9f})
                for (float dz : {-0.35f, 0.35f}) {
                    Vector3 s = cam->WorldToScreenPoint(p + Vector3(dx, dy, dz), R().Width(), R().Height());
                    x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
                }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }

    Camera* cam = nullptr;
    GameObject* outlined = nullptr;
    bool missing = false;
};

// Accepts strong red alone. White text fails on green and blue, and the blue figures and green
// ground fail on red.
bool IsOutline(const uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; }
bool IsText(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
// One step of difference per channel is allowed for rounding between the float colour and its
// bytes.
bool IsClear(const uint8_t* p) {
    Color32 c = Color32::From(kClear);
    return std::abs(p[0] - c.r) <= 1 && std::abs(p[1] - c.g) <= 1 && std::abs(p[2] - c.b) <= 1;
}
// The right and top edges are excluded, so a pixel on the border of two touching boxes belongs to
// one of them.
bool Inside(const Rect& r, int x, int y) { return x >= r.x && x < r.XMax() && y >= r.y && y < r.YMax(); }

TEST_F(RenderSceneTest, CrowdOutlineAndEveryScriptLandWhereTheyShould) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    BuildScene();
    StepFrames(1);
    ASSERT_FALSE(missing) << "a script had characters without a face";

    // The crowd is one draw plus one outline draw; the ground one more.
    EXPECT_EQ(R().LastFrame().drawCalls3D, 3);
    // 100 figures and the ground make 101; the outline draw adds a call but no instance.
    EXPECT_EQ(R().LastFrame().instances, 101);

    Pixels px = Read();
    ASSERT_EQ(px.w, 270);
    ASSERT_EQ(px.h, 480);
    if (const char* out = std::getenv("EMBERTIDE_TEST_OUTPUT")) R().Screenshot(std::string(out) + "/render_scene.png");

    // The outline colour only around the outlined figure.
    Rect around = OutlinedBounds();
    // The outline lies around the body, so the projected box is widened by 6 pixels on each side,
    // which adds 12 to its width and height.
    Rect allowed(around.x - 6, around.y - 6, around.width + 12, around.height + 12);
    int outlineInside = 0, outlineOutside = 0;
    for (int y = 0; y < px.h; ++y)
        for (int x = 0; x < px.w; ++x)
            if (IsOutline(px.At(x, y))) (Inside(allowed, x, y) ? outlineInside : outlineOutside)++;
    // A minimum is needed as well, since a picture without any outline would pass the check for
    // stray pixels.
    EXPECT_GT(outlineInside, 30);
    EXPECT_EQ(outlineOutside, 0);

    // Text pixels inside each line's box.
    for (int i = 0; i < kLineCount; ++i) {
        Rect box = TextBox(i);
        int text = 0;
        for (int y = static_cast<int>(box.y); y < box.YMax(); ++y)
            for (int x = static_cast<int>(box.x); x < box.XMax(); ++x)
                if (IsText(px.At(x, y))) ++text;
        EXPECT_GT(text, 40) << "line " << i << ": " << kLines[i].text;
    }

    // Above the text and the ground, the clear colour is all there is.
    int notClear = 0;
    // Rows 479 and 476 are above the highest text box, which ends at 470, and row 2 is near the
    // bottom edge.
    for (int x = 0; x < px.w; ++x)
        for (int y : {px.h - 1, px.h - 4, 2})
            if (!IsClear(px.At(x, y))) ++notClear;
    EXPECT_EQ(notClear, 0);
}

// The frame counters must not depend on a backend that makes pixels, so the 3D numbers equal those
// of the offscreen test. The 2D count has just a lower bound, because it varies with the textures
// the glyphs are on.
TEST_F(RenderSceneTest, NullBackendCountsTheSameDrawsWithoutPixels) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    BuildScene();
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().drawCalls3D, 3);
    EXPECT_EQ(R().LastFrame().instances, 101);
    EXPECT_GE(R().LastFrame().drawCalls2D, 1);
    int w, h;
    EXPECT_TRUE(R().ReadPixels(w, h).empty());
    Log::StartCapture();
    EXPECT_FALSE(R().Screenshot(DataDir() + "/x.png"));
    EXPECT_TRUE(Log::CapturedContains("headless"));
}

} // namespace
} // namespace Orvane::Testing
