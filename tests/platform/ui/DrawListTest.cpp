// What the canvas hands the renderer: order, batching, clipping, alpha and image meshes.
#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/SortingLayer.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIDemoScreen.h"
#include "UITestSupport.h"

namespace Orvane::Testing {
namespace {

// Builds small canvases through UIBuilder, asks the UI system for the draw list and checks the
// quads and commands it holds. The list has two levels: quads hold the corners, colours and
// texture coordinates, and each command names a run of them by firstQuad and quadCount together
// with a texture and clip. A build comes straight after the scene is set up or changed, without a
// frame step between, so it must pick up the change itself. Build hands out a reference, and the
// tests finish reading one list before they ask for the next. Positions are in screen units with
// the origin at the bottom-left.
class DrawListTest : public UITest {
protected:
    const UIDrawList& Build() { return _ui->BuildDrawList(); }
    // Screen-space bounds of quad i.
    static Rect QuadRect(const UIDrawList& l, size_t i) {
        // Corner 0 is taken as the bottom-left and corner 2 as the one diagonally opposite, so the
        // result only describes an upright rectangle. Use QuadArea for quads cut at an angle.
        const UIQuad& q = l.quads[i];
        return {q.v[0].position.x, q.v[0].position.y, q.v[2].position.x - q.v[0].position.x,
                q.v[2].position.y - q.v[0].position.y};
    }
    static float QuadArea(const UIQuad& q) {
        // Shoelace over the four corners (degenerate corners are fine).
        float a = 0;
        // The modulo joins the last corner back to the first, and fabs below makes the winding
        // direction irrelevant. For a 200 by 100 box the terms add up to 40000, which halves to
        // 20000. Two corners at the same point add a zero term, so a triangle stored as a quad
        // still gives its true area.
        for (int i = 0; i < 4; ++i) {
            const Vector2 &p = q.v[i].position, &n = q.v[(i + 1) % 4].position;
            a += p.x * n.y - n.x * p.y;
        }
        return std::fabs(a) * 0.5f;
    }
    // Raw() is given only the id, so the fixture holds the texture itself for the whole test.
    std::shared_ptr<Texture> _other = Texture::Create(4, 4);
};

TEST_F(DrawListTest, ElementsSharingOneTextureAreOneDraw) {
    auto atlas = UIDemoScreen::DemoAtlas();
    UINode canvas = UIBuilder::Canvas("C");
    // Ten columns of 20-unit boxes at a pitch of 30, so nothing touches: i = 37 lands at (210,
    // 90). The sprites alternate to show that the shared texture, not the sprite, decides what can
    // be merged.
    for (int i = 0; i < 50; ++i)
        canvas.Child("I", Anchor::BottomLeft(20, 20, (i % 10) * 30.0f, (i / 10) * 30.0f))
            .Image(atlas->GetSprite(i % 2 ? "white" : "circle"));
    const UIDrawList& l = Build();
    ASSERT_EQ(l.commands.size(), 1u);
    EXPECT_EQ(l.commands[0].quadCount, 50u);
    EXPECT_EQ(l.commands[0].texture, atlas->GetTexture()->Id());
}

TEST_F(DrawListTest, NonOverlappingElementsOnTwoTexturesBatchIntoTwoDraws) {
    auto atlas = UIDemoScreen::DemoAtlas();
    UINode canvas = UIBuilder::Canvas("C");
    // Rows of (atlas image, other-texture image) side by side, like list rows with an icon.
    for (int i = 0; i < 10; ++i) {
        // A spans x 0 to 100 and B 200 to 300, and rows 40 high repeat every 50, so no two
        // elements overlap. Drawn strictly in creation order the textures would alternate and cost
        // 20 draws; regrouping into two is allowed only because no pixel is covered twice.
        canvas.Child("A", Anchor::BottomLeft(100, 40, 0, i * 50.0f)).Image(atlas->GetSprite("white"));
        canvas.Child("B", Anchor::BottomLeft(100, 40, 200, i * 50.0f)).Raw(_other->Id());
    }
    EXPECT_EQ(Build().commands.size(), 2u);
}

TEST_F(DrawListTest, OverlappingElementsKeepTheirOrderAcrossTextures) {
    auto atlas = UIDemoScreen::DemoAtlas();
    UINode canvas = UIBuilder::Canvas("C");
    // Three boxes with one centre. Back and Front share the atlas, but putting Front into Back's
    // command would draw it beneath Mid, so a third command is needed. The colour check at the end
    // confirms that this last command really holds Front.
    canvas.Child("Back", Anchor::Center(300, 300)).Image(atlas->GetSprite("white"), ImageType::Simple, Color::Red());
    canvas.Child("Mid", Anchor::Center(200, 200)).Raw(_other->Id());
    canvas.Child("Front", Anchor::Center(100, 100)).Image(atlas->GetSprite("white"), ImageType::Simple, Color::Blue());
    const UIDrawList& l = Build();
    ASSERT_EQ(l.commands.size(), 3u);
    EXPECT_EQ(l.commands[0].texture, atlas->GetTexture()->Id());
    EXPECT_EQ(l.commands[1].texture, _other->Id());
    EXPECT_EQ(l.quads[l.commands[2].firstQuad].v[0].color, Color32::From(Color::Blue()));
}

TEST_F(DrawListTest, ScrollContentIsClippedToItsViewportAndHiddenRowsAreNotSent) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode view = canvas.Child("View", Anchor::Center(400, 300));
    UINode content = view.ScrollView(false, true);
    // The rows are 100 high with no gap, so rows 0 to 2 cover the viewport and row 3 begins
    // exactly on its edge.
    content.VerticalList(50, 100, 0, [](int, UINode& row) { row.Image(Color::White()); });
    const UIDrawList& l = Build();
    ASSERT_EQ(l.commands.size(), 1u);
    EXPECT_TRUE(l.commands[0].clipped);
    EXPECT_EQ(l.commands[0].clip, view.Rect()->WorldRect());
    // Three rows fill the 300-high viewport exactly; rows touching its edge from outside are dropped.
    EXPECT_EQ(l.commands[0].quadCount, 3u);
}

TEST_F(DrawListTest, CanvasGroupAlphaMultipliesAndZeroAlphaDrawsNothing) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode popup = canvas.Child("Popup", Anchor::Center(200, 200)).Group(0.5f);
    popup.Child("Panel").Image(Color(1, 1, 1, 0.5f));
    const UIDrawList& l = Build();
    ASSERT_EQ(l.quads.size(), 1u);
    // The group's 0.5 times the image's 0.5 gives 0.25. The expected byte goes through the same
    // Color32 conversion, so rounding cannot make the two differ.
    EXPECT_EQ(l.quads[0].v[0].color.a, Color32::From(Color(0, 0, 0, 0.25f)).a);
    popup.Get<CanvasGroup>()->Alpha(0);
    // A fully transparent element must be left out of the list, not sent as an invisible quad.
    EXPECT_TRUE(Build().quads.empty());
}

