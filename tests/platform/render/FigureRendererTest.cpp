// Figures drawn as one instance of all their parts: the same picture as their parts drawn one by one,
// in one draw per figure kind and one for the outlines, culled as a whole.
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "RenderFixture.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace Orvane::Testing {
namespace {

// Renders the same scene twice, first as separate MeshRenderers and then with a FigureRenderer on
// each root, and compares either the pixels or the frame's statistics. Building and adopting are
// separate helpers, so a test can take its reference by parts before the figure takes over.
// Picture comparisons need the Offscreen backend, while counts of draws, instances and triangles
// run on Null. A change to a part shows in pixels and statistics only after StepFrames, so the
// tests change, step, then read. The last test skips pixels and compares the pose floats directly
// with the parts' transforms, tints and outlines.
class FigureRendererTest : public RenderTest {
protected:
    // A root with a body, an arm (turned, scaled, child of the body), a hidden hat and a tinted
    // head; the head outlined in slot 1.
    struct Figure {
        GameObject* root;
        MeshRenderer *body, *arm, *hat, *head;
    };
    Figure MakeFigure(Vector3 at, float turn) {
        // Static, so every figure shares one material and four meshes. The batch counts rest on
        // this: twenty figures drawn by parts are still one draw per mesh, not twenty.
        static auto mat = Material::Create("Figure", Color::White());
        static auto bodyMesh = Mesh::Box({1, 1.4f, 0.6f}, {200, 60, 60, 255});
        static auto armMesh = Mesh::Box({0.3f, 1, 0.3f}, {60, 200, 60, 255});
        static auto hatMesh = Mesh::Cylinder(0.5f, 0.4f, 8, {20, 20, 20, 255});
        static auto headMesh = Mesh::Sphere(0.4f, 6, 8, {255, 255, 255, 255});
        Figure f;
        f.root = GameObject::Create("Figure");
        f.root->GetTransform()->Position(at);
        f.root->GetTransform()->EulerAngles({0, turn, 0});
        auto part = [&](const char* name, Transform* parent, const std::shared_ptr<Mesh>& mesh, Vector3 pos) {
            GameObject* go = GameObject::Create(name, parent);
            go->GetTransform()->LocalPosition(pos);
            return go->AddComponent<MeshRenderer>(mesh, mat);
        };
        f.body = part("Body", f.root->GetTransform(), bodyMesh, {0, 0.7f, 0});
        // Positions are relative to the parent: the arm sits at (0.7, 0.7 + 0.1, 0) = (0.7, 0.8,
        // 0) in the root's space, and moves, turns and scales with the body.
        f.arm = part("Arm", f.body->GetTransform(), armMesh, {0.7f, 0.1f, 0});
        f.arm->GetTransform()->LocalEulerAngles({0, 0, 35});
        f.arm->GetTransform()->LocalScale({1, 1.3f, 1});
        f.head = part("Head", f.body->GetTransform(), headMesh, {0, 1.1f, 0});
        f.head->Tint(Color(0.3f, 0.5f, 1, 1));
        f.head->OutlineEnabled(true);
        f.head->OutlineSlot(1);
        f.hat = part("Hat", f.head->GetTransform(), hatMesh, {0, 0.4f, 0});
        // Hidden only after its renderer is added, so the hat already belongs to the hierarchy
        // when the figure is adopted and a test can show it later without adopting again.
        f.hat->GetGameObject()->SetActive(false);
        return f;
    }
    // Expects the parts to be in place already. The bounds are given by hand around a point 1
    // above the root; the head's centre, at 0.7 + 1.1 = 1.8, lies well inside the 1.5 reach.
    FigureRenderer* Adopt(const Figure& f) {
        auto* r = f.root->AddComponent<FigureRenderer>();
        r->Bounds({0, 1, 0}, 1.5f);
        r->Adopt();
        return r;
    }
    // A figure wearing one of three heads: each head a tinted skull (one mesh for all three) and, for
    // the last two, a hat of its own; the second head is worn. Far meshes when `far`: coarser boxes.
    struct Heads {
        GameObject* root;
        Transform* holder;
        GameObject* head[3];
        MeshRenderer* skull[3];
    };
    Heads MakeHeads(Vector3 at, bool far = false) {
        static auto mat = Material::Create("Figure", Color::White());
        static auto bodyMesh = Mesh::Box({1, 1.4f, 0.6f}, {200, 60, 60, 255});
        static auto skullMesh = Mesh::Sphere(0.4f, 6, 8);
        static auto farSkull = Mesh::Sphere(0.4f, 3, 5);
        // Only heads 1 and 2 have a hat, so head i wears hats[i - 1] and head 0 goes bare.
        static auto hats = std::vector<std::shared_ptr<Mesh>>{Mesh::Cylinder(0.5f, 0.2f, 12, {20, 20, 20, 255}),
                                                              Mesh::Box({0.6f, 0.3f, 0.6f}, {240, 200, 40, 255})};
        Heads h;
        h.root = GameObject::Create("Figure");
        h.root->GetTransform()->Position(at);
        GameObject* body = GameObject::Create("Body", h.root->GetTransform());
        body->GetTransform()->LocalPosition({0, 0.7f, 0});
        body->AddComponent<MeshRenderer>(bodyMesh, mat);
        GameObject* holder = GameObject::Create("Neck", body->GetTransform());
        holder->GetTransform()->LocalPosition({0, 1.1f, 0});
        h.holder = holder->GetTransform();
        // Three clearly different tints on one skull mesh, so drawing the wrong head or the wrong
        // tint changes the picture.
        const Color tints[3] = {Color(1, 0.8f, 0.6f, 1), Color(0.5f, 0.3f, 0.2f, 1), Color(0.3f, 0.5f, 1, 1)};
        for (int i = 0; i < 3; ++i) {
            h.head[i] = GameObject::Create("Head" + std::to_string(i), h.holder);
            h.skull[i] = h.head[i]->AddComponent<MeshRenderer>(skullMesh, mat);
            h.skull[i]->Tint(tints[i]);
            // Only the skulls get a coarser mesh; body and hats have none. The near and far
            // triangle counts of a figure therefore differ by exactly one skull's worth.
            if (far) h.skull[i]->FarMesh(farSkull);
            if (i > 0) {
                GameObject* hat = GameObject::Create("Hat", h.head[i]->GetTransform());
                hat->GetTransform()->LocalPosition({0, 0.45f, 0});
                hat->AddComponent<MeshRenderer>(hats[i - 1], mat);
            }
            h.head[i]->SetActive(i == 1);
        }
        return h;
    }
    FigureRenderer* AdoptHeads(const Heads& h) {
        auto* r = h.root->AddComponent<FigureRenderer>();
        r->Bounds({0, 1.2f, 0}, 1.8f);
        // Set before Adopt, because it decides how the parts are merged: the holder's children are
        // taken as choices of which one is shown, so equal shapes among them can share one part.
        r->Alternatives(h.holder);
        r->Adopt();
        return r;
    }
    // Channels that differ by more than 2 (rasterisation of the same triangles may round apart).
    static int Differing(const Pixels& a, const Pixels& b) {
        int n = 0;
        // Counts channels, not pixels, so one pixel can add up to 4. Values of 100 and 102 pass as
        // equal, 100 and 103 count. It indexes b by the size of a, so both pictures must have the
        // same size.
        for (size_t i = 0; i < a.px.size(); ++i) n += std::abs(a.px[i] - b.px[i]) > 2;
        return n;
    }
};

TEST_F(FigureRendererTest, AFigureLooksLikeItsPartsDrawnOneByOne) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* cam = MakeCamera({0, 2, -6}, {0, 1, 0});
    cam->BackgroundColor(Color::Black());
    std::vector<Figure> figures;
    // Turns of 0, 40 and 80 degrees at x = -2, 0 and 2, so the comparison covers rotated figures
    // as well as an upright one.
    for (int i = 0; i < 3; ++i) figures.push_back(MakeFigure({-2.0f + 2 * i, 0, 0}, 40.0f * i));
    StepFrames(1);
    // The reference has to be read before Adopt, while each part still draws itself.
    Pixels parts = Read();
    for (const Figure& f : figures) Adopt(f);
    StepFrames(1);
    Pixels whole = Read();
    // An assertion rather than an expectation, since Differing would read past the end of a
    // smaller second picture.
    ASSERT_EQ(parts.px.size(), whole.px.size());
    EXPECT_EQ(Differing(parts, whole), 0);
    // Something was drawn at all: the head's tint and the outline's colour.
    int lit = 0;
    // Steps over whole RGBA pixels and leaves alpha out, as a black background may still be
    // opaque. The sum is compared last, so each pixel adds 0 or 1; without this check two empty
    // pictures would pass as equal.
    for (size_t i = 0; i < whole.px.size(); i += 4) lit += whole.px[i] + whole.px[i + 1] + whole.px[i + 2] > 0;
    EXPECT_GT(lit, 2000);

