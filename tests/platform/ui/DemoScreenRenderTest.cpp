// The demo screen drawn offscreen (EGL) at a small and a tall phone resolution: the layout scales
// with the canvas and the pixels land where the layout says. Writes ui_demo_<w>x<h>.png into the
// working directory (or $EMBERTIDE_UI_SHOT_DIR) for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UIDemoScreen.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

struct Size {
    int w, h;
};

class DemoScreenRenderTest : public UITest, public ::testing::WithParamInterface<Size> {
protected:
    void TearDown() override {
        if (_render) E().RemoveSubsystem(_render.get());
        _render.reset();
        UITest::TearDown();
    }
    bool Start(int w, int h) {
        RenderConfig c;
        c.kind = RenderBackendKind::Offscreen;
        c.width = w;
        c.height = h;
        try {
            _render = RenderSystem::Create(c);
        } catch (const RenderError& e) {
            _skip = e.what();
            return false;
        }
        if (_render->Kind() != RenderBackendKind::Offscreen) {
            _skip = "EGL surfaceless offscreen rendering is not available on this machine";
            return false;
        }
        E().AddSubsystem(_render.get());
        return true;
    }
    // RGBA at (x, y) from the bottom-left.
    const uint8_t* At(int x, int y) const { return &_px[(static_cast<size_t>(_h - 1 - y) * _w + x) * 4]; }
    static void ExpectColor(const uint8_t* p, Color c, int tol = 12) {
        Color32 e = Color32::From(c);
        EXPECT_NEAR(p[0], e.r, tol);
        EXPECT_NEAR(p[1], e.g, tol);
        EXPECT_NEAR(p[2], e.b, tol);
    }
    std::unique_ptr<RenderSystem> _render;
    std::string _skip;
    std::vector<uint8_t> _px;
    int _w = 0, _h = 0;
};

TEST_P(DemoScreenRenderTest, LayoutScalesWithTheCanvasAndDrawsWhereItSays) {
    Size s = GetParam();
    if (!Start(s.w, s.h)) GTEST_SKIP() << _skip;
    ASSERT_EQ(Screen::Width(), s.w);
    auto demo = UIDemoScreen::Build();
    StepFrames(2);

    float scale = s.w / 1080.0f;
    EXPECT_NEAR(demo->canvas.Get<Canvas>()->ScaleFactor(), scale, 1e-5f);
    Rect button = demo->playButton->GetGameObject()->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(button.width, 600 * scale, 0.01f);
    EXPECT_NEAR(button.height, 160 * scale, 0.01f);
    EXPECT_NEAR(button.Center().x, s.w * 0.5f, 0.01f);
    EXPECT_NEAR(button.YMax(), s.h - 200 * scale, 0.01f);
    EXPECT_LE(_render->LastFrame().drawCalls2D, 10);

    _px = _render->ReadPixels(_w, _h);
    ASSERT_EQ(_w, s.w);
    ASSERT_EQ(_h, s.h);
    // Inside the button, left of its label: the button colour.
    ExpectColor(At(static_cast<int>(button.x + button.width * 0.12f), static_cast<int>(button.Center().y)),
                Color::Hex(0x3da35d));
    // Just outside it: the screen background.
    ExpectColor(At(static_cast<int>(button.x - 8 * scale), static_cast<int>(button.Center().y)), Color::Hex(0x1b2238));
    // The first row of the list, left of its label.
    Rect row = demo->rowButtons[0]->GetGameObject()->GetComponent<RectTransform>()->WorldRect();
    Rect view = demo->list->Viewport()->WorldRect();
    ExpectColor(At(static_cast<int>(view.x + 12 * scale), static_cast<int>(row.Center().y)), Color::Hex(0x2b3658));
    ExpectColor(At(static_cast<int>(row.x + 10 * scale), static_cast<int>(row.Center().y)), Color::Hex(0x4a78d0));

    const char* dir = std::getenv("EMBERTIDE_UI_SHOT_DIR");
    std::string path = std::string(dir ? dir : ".") + "/ui_demo_" + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png";
    EXPECT_TRUE(_render->Screenshot(path)) << path;
}

INSTANTIATE_TEST_SUITE_P(Phones, DemoScreenRenderTest, ::testing::Values(Size{540, 960}, Size{1440, 3040}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

} // namespace
} // namespace Orvane::Testing