TEST_F(DrawListTest, SlicedImageKeepsItsCornersAndStretchesTheMiddle) {
    auto atlas = UIDemoScreen::DemoAtlas();
    // The sprite is copied so that setting a border does not alter the one the atlas holds.
    auto panel = std::make_shared<Sprite>(*atlas->GetSprite("panel"));
    panel->border = {16, 16, 16, 16};
    UINode canvas = UIBuilder::Canvas("C");
    UINode n = canvas.Child("P", Anchor::BottomLeft(400, 100)).Image(panel, ImageType::Sliced);
    const UIDrawList& l = Build();
    // The borders cut the image into a 3 by 3 grid, with index 0 at the bottom-left and index 4 in
    // the middle. The centre measures 400 - 32 = 368 by 100 - 32 = 68. Without the centre, eight
    // border quads remain.
    ASSERT_EQ(l.quads.size(), 9u);
    EXPECT_EQ(QuadRect(l, 0), Rect(0, 0, 16, 16));   // bottom-left corner at native size
    EXPECT_EQ(QuadRect(l, 4), Rect(16, 16, 368, 68));  // stretched centre
    n.Get<Image>()->FillCenter(false);
    EXPECT_EQ(Build().quads.size(), 8u);
}

// The origin is a plain int whose meaning depends on the method; for Horizontal, 1 means filling
// from the right. The amount is a fraction from 0 to 1.
struct FillCase {
    FillMethod method;
    int origin;
    float amount;
};

class FillTest : public DrawListTest, public ::testing::WithParamInterface<FillCase> {};