    // Shown and hidden parts, tints and outlines follow their renderers frame by frame.
    figures[1].hat->GetGameObject()->SetActive(true);
    figures[1].head->OutlineEnabled(false);
    figures[2].body->Tint(Color(0.2f, 1, 0.2f, 1));
    StepFrames(1);
    Pixels changed = Read();
    // Runs the comparison the other way round: the changed picture came from the figures, and
    // removing their renderers must hand drawing back to the parts with the same result.
    for (const Figure& f : figures) Destroy(f.root->GetComponent<FigureRenderer>());
    StepFrames(1);
    EXPECT_EQ(Differing(Read(), changed), 0) << "the parts drawn alone again look the same";
    // Makes sure the changes above were visible at all; otherwise the equality before it would
    // prove nothing about them.
    EXPECT_GT(Differing(changed, whole), 100);
}

TEST_F(FigureRendererTest, ACrowdIsOneDrawAndOneOutlineDrawAndIsCulledByFigure) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    MakeCamera({0, 2, -12}, {0, 1, 0});
    std::vector<Figure> crowd;
    // Five columns and four rows: figure 7 stands at x = -4 + 2 * 2 = 0 and z = 1 * 2 = 2, turned
    // 126 degrees. All must stay in view, as the culled count is expected to be 0.
    for (int i = 0; i < 20; ++i) crowd.push_back(MakeFigure({-4.0f + (i % 5) * 2, 0, (i / 5) * 2.0f}, 18.0f * i));
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().drawCalls3D, 3 + 1) << "by parts: three meshes shown, one outlined";
    // Twenty figures with body, arm and head shown make 60. The hidden hat is not counted, and
    // neither is the outline draw.
    EXPECT_EQ(R().LastFrame().instances, 60);
    for (const Figure& f : crowd) Adopt(f);
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().drawCalls3D, 2);
    EXPECT_EQ(R().LastFrame().instances, 20);
    EXPECT_EQ(R().LastFrame().culled, 0);
    for (int i = 0; i < 5; ++i) crowd[i].root->GetTransform()->Position({0, 0, -40});  // behind the camera
    // Figures 0 to 4 keep their outlines but are behind the camera, so the missing outline draw
    // below also shows that culled figures do not ask for one.
    for (int i = 5; i < 20; ++i) crowd[i].head->OutlineEnabled(false);
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().instances, 15);
    EXPECT_EQ(R().LastFrame().culled, 5) << "one per figure, not per part";
    EXPECT_EQ(R().LastFrame().drawCalls3D, 1) << "no outline, no outline draw";
    // A part given another mesh is taken over again with it: the figure gets a mesh of its own.
    crowd[7].arm->SetMesh(Mesh::Box({0.2f, 1, 0.2f}));
    StepFrames(1);
    // Fourteen figures still share the common mesh and figure 7 now has its own, hence two draws
    // for the same 15 instances.
    EXPECT_EQ(R().LastFrame().drawCalls3D, 2);
    EXPECT_EQ(R().LastFrame().instances, 15);
}

