// Cameras, layers, render textures, particles and screenshots through the render system.
#include <stb/stb_image.h>

#include <filesystem>
#include <set>

#include "RenderFixture.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Random.h"

namespace Orvane::Testing {
namespace {

// Renders small scenes and checks the pixel at a known spot or the frame's statistics, then tests
// particle simulation and the follow camera with no renderer at all. Rendered scenes use plain
// colours on a known background, so a single channel tells whether something was drawn. The usual
// path is to set up camera and objects, step frames, then read back. Simulation tests drive time
// by hand, through Simulate or a chosen frame length, so their results follow from the numbers
// given.
class RenderFeaturesTest : public RenderTest {
protected:
    MeshRenderer* Cube(Vector3 at, Color c, int layer = Layers::Default) {
        GameObject* go = GameObject::Create("Cube");
        go->Layer(layer);
        go->GetTransform()->Position(at);
        auto m = Material::Create("M", c);
        // Without lighting the material's colour reaches the picture unchanged, which lets the
        // tests expect exactly 255 or 0 in a channel.
        m->unlit = true;
        return go->AddComponent<MeshRenderer>(Mesh::Box({2, 2, 2}), m);
    }
    // Points into the pixels passed in, as red, green, blue, alpha. Used on a temporary Read() it
    // is valid only until the end of that statement; to keep the pointer, keep the Pixels too.
    const uint8_t* Center(const Pixels& p) { return p.At(p.w / 2, p.h / 2); }
};

TEST_F(RenderFeaturesTest, CullingMaskHidesOtherLayers) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0}, Layers::Mask(Layers::Default));
    cam->BackgroundColor(Color::Black());
    Cube({0, 0, 0}, Color::Red(), Layers::UI);
    StepFrames(1);
    // The cube is on the UI layer and the camera sees only Default, so the middle keeps the black
    // background.
    EXPECT_EQ(Center(Read())[0], 0);
    cam->CullingMask(Layers::Everything);
    StepFrames(1);
    EXPECT_EQ(Center(Read())[0], 255);
}

TEST_F(RenderFeaturesTest, RenderersOutsideTheViewAreNotSent) {
    REQUIRE_RENDERER(RenderBackendKind::Null);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    Cube({0, 0, 0}, Color::Red());      // in view
    Cube({0, 0, -20}, Color::Red());    // behind the camera
    Cube({500, 0, 10}, Color::Red());   // far to the side
    MeshRenderer* big = Cube({0, 12, 10}, Color::Red());  // off the top, unless scaled up
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().instances, 1);
    EXPECT_EQ(R().LastFrame().culled, 3);
    // The box is 2 wide, so at scale 20 it reaches 20 each way from y = 12, from -8 to 32, and now
    // crosses the view although its centre is still off the top.
    big->GetTransform()->LocalScale({20, 20, 20});
    StepFrames(1);
    EXPECT_EQ(R().LastFrame().instances, 2);
}

TEST_F(RenderFeaturesTest, HigherDepthDrawsLaterAndDisabledCamerasNot) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* back = MakeCamera({0, 0, -5}, {0, 0, 0}, Layers::Mask(Layers::Default));
    back->BackgroundColor(Color::Blue());
    Camera* front = MakeCamera({0, 0, -5}, {0, 0, 0}, Layers::Mask(Layers::UI));
    front->Depth(1);
    // Clearing only depth keeps the blue that the first camera left; a colour clear here would
    // wipe it.
    front->ClearFlags(CameraClearFlags::DepthOnly);
    Cube({0, 0, 0}, Color::Green(), Layers::UI);
    StepFrames(1);
    Pixels p = Read();
    EXPECT_EQ(Center(p)[1], 255);       // the upper camera's cube
    EXPECT_EQ(p.At(2, 2)[2], 255);      // the lower camera's clear colour survives around it
    front->Enabled(false);
    StepFrames(1);
    // With the second camera off nothing draws the cube, as the first one does not see the UI
    // layer, and the blue background has no green.
    EXPECT_EQ(Center(Read())[1], 0);
}

