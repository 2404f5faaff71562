/*
 * Tests five small interface components by setting up a screen state or a node and measuring the
 * outcome. The screen tests change size, insets or dpi and read anchors, rectangles or the drag
 * threshold; the others read tap counts, mesh vertices and line sizes. Components that get their
 * targets through plain fields are mostly put on an inactive host, filled in and then switched on.
 * Later changes to a gradient's keys or an underlined text are followed by an explicit
 * RefreshGradient() or UpdateLine().
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "platform/physics/Collider.h"
#include "ui/controls/DragThreshold.h"
#include "ui/controls/GradientImage.h"
#include "ui/controls/RayCastFilter.h"
#include "ui/controls/SafeArea.h"
#include "ui/controls/UnderLineText.h"

namespace Orvane::Testing {
namespace {

class ScreenComponentsTest : public ToolkitTest {};

TEST_F(ScreenComponentsTest, SafeAreaKeepsPanelsClearOfTheNotchAndTheRoundedCorners) {
    struct Case {
        const char* name;
        int w, h;
        // Insets are pixels from each edge. Anchors count y upwards, so the top inset lowers max.y
        // and the bottom one raises min.y: in the notch case min.y is 76 / 3040 = 0.025 and max.y
        // is 2888 / 3040 = 0.95.
        float left, top, right, bottom;
        Vector2 min, max;
    } cases[] = {
        {"whole screen", 1080, 1920, 0, 0, 0, 0, {0, 0}, {1, 1}},
        {"notch and home bar", 1440, 3040, 0, 152, 0, 76, {0, 76.0f / 3040}, {1, (3040 - 152.0f) / 3040}},
        {"held sideways", 3040, 1440, 152, 0, 0, 0, {152.0f / 3040, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
        UINode panel = _canvas.Child("Panel", Anchor::Stretch()).Image(Color::Hex(0x202a44));
        // The host stays inactive until the list holds the panel, so the component finds its
        // target when it is first enabled.
        UINode host = _canvas.Child("Host").Active(false);
        auto* safe = host.Add<SafeArea>();
        safe->_rectTransform.push_back(panel.Rect());
        host.Active(true);
        StepFrames(1);
        EXPECT_NEAR(panel.Rect()->AnchorMin().x, c.min.x, 1e-5f);
        EXPECT_NEAR(panel.Rect()->AnchorMin().y, c.min.y, 1e-5f);
        EXPECT_NEAR(panel.Rect()->AnchorMax().x, c.max.x, 1e-5f);
        EXPECT_NEAR(panel.Rect()->AnchorMax().y, c.max.y, 1e-5f);
        // On screen the panel ends below the notch and above the home bar.
        Rect r = panel.Rect()->WorldRect();
        EXPECT_NEAR(r.YMax(), c.h - c.top, 1.0f);
        EXPECT_NEAR(r.YMin(), c.bottom, 1.0f);
        EXPECT_NEAR(r.XMin(), c.left, 1.0f);
        // Each case removes its nodes, so the next screen size meets only its own panel.
        Destroy(panel.Go());
        Destroy(host.Go());
        StepFrames(1);
    }
}

TEST_F(ScreenComponentsTest, SafeAreaFollowsTheScreenWhenItTurns) {
    Screen::SetSize(1440, 3040);
    Screen::SetSafeAreaInsets(0, 152, 0, 0);
    UINode panel = _canvas.Child("Panel", Anchor::Stretch()).Image(Color::Hex(0x202a44));
    auto* safe = panel.Add<SafeArea>();
    // The list is filled after the component was added to an active node, so a frame passes before
    // the anchors are read.
    safe->_rectTransform.push_back(panel.Rect());
    StepFrames(1);
    EXPECT_LT(panel.Rect()->AnchorMax().y, 1);
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    Screen::SetSize(3040, 1440);
    // No frame is stepped: the anchors must be up to date as soon as the setters return.
    EXPECT_FLOAT_EQ(panel.Rect()->AnchorMax().y, 1);
}

TEST_F(ScreenComponentsTest, DragThresholdIsHalfACentimetreOnEveryScreen) {
    struct Case {
        float dpi;
        // Half a centimetre is dpi * 0.5 / 2.54, cut down to whole pixels: 96 dpi gives 18.9 and
        // so 18, 160 dpi gives 31.5 and so 31.
        int px;
    } cases[] = {{160, 31}, {96, 18}, {480, 94}, {560, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        Screen::SetDpi(c.dpi);
        GameObject* g = GameObject::Create("Threshold");
        g->AddComponent<DragThreshold>();
        EXPECT_EQ(_events->PixelDragThreshold(), c.px);
        Destroy(g);
    }
}

TEST_F(ScreenComponentsTest, HitFilterIgnoresTapsOutsideTheColliderBox) {
    UINode n = _canvas.Child("Chest", Anchor::Center(600, 600)).Image(Color::Hex(0x884422));
    int taps = 0;
    n.OnClick([&] { ++taps; });
    auto* box = n.Add<BoxCollider2D>();
    // The picture reaches 300 to either side of its centre, so the tap points at 0, 150 and 250
    // all lie on it, but only the one at 150 lies in the box.
    box->Offset({150, 0});
    box->Size({100, 200}); // x 100..200 from the centre
    n.Add<RayCastFilter>();
    StepFrames(1);
    Vector2 c = n.Rect()->WorldRect().Center();
    Tap(c); // inside the rectangle, left of the box
    EXPECT_EQ(taps, 0);
    Tap(c + Vector2{150, 0});
    EXPECT_EQ(taps, 1);
    Tap(c + Vector2{250, 0}); // right of the box, still on the picture
    EXPECT_EQ(taps, 1);
    // Without a collider the whole rectangle takes taps.
    Destroy(box);
    StepFrames(1);
    Tap(c);
    EXPECT_EQ(taps, 2);
}

TEST_F(ScreenComponentsTest, GradientBuildsOneQuadBetweenEachPairOfKeys) {
    struct Case {
        GradientType type;
        std::vector<GradientColorKey> keys;
        // One quad fills each gap between neighbouring keys, so two keys give 1 and three give 2.
        size_t quads;
    } cases[] = {
        {GradientType::Horizontal, {{0, Color::Black()}, {1, Color::White()}}, 1},
        {GradientType::Horizontal, {{0, Color::Red()}, {0.5f, Color::Green()}, {1, Color::Blue()}}, 2},
        {GradientType::Vertical, {{0, Color::Red()}, {0.5f, Color::Green()}, {1, Color::Blue()}}, 2},
    };
    for (const Case& c : cases) {
        UINode n = _canvas.Child("Bar", Anchor::Center(400, 100)).Image(Color::White());
        auto* g = n.Add<GradientImage>();
        g->_gradientType = c.type;
        // Override puts the key colours on the vertices as they are, so they can be compared
        // directly.
        g->_blendMode = GradientBlendMode::Override;
        g->_effectGradient.Keys(c.keys);
        g->RefreshGradient();
        const auto& mesh = n.Get<Image>()->Mesh();
        // A mismatch ends the test here, since front() and back() below need a mesh that is not
        // empty.
        ASSERT_EQ(mesh.size(), c.quads);
        // The strip covers the rectangle and starts and ends on the first and last key's colour.
        Rect r = n.Rect()->GetRect();
        const UIVertex& first = mesh.front().v[0];
        // Vertex 2 lies diagonally opposite vertex 0, so in the last quad it is the far corner of
        // the strip for both directions.
        const UIVertex& last = mesh.back().v[2];
        EXPECT_NEAR(first.position.x, r.XMin(), 1e-3f);
        EXPECT_NEAR(last.position.x, r.XMax(), 1e-3f);
        EXPECT_NEAR(last.position.y, r.YMax(), 1e-3f);
        EXPECT_EQ(first.color, Color32::From(c.keys.front().color));
        EXPECT_EQ(last.color, Color32::From(c.keys.back().color));
        Destroy(n.Go());
    }
}

TEST_F(ScreenComponentsTest, GradientMultipliesByDefaultAndOneKeyKeepsThePicture) {
    UINode n = _canvas.Child("Bar", Anchor::Center(400, 100)).Image(Color(1, 0.5f, 1, 1));
    auto* g = n.Add<GradientImage>();
    const auto& mesh = n.Get<Image>()->Mesh();
    ASSERT_EQ(mesh.size(), 1u);
    // Black to white times the image's colour: dark on the left, the image's own colour on the right.
    EXPECT_EQ(mesh[0].v[0].color, Color32::From(Color::Black()));
    EXPECT_EQ(mesh[0].v[2].color, Color32::From(Color(1, 0.5f, 1, 1)));
    g->_effectGradient.Keys({{0, Color::Red()}});
    g->RefreshGradient();
    ASSERT_EQ(n.Get<Image>()->Mesh().size(), 1u);
    // Red times the image's (1, 0.5, 1) is (1, 0, 0): a single key tints the one quad evenly
    // instead of removing it.
    EXPECT_EQ(n.Get<Image>()->Mesh()[0].v[1].color, Color32::From(Color(1, 0, 0, 1)));
    // Switched off, the picture is plain again.
    g->Enabled(false);
    EXPECT_EQ(n.Get<Image>()->Mesh()[0].v[0].color, Color32::From(Color(1, 0.5f, 1, 1)));
}

TEST_F(ScreenComponentsTest, UnderlineTakesTheWidthOfItsTextPlusTheMargin) {
    UINode label = _canvas.Child("Link", Anchor::Center(900, 80)).Label("Terms of service", 40);
    UINode line = label.Child("Line", Anchor::Bottom(10, 10)).Image(Color::White());
    UINode host = _canvas.Child("Host").Active(false);
    auto* u = host.Add<UnderLineText>();
    u->_text = label.Get<Text>();
    u->_rt = line.Rect();
    u->_widthOffset = 12;
    u->_heightOffset = 4;
    host.Active(true);
    StepFrames(1);
    float w = label.Get<Text>()->PreferredWidth();
    // Guards the next check, which a text measured at zero width would pass as well.
    EXPECT_GT(w, 100);
    EXPECT_NEAR(line.Rect()->Size().x, w + 12, 0.01f);
    EXPECT_NEAR(line.Rect()->Size().y, 4, 0.01f);
    // A longer text after a language change: the line follows when asked.
    label.Get<Text>()->TextValue("Terms of service and privacy policy");
    u->UpdateLine();
    EXPECT_NEAR(line.Rect()->Size().x, label.Get<Text>()->PreferredWidth() + 12, 0.01f);
    // Shows that the width really grew, so the check above did not just compare the old values
    // again.
    EXPECT_GT(line.Rect()->Size().x, w + 100);
}

} // namespace
} // namespace Orvane::Testing