TEST_F(FigureRendererTest, EachPartIsSeenByItsOwnLayer) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    Camera* cam = MakeCamera({0, 2, -8}, {0, 1, 0}, Layers::Mask(Layers::Default));
    Figure f = MakeFigure({0, 0, 0}, 0);
    f.root->Layer(11);  // the root draws nothing: its layer does not matter
    f.arm->GetGameObject()->Layer(11);
    StepFrames(1);
    // Kept as a copy, because the numbers by parts are checked only after the figure's own frame
    // has been rendered.
    const RenderStats before = R().LastFrame();
    Adopt(f);
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().instances, 1);
    // The merged mesh is counted twice, once for the figure's draw and once for the head's
    // outline. The count is that of the whole mesh, although the hat is hidden and the arm is on a
    // layer this camera does not see.
    EXPECT_EQ(R().LastFrame().triangles, f.root->GetComponent<FigureRenderer>()->GetMesh()->TriangleCount() * 2);
    EXPECT_EQ(before.instances, 2) << "body and head; the arm's layer is not seen";
    // The parts are on Default and 11, so a mask of layer 12 alone matches none of them.
    cam->CullingMask(Layers::Mask(12));
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().instances, 0) << "a figure with no part in view is not sent";
    EXPECT_EQ(R().LastFrame().drawCalls3D, 0);
}