TEST_F(RenderFeaturesTest, RenderTextureIsShownByTheInterfacePass) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    auto rt = RenderTexture::Create(64, 64);
    Camera* off = MakeCamera({0, 0, -5}, {0, 0, 0});
    // This camera draws into the texture instead of the screen. No cube is needed: its red clear
    // colour is enough to recognise the texture later.
    off->TargetTexture(rt);
    off->BackgroundColor(Color::Red());
    Camera* main = MakeCamera({0, 100, -5}, {0, 100, 0});  // sees nothing but its clear colour
    main->BackgroundColor(Color::Black());
    main->Depth(1);
    // The painter holds rt by reference, so frames may be stepped only while this test's locals
    // are alive.
    R().Pass2D().AddPainter([&](Renderer2D& r) {
        r.Submit(Quad2D::FromRect(Rect(0, 0, 100, 100), Rect(0, 0, 1, 1), Color32{255, 255, 255, 255}), State2D{rt->Id(), false, {}, 0});
    });
    StepFrames(2);
    Pixels p = Read();
    // The quad covers 100 by 100 from the bottom-left corner: (50, 50) lies inside and shows the
    // texture's red, (150, 150) lies outside and stays black.
    EXPECT_EQ(p.At(50, 50)[0], 255);
    EXPECT_EQ(p.At(150, 150)[0], 0);
}

TEST_F(RenderFeaturesTest, RenderedImagesBecomeAtlasSprites) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    auto rt = RenderTexture::Create(32, 32);
    Camera* cam = MakeCamera({0, 0, -5}, {0, 0, 0});
    cam->TargetTexture(rt);
    cam->Enabled(false);  // a thumbnail camera renders on demand only
    cam->BackgroundColor(Color::Black());
    MeshRenderer* cube = Cube({0, 0, 0}, Color::Red());
    std::vector<SpriteAtlas::Image> images;
    // One texture serves both images, so each must be read back before the next render overwrites
    // it.
    for (Color c : {Color::Red(), Color::Green()}) {
        cube->GetMaterial()->color = c;
        // Renders at once, without a frame step, and works although the camera is disabled.
        ASSERT_TRUE(R().RenderCamera(*cam));
        SpriteAtlas::Image im;
        im.name = c == Color::Red() ? "Red" : "Green";
        im.rgba = R().ReadPixels(*rt, im.width, im.height);
        ASSERT_EQ(im.width, 32);
        images.push_back(im);
    }
    auto atlas = SpriteAtlas::Build("Atlas/TestRendered", images);
    auto green = atlas->GetSprite("Green");
    ASSERT_TRUE(green);
    const auto& tex = *atlas->GetTexture();
    // Sprite rectangles count y from the bottom while pixel rows start at the top, so y is
    // flipped: in a texture 64 high, a centre at y = 16 is row 48.
    int cx = static_cast<int>(green->rect.Center().x), cy = tex.Height() - static_cast<int>(green->rect.Center().y);
    const uint8_t* p = &tex.Pixels()[(static_cast<size_t>(cy) * tex.Width() + cx) * 4];
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 255);
    // The atlas is registered under its name, so it is taken out again to keep it from later
    // tests.
    SpriteAtlas::Unregister("Atlas/TestRendered");
    GameObject* plain = GameObject::Create("NoTarget");
    // A camera without a target texture cannot be rendered on demand; the call reports this by
    // returning false.
    EXPECT_FALSE(R().RenderCamera(*plain->AddComponent<Camera>()));
}

TEST_F(RenderFeaturesTest, ParticlesDrawAsOneInstancedDraw) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->BackgroundColor(Color::Black());
    GameObject* go = GameObject::Create("Sparks");
    auto* ps = go->AddComponent<ParticleSystem>();
    // With no speed and no gravity all twenty particles stay at the origin, where the camera
    // looks, so the middle pixel is sure to be covered.
    ps->startSpeed = 0;
    ps->gravityModifier = 0;
    ps->startSize = 3;
    ps->startLifetime = 10;
    ps->startColor = Color::Yellow();
    // Equal start and end colours rule out any change over a particle's life, so the pixel does
    // not depend on its age.
    ps->endColor = Color::Yellow();
    ps->bursts = {{0, 20}};
    ps->Play();
    StepFrames(1);
    EXPECT_EQ(ps->ParticleCount(), 20);
    EXPECT_EQ(R().LastFrame().drawCalls3D, 1);
    EXPECT_GT(Center(Read())[0], 150);
}