// Whatever the method and origin, the drawn area is the fill amount of the rectangle.
TEST_P(FillTest, DrawnAreaIsTheFillAmount) {
    FillCase c = GetParam();
    UINode canvas = UIBuilder::Canvas("C");
    canvas.Child("F", Anchor::Center(200, 100)).Filled(nullptr, c.method, c.amount, c.origin);
    float area = 0;
    // Areas are summed because a fill may be made of several quads; overlapping pieces would be
    // counted twice and fail the check. An amount of 0.25 must give 5000 of the 20000 square
    // units.
    for (const UIQuad& q : Build().quads) area += QuadArea(q);
    EXPECT_NEAR(area, 200 * 100 * c.amount, 1.0f);
}

// The cases include the full and empty ends, and 0.625 of a full turn, which ends partway through
// a quarter.
INSTANTIATE_TEST_SUITE_P(Methods, FillTest,
                         ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.3f}, FillCase{FillMethod::Horizontal, 1, 0.3f},
                                           FillCase{FillMethod::Vertical, 1, 0.75f},
                                           FillCase{FillMethod::Radial90, 0, 0.5f}, FillCase{FillMethod::Radial180, 2, 0.5f},
                                           FillCase{FillMethod::Radial360, 0, 0.25f}, FillCase{FillMethod::Radial360, 2, 0.625f},
                                           FillCase{FillMethod::Radial360, 3, 1.0f}, FillCase{FillMethod::Radial360, 1, 0.0f}));

TEST_F(DrawListTest, HorizontalFillFromTheRightCutsTheSpriteFromTheRight) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode f = canvas.Child("F", Anchor::BottomLeft(200, 100)).Filled(nullptr, FillMethod::Horizontal, 0.25f, 1);
    const UIDrawList& l = Build();
    // A quarter of 200 is 50, kept at the right edge, so the quad starts at x = 150. Its texture
    // coordinate starts at 0.75 to match: the image is cut off, not squeezed into the smaller box.
    ASSERT_EQ(l.quads.size(), 1u);
    EXPECT_EQ(QuadRect(l, 0), Rect(150, 0, 50, 100));
    EXPECT_FLOAT_EQ(l.quads[0].v[0].uv.x, 0.75f);
    // A tween drives the amount through the plain setter; the mesh follows at the next draw.
    f.Get<Image>()->FillAmount(1);
    EXPECT_EQ(QuadRect(Build(), 0), Rect(0, 0, 200, 100));
}

TEST_F(DrawListTest, CanvasesDrawBySortingLayerThenOrderThenOpening) {
    UINode a = UIBuilder::Canvas("A", 10);
    a.Child("Q").Image(Color::Red());
    UINode b = UIBuilder::Canvas("B", 0);
    // B has a lower order than A and C, yet it must come last because the layer is compared before
    // the order.
    b.Get<Canvas>()->SortingLayerName("Forward");
    b.Child("Q").Image(Color::Green());
    UINode c = UIBuilder::Canvas("C", 10);  // same layer and order as A, opened later
    c.Child("Q").Image(Color::Blue());
    UINode d = UIBuilder::Canvas("D", -5);
    d.Child("Q").Image(Color::White());
    const UIDrawList& l = Build();
    ASSERT_EQ(l.quads.size(), 4u);
    EXPECT_EQ(l.quads[0].v[0].color, Color32::From(Color::White()));
    EXPECT_EQ(l.quads[1].v[0].color, Color32::From(Color::Red()));
    EXPECT_EQ(l.quads[2].v[0].color, Color32::From(Color::Blue()));
    EXPECT_EQ(l.quads[3].v[0].color, Color32::From(Color::Green()));
    // Re-opening A lifts it above C.
    a.Go()->SetActive(false);
    // Layer and order are still equal, so only the time of opening changes and only the two middle
    // quads swap.
    a.Go()->SetActive(true);
    const UIDrawList& l2 = Build();
    EXPECT_EQ(l2.quads[1].v[0].color, Color32::From(Color::Blue()));
    EXPECT_EQ(l2.quads[2].v[0].color, Color32::From(Color::Red()));
}