TEST_F(FigureRendererTest, AlternativesShareTheirCommonShapesAndDrawTheOneShown) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* cam = MakeCamera({0, 2.5f, -5}, {0, 1.4f, 0});
    cam->BackgroundColor(Color::Black());
    std::vector<Heads> figures{MakeHeads({-1.5f, 0, 0}), MakeHeads({1.5f, 0, 0})};
    StepFrames(1);
    Pixels parts = Read();
    for (const Heads& h : figures) AdoptHeads(h);
    // Body, one skull for the three heads, two hats.
    FigureRenderer* f = figures[0].root->GetComponent<FigureRenderer>();
    // Six renderers stand under the root: a body, three skulls and two hats. The skulls use one
    // mesh and only one is shown at a time, so they fold into a single part.
    EXPECT_EQ(f->PartCount(), 4);
    // A box has the same number of triangles at any size, so the default box counted twice stands
    // for the body and the box hat.
    const int tris = Mesh::Box()->TriangleCount() * 2 + Mesh::Sphere(0.4f, 6, 8)->TriangleCount() + Mesh::Cylinder(0.5f, 0.2f, 12)->TriangleCount();
    EXPECT_EQ(f->GetMesh()->TriangleCount(), tris);
    StepFrames(1);
    EXPECT_EQ(Differing(parts, Read()), 0);

    // Another head worn: its skull's tint and its own hat, as its parts would draw themselves.
    figures[1].head[1]->SetActive(false);
    figures[1].head[2]->SetActive(true);
    // This figure changes to the head without a hat while the other changes to the box hat, so
    // both losing a hat and swapping one are covered.
    figures[0].head[1]->SetActive(false);
    figures[0].head[0]->SetActive(true);
    StepFrames(1);
    Pixels changed = Read();
    EXPECT_GT(Differing(changed, parts), 100);
    for (const Heads& h : figures) Destroy(h.root->GetComponent<FigureRenderer>());
    StepFrames(1);
    EXPECT_EQ(Differing(Read(), changed), 0);
}

TEST_F(FigureRendererTest, FarFiguresAreDrawnWithTheirPartsFarMeshes) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    MakeCamera({0, 2, -10}, {0, 1, 0});
    std::vector<Heads> crowd;
    for (int i = 0; i < 6; ++i) {
        // The camera is at z = -10, so figures 0 and 1 are about 10 away and the other four about
        // 40. The far distance of 20 falls clearly between the two groups.
        crowd.push_back(MakeHeads({-3.0f + i, 0, i < 2 ? 0.0f : 30.0f}, true));
        AdoptHeads(crowd.back())->FarDistance(20);
    }
    StepFrames(1);
    const FigureRenderer* f = crowd[0].root->GetComponent<FigureRenderer>();
    ASSERT_NE(f->GetFarMesh(), nullptr);
    const int nearTris = f->GetMesh()->TriangleCount(), farTris = f->GetFarMesh()->TriangleCount();
    EXPECT_EQ(nearTris - farTris, Mesh::Sphere(0.4f, 6, 8)->TriangleCount() - Mesh::Sphere(0.4f, 3, 5)->TriangleCount());
    // None of these heads is outlined, so the two draws are just the near mesh and the far mesh.
    EXPECT_EQ(R().LastFrame().drawCalls3D, 2) << "two near, four far: one draw each";
    EXPECT_EQ(R().LastFrame().instances, 6);
    EXPECT_EQ(R().LastFrame().triangles, 2 * nearTris + 4 * farTris);
    // Nothing is farther than infinity, so all six go back to the near mesh and to a single draw.
    for (Heads& h : crowd) h.root->GetComponent<FigureRenderer>()->FarDistance(std::numeric_limits<float>::infinity());
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().drawCalls3D, 1);
    EXPECT_EQ(R().LastFrame().triangles, 6 * nearTris);
}