// Each particle shows its piece of the texture, tinted by its palette colour; systems drawn alike
// share one draw.
TEST_F(RenderFeaturesTest, ParticlesShowTheirPieceOfTheTextureInTheirPaletteColourAndAlikeSystemsShareADraw) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    Camera* cam = MakeCamera({0, 0, -6}, {0, 0, 0});
    cam->BackgroundColor(Color::Black());
    // Left half white, right half clear: only the left piece shows anything.
    std::vector<uint8_t> px = {255, 255, 255, 255, 0, 0, 0, 0};
    GameObject* go = GameObject::Create("Confetti");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->gravityModifier = 0;
    ps->startSize = 3;
    ps->startLifetime = 10;
    ps->endColor = Color::White();
    // Two texels, one for each half, so the two pieces used below split exactly between white and
    // clear.
    ps->texture = Texture::Create(2, 1, px);
    ps->palette = {Color::Green()};
    ps->bursts = {{0, 6}};
    // A second system of the same texture far off to the side: drawn in the same batch.
    GameObject* other = GameObject::Create("MoreConfetti");
    other->GetTransform()->Position({2.5f, 0, 0});
    auto* more = other->AddComponent<ParticleSystem>();
    more->startSpeed = 0;
    more->gravityModifier = 0;
    more->startLifetime = 10;
    // The same texture object, not an equal copy, so that the two systems count as drawn alike and
    // can share a draw.
    more->texture = ps->texture;
    more->bursts = {{0, 2}};
    more->Play();
    for (Rect piece : {Rect(0, 0, 0.5f, 1), Rect(0.5f, 0, 0.5f, 1)}) {
        ps->frames = {piece};
        ps->Play();
        StepFrames(1);
        EXPECT_EQ(R().LastFrame().drawCalls3D, 1) << "two systems of one texture, one draw";
        // Kept in a variable because c points into it.
        Pixels frame = Read();
        const uint8_t* c = Center(frame);
        if (piece.x == 0) {
            EXPECT_GT(c[1], 150) << "the white piece in the palette's green";
            EXPECT_LT(c[0], 40);
        } else {
            EXPECT_LT(c[1], 40) << "the clear piece";
        }
        // Clears the particles as well. They live for 10 seconds, so green ones from the first
        // round would otherwise still cover the middle when the clear piece is tested.
        ps->Stop(true);
    }
}

TEST_F(RenderFeaturesTest, ScreenshotWritesThePngOfTheFrame) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    MakeCamera({0, 0, -5}, {0, 0, 0})->BackgroundColor(Color(0, 1, 0, 1));
    R().ScheduleScreenshot(DataDir() + "/shots/at.png", 0.5);
    // Ten frames end before the scheduled half second, so no file may exist yet; the thirty that
    // follow go past it.
    StepFrames(10);
    EXPECT_FALSE(std::filesystem::exists(DataDir() + "/shots/at.png"));
    StepFrames(30);
    ASSERT_TRUE(R().ScheduledScreenshotDone());
    int w, h, n;
    // Asks for four channels whatever the PNG holds, so img[1] is the green of the first pixel.
    unsigned char* img = stbi_load((DataDir() + "/shots/at.png").c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(img);
    // The size StartRenderer uses when none is given, so the picture is the whole frame, unscaled.
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(img[1], 255);
    stbi_image_free(img);
}

TEST_F(RenderFeaturesTest, ScreenshotKeyWritesUnderTheStateDirectory) {
    REQUIRE_RENDERER(RenderBackendKind::Offscreen);
    MakeCamera({0, 0, -5}, {0, 0, 0});
    Input::ScreenshotKey();
    // The key press is registered first and then taken up by BeginFrame, before the step that
    // renders; in the other order this frame would not see it.
    Input::BeginFrame();  // what the input phase does each frame
    StepFrames(1);
    int found = 0;
    std::error_code ec;
    // With the error code, a missing directory gives an empty walk instead of an exception, and
    // the count of 0 then fails the check below.
    for (auto& e : std::filesystem::recursive_directory_iterator(DataDir(), ec))
        if (e.path().extension() == ".png") ++found;
    EXPECT_EQ(found, 1);
}