TEST_F(DrawListTest, NestedCanvasWithItsOwnOrderLeavesItsParentsPlace) {
    UINode root = UIBuilder::Canvas("Root", 0);
    // Popup comes before Later in the hierarchy, but its own order of 50 puts it after Later (0)
    // and even after the separate canvas Other (20).
    UINode popup = root.Child("Popup").SortingOrder(50);
    popup.Child("Q").Image(Color::Red());
    root.Child("Later").Image(Color::Blue());
    UIBuilder::Canvas("Other", 20).Child("Q").Image(Color::Green());
    const UIDrawList& l = Build();
    ASSERT_EQ(l.quads.size(), 3u);
    EXPECT_EQ(l.quads[0].v[0].color, Color32::From(Color::Blue()));
    EXPECT_EQ(l.quads[1].v[0].color, Color32::From(Color::Green()));
    EXPECT_EQ(l.quads[2].v[0].color, Color32::From(Color::Red()));
}

TEST_F(DrawListTest, SortingLayerTableHasDefaultBelowForward) {
    EXPECT_EQ(SortingLayer::NameToID("Default"), 0);
    // Layers are compared by value here, not by id; the id only identifies a layer.
    EXPECT_LT(SortingLayer::GetLayerValueFromName("Default"), SortingLayer::GetLayerValueFromName("Forward"));
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID("Forward")), "Forward");
    // An unknown name sorts as Default.
    EXPECT_EQ(SortingLayer::NameToID("NoSuchLayer"), 0);
}

TEST_F(DrawListTest, InterfaceObjectsAreOnTheInterfaceLayer) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode n = canvas.Child("N").Image(Color::White());
    EXPECT_EQ(canvas.Go()->Layer(), 5);
    EXPECT_EQ(n.Go()->Layer(), 5);
}

TEST_F(DrawListTest, SubmittedToThe2DPassAsOneDrawPerCommand) {
    UIDemoScreen::DemoAtlas();
    auto demo = UIDemoScreen::Build();
    Renderer2D pass;
    pass.BeginPass(1080, 1920);
    const UIDrawList& l = Build();
    // Submit has to come between BeginPass and BuildBatches. Equal counts mean the pass neither
    // splits a command nor merges two of them.
    UISystem::Submit(l, pass);
    pass.BuildBatches();
    EXPECT_EQ(pass.Batches().size(), l.commands.size());
    EXPECT_LE(l.commands.size(), 10u);
    pass.EndPass();
}

} // namespace
} // namespace Orvane::Testing

namespace Orvane::Testing {
namespace {

TEST_F(DrawListTest, CameraCanvasDrawsBeforeOverlaysWhateverItsOrder) {
    UINode overlay = UIBuilder::Canvas("Overlay", -10);
    overlay.Child("Q").Image(Color::Red());
    UINode cam = UIBuilder::Canvas("Camera", 100);
    // By order alone the overlay at -10 would draw before this canvas at 100; the render mode has
    // to be compared first.
    cam.Get<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
    cam.Child("Q").Image(Color::Blue());
    const UIDrawList& l = Build();
    ASSERT_EQ(l.commands.size(), 2u);
    EXPECT_TRUE(l.commands[0].cameraSpace);
    EXPECT_FALSE(l.commands[1].cameraSpace);
    EXPECT_EQ(l.quads[0].v[0].color, Color32::From(Color::Blue()));
}

TEST_F(DrawListTest, DestroyedObjectsDisappearInTheSameFrame) {
    UINode canvas = UIBuilder::Canvas("C");
    UINode a = canvas.Child("A", Anchor::BottomLeft(10, 10)).Image(Color::White());
    EXPECT_EQ(Build().quads.size(), 1u);
    Destroy(a.Go());
    // No frame runs between Destroy and this build, so the list itself must leave the object out.
    EXPECT_TRUE(Build().quads.empty());
}

} // namespace
} // namespace Orvane::Testing

namespace Orvane::Testing {
namespace {

TEST_F(DrawListTest, RemovingARectangleBeforeItsImageIsSafe) {
    UINode canvas = UIBuilder::Canvas("C");
    GameObject* go = GameObject::Create("Loose", canvas.GetTransform());
    go->AddComponent<Image>();  // adds the rectangle it needs, after itself
    ASSERT_NE(go->GetComponent<RectTransform>(), nullptr);
    // This leaves the image on an object that no longer has a rectangle, and the next build must
    // cope with that by drawing nothing for it.
    DestroyImmediate(go->GetComponent<RectTransform>());
    EXPECT_TRUE(Build().quads.empty());
    // Removes the rest of the object, then runs a frame to show that nothing still refers to the
    // image.
    DestroyImmediate(go);
    StepFrames(1);
}

} // namespace
} // namespace Orvane::Testing