// The pose a figure keeps for drawing follows every change of its parts, and is what their own
// transforms, tints and outlines say: the same matrices to the bit, hidden parts all zero.
TEST_F(FigureRendererTest, ThePoseKeptForDrawingIsWhatThePartsSay) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    MakeCamera({0, 2, -8}, {0, 1, 0});
    Figure f = MakeFigure({0, 0, 0}, 20);
    GameObject* holder = GameObject::Create("Holder");
    FigureRenderer* fig = Adopt(f);
    auto expectPose = [&](const std::string& step) {
        // Asks with a new stamp each time, so the pose is requested afresh even when no frame has
        // passed since the last check.
        const std::vector<float>& pose = fig->Pose(FigureRenderer::NewStamp());
        const auto& drawing = fig->Drawing();
        ASSERT_EQ(pose.size(), drawing.size() * FigureRenderer::kTexels * 4) << step;
        bool outlined = false;
        for (size_t k = 0; k < drawing.size(); ++k) {
            std::vector<float> want(FigureRenderer::kTexels * 4, 0.0f);
            // A part that is not shown has no renderer here and keeps the expected zeros from
            // above.
            if (MeshRenderer* r = drawing[k].renderer) {
                const Matrix4x4& m = r->GetTransform()->LocalToWorldMatrix();
                const Color t = r->Tint();
                // Twenty floats a part: the first three rows of the matrix, the tint, then 1 for
                // shown and the outline slot, or -1 without outline. The matrix's fourth row is
                // left out. This list must stay kTexels * 4 long, as it also sets the size of the
                // slices read below.
                want = {m.At(0, 0), m.At(0, 1), m.At(0, 2), m.At(0, 3), m.At(1, 0), m.At(1, 1), m.At(1, 2),
                        m.At(1, 3), m.At(2, 0), m.At(2, 1), m.At(2, 2), m.At(2, 3), t.r, t.g, t.b, t.a,
                        1, r->OutlineEnabled() ? static_cast<float>(r->OutlineSlot()) : -1.0f, 0, 0};
                outlined = outlined || r->OutlineEnabled();
            }
            // Part k owns the floats from k * 20 up to (k + 1) * 20, so part 2 is compared with
            // floats 40 to 59.
            const std::vector<float> got(pose.begin() + static_cast<std::ptrdiff_t>(k * want.size()),
                                         pose.begin() + static_cast<std::ptrdiff_t>((k + 1) * want.size()));
            EXPECT_EQ(got, want) << step << ", part " << k;
        }
        EXPECT_EQ(fig->AnyOutline(), outlined) << step;
    };
    // The steps run in order on one figure and build on each other. The head's outline goes off
    // before the arm gets one, and hiding the arm later leaves no outline, so AnyOutline is seen
    // going both ways.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"first pose", [] {}},
        {"nothing moved", [] {}},
        {"the figure moved", [&] { f.root->GetTransform()->Position({1, 0, 2}); }},
        {"a part turned", [&] { f.arm->GetTransform()->LocalEulerAngles({10, 0, 50}); }},
        {"a part and those below it", [&] { f.body->GetTransform()->LocalScale({1.2f, 0.9f, 1}); }},
        {"the figure's parent moved", [&] {
             f.root->GetTransform()->SetParent(holder->GetTransform());
             holder->GetTransform()->Position({0, 0.5f, 1});
         }},
        {"a tint", [&] { f.head->Tint(Color(1, 0.2f, 0.2f, 1)); }},
        {"an outline off", [&] { f.head->OutlineEnabled(false); }},
        {"another slot", [&] { f.arm->OutlineEnabled(true), f.arm->OutlineSlot(2); }},
        {"a part shown", [&] { f.hat->GetGameObject()->SetActive(true); }},
        {"a part hidden", [&] { f.arm->GetGameObject()->SetActive(false); }},
        {"a part under another parent", [&] { f.hat->GetTransform()->SetParent(f.body->GetTransform(), false); }},
        {"a part out of the figure", [&] { f.hat->GetTransform()->SetParent(holder->GetTransform(), false); }},
        {"that part moved there", [&] { holder->GetTransform()->LocalEulerAngles({0, 30, 0}); }},
        {"a part gone", [&] { Destroy(f.head->GetGameObject()); }},
    };
    for (const auto& [step, change] : steps) {
        change();
        // Checked at once, to show that the pose follows without waiting for a frame, and again
        // after a frame, to show that it does not go stale.
        expectPose(step);
        StepFrames(1);
        expectPose(step + ", a frame later");
        // A failed ASSERT inside the lambda returns from the lambda only, so the loop has to stop
        // itself.
        if (HasFatalFailure()) return;
    }
}

} // namespace
} // namespace Orvane::Testing