TEST(ParticleSystem, BurstsGravityColourOverLifeAndStop) {
    Engine engine;
    GameObject* go = GameObject::Create("P");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startSpeed = 0;
    ps->startLifetime = 1;
    // Each burst is a time and a count: five particles at the start and three more at half a
    // second.
    ps->bursts = {{0, 5}, {0.5f, 3}};
    ps->startColor = Color::White();
    ps->endColor = Color(1, 1, 1, 0);
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 5);
    ps->Simulate(0.25f);
    EXPECT_LT(ps->Particles()[0].velocity.y, 0);  // gravity pulls down
    // The clock is now at 0.25 + 0.3 = 0.55 s, past the second burst, while the first five are
    // still younger than 1 s: 5 + 3 = 8.
    ps->Simulate(0.3f);
    EXPECT_EQ(ps->ParticleCount(), 8);
    // Halfway through life, the alpha is halfway from 1 to 0.
    EXPECT_NEAR(ps->ColorAt(0.5f).a, 0.5f, 1e-5);
    ps->Simulate(0.5f);  // the first five die at 1 s
    EXPECT_EQ(ps->ParticleCount(), 3);
    EXPECT_FALSE(ps->IsPlaying());  // a 1 s system that does not loop
    // Playing and alive differ: the system emits no more, but three particles of the second burst
    // are still living out their second.
    EXPECT_TRUE(ps->IsAlive());
    ps->Play();
    // Play has just emitted the first burst again, so the count of 0 shows that stopping with true
    // removes living particles too.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

} // namespace
} // namespace Orvane::Testing

#include "platform/render/FollowCamera.h"

namespace Orvane::Testing {
namespace {

class FollowCameraTest : public EngineTest {};

TEST_F(FollowCameraTest, EasesTowardsTheTargetIndependentOfFrameRate) {
    GameObject* target = GameObject::Create("Runner");
    GameObject* cam = GameObject::Create("Cam");
    auto* f = cam->AddComponent<FollowCamera>();
    f->Target(target->GetTransform());
    EXPECT_EQ(cam->GetTransform()->Position(), f->Offset());  // snapped on taking the target
    // Each run starts from the same state: the target returns to the origin and Snap puts the
    // camera in place without easing. The target then jumps 10 along z, and one second passes in
    // the given number of frames.
    auto runOneSecond = [&](int frames) {
        target->GetTransform()->Position({0, 0, 0});
        f->Snap();
        target->GetTransform()->Position({0, 0, 10});
        StepFrames(frames, 1.0 / frames);
        return cam->GetTransform()->Position();
    };
    Vector3 at60 = runOneSecond(60);
    Vector3 at30 = runOneSecond(30);
    EXPECT_GT(at60.z, f->Offset().z + 9);  // most of the way after a second
    EXPECT_LT(at60.z, f->Offset().z + 10);
    // Sixty short steps and thirty long ones must end in the same place. Moving a fixed fraction
    // of the way each frame would fail this.
    EXPECT_NEAR(at60.z, at30.z, 0.01f);
    // The camera has not moved since the second run, so at30 is still its position. A dot product
    // near 1 means it faces the target plus the look offset.
    Vector3 toTarget = (target->GetTransform()->Position() + f->LookOffset() - at30).Normalized();
    EXPECT_GT(Vector3::Dot(cam->GetTransform()->Forward(), toTarget), 0.999f);
}

TEST_F(FollowCameraTest, HeldAxesKeepTheirFramingAndALostTargetStopsFollowing) {
    GameObject* target = GameObject::Create("Runner");
    GameObject* cam = GameObject::Create("Cam");
    auto* f = cam->AddComponent<FollowCamera>();
    // Only z follows the target; x and y stay where they were framed. The target's move to (5, 3,
    // 2) may therefore shift the camera by 2 along z and nothing else.
    f->FollowAxes({0, 0, 1});
    // Without smoothing, the camera arrives within the single frame stepped below.
    f->SmoothTime(0);
    f->Target(target->GetTransform());
    target->GetTransform()->Position({5, 3, 2});
    StepFrames(1);
    Vector3 p = cam->GetTransform()->Position();
    EXPECT_FLOAT_EQ(p.x, f->Offset().x);
    EXPECT_FLOAT_EQ(p.y, f->Offset().y);
    EXPECT_FLOAT_EQ(p.z, 2 + f->Offset().z);
    // Destroyed at once, so the next frame already runs without a target; the camera must hold its
    // last position.
    DestroyImmediate(target);
    StepFrames(1);
    EXPECT_EQ(cam->GetTransform()->Position(), p);
}

// Confetti: pieces and colours vary from particle to particle, they turn and flutter and the air
// slows them, all without drawing from the game's generator (a replay must draw the same numbers).
TEST(ParticleSystem, PiecesVaryTurnFlutterAndSlowWithoutDrawingFromTheGamesGenerator) {
    Engine engine;
    // Both systems share speed, gravity and lifetime and differ only in looks and drag, so any
    // difference in random draws or speed comes from those.
    auto make = [](bool confetti) {
        GameObject* go = GameObject::Create("P");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->startSpeed = 5;
        ps->gravityModifier = 0;
        ps->startLifetime = 10;
        if (confetti) {
            ps->frames = {Rect(0, 0, 0.3f, 1), Rect(0.3f, 0, 0.3f, 1), Rect(0.6f, 0, 0.3f, 1)};
            ps->palette = {Color::Red(), Color::Blue()};
            ps->spin = 360;
            ps->flutter = 2;
            ps->drag = 0.5f;
        }
        return ps;
    };
    ParticleSystem* plain = make(false);
    ParticleSystem* confetti = make(true);
    Random::InitState(7);
    plain->Emit(40);
    uint32_t afterPlain = Random::NextUInt();
    // Seeded alike again, so after 40 particles each the next number matches only if both systems
    // drew the same amount from the generator.
    Random::InitState(7);
    confetti->Emit(40);
    EXPECT_EQ(Random::NextUInt(), afterPlain) << "the looks drew from the game's generator";

    std::set<int> frames, colours;
    int left = 0, right = 0;
    for (const auto& p : confetti->Particles()) {
        frames.insert(p.frame);
        colours.insert(p.colour);
        (p.spin < 0 ? left : right)++;
    }
    // Forty particles are enough to meet all three pieces and both colours; the numbers are
    // indices into frames and palette.
    EXPECT_EQ(frames, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(colours, (std::set<int>{0, 1}));
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
    for (const auto& p : plain->Particles()) EXPECT_EQ(plain->FlutterAt(p), 1.0f) << "flat on without flutter";

    std::vector<float> angles;
    // Angles are noted by position in the list. That works because no particle dies in the one
    // second simulated, with lifetimes of 10 s, so the order should hold.
    for (const auto& p : confetti->Particles()) angles.push_back(p.angle);
    // Started at the opposite ends, so the first samples already replace them and the loop finds
    // the true range.
    float narrowest = 1, widest = 0;
    for (int i = 0; i < 60; ++i) {
        plain->Simulate(1.0f / 60);
        confetti->Simulate(1.0f / 60);
        // Fetched again after each step, as a reference kept across Simulate would depend on the
        // list not moving.
        const auto& p = confetti->Particles()[0];
        narrowest = std::min(narrowest, confetti->FlutterAt(p));
        widest = std::max(widest, confetti->FlutterAt(p));
    }
    EXPECT_LT(narrowest, 0.5f) << "turns edge on";
    EXPECT_GT(widest, 0.9f) << "and flat on again";
    EXPECT_GE(narrowest, 0.15f) << "never vanishes";
    // Sixty steps of 1/60 make one second, so the angle gained equals the spin itself, and the
    // drag on the movement does not slow the turning.
    for (size_t i = 0; i < angles.size(); ++i)
        EXPECT_NEAR(confetti->Particles()[i].angle - angles[i], confetti->Particles()[i].spin, 1e-3f) << "one second turned";
    // Without gravity or drag the plain particle keeps its starting speed, so it serves as the
    // measure: at speed 5 the confetti must be below 3.5 after one second.
    EXPECT_LT(confetti->Particles()[0].velocity.Magnitude(), 0.7f * plain->Particles()[0].velocity.Magnitude())
        << "the air slows it";
}

} // namespace
} // namespace Orvane::Testing
