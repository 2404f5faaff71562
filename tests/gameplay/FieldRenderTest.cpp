// The field drawn offscreen: the ready screen, a round with a crowd, a runner caught, the goal.
// Set EMBERTIDE_SCREENSHOT_DIR to keep the pictures.
#include <algorithm>
#include <cstdlib>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "GameplayFixture.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "gameplay/CharacterModel.h"
#include "gameplay/SkinThumbnails.h"
#include "platform/render/Texture.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

class FieldRender : public Testing::GameplayTest {
protected:
    bool StartRenderer() {
        RenderConfig c;
        c.kind = RenderBackendKind::Offscreen;
        c.width = 540;
        c.height = 960;
        try {
            render = RenderSystem::Create(c);
        } catch (const RenderError& e) {
            return false;
        }
        if (render->Kind() != RenderBackendKind::Offscreen) return false;
        E().AddSubsystem(render.get());
        return true;
    }
    void TearDown() override {
        if (render) E().RemoveSubsystem(render.get());
        render.reset();
        GameplayTest::TearDown();
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR")) render->Screenshot(std::string(dir) + "/" + name + ".png");
    }
    // Colour at (x, y) counted from the top-left.
    Color32 At(int x, int y) {
        int w = 0, h = 0;
        std::vector<uint8_t> px = render->ReadPixels(w, h);
        const uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    std::unique_ptr<RenderSystem> render;
};

TEST_F(FieldRender, ReadyRoundCaughtAndGoalRead) {
    if (!StartRenderer()) GTEST_SKIP() << "no offscreen rendering here";
    BuildField(100);
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return HudBuilder::StartButton()->GetGameObject()->ActiveInHierarchy() && !gc->IsOpening(); }, 20));
    StepFrames(30);
    Shot("ready");
    Color32 sky = At(12, 12);
    EXPECT_GT(sky.b, sky.r);  // a clear sky at the top of the ready screen
    EXPECT_GT(render->LastFrame().drawCalls3D, 0);
    EXPECT_LT(render->LastFrame().drawCalls3D, 80);  // the crowd is drawn instanced

    ui->OnClickGameStart();
    ASSERT_TRUE(RunUntil([this] { return gc->IsPushPuttonPossible(); }, 5));
    ASSERT_TRUE(RunUntil([this] { return gc->Tagger()->PatternCount() > 0; }, 3));
    StepSeconds(1.2);
    ui->OnClickDown();
    StepSeconds(0.5);
    Shot("round");
    // Run until a computer runner is lit and falling while the tagger watches.
    bool lit = false;
    ui->OnClickUp();
    for (int round = 0; round < 12 && !lit; ++round) {
        lit = RunUntil(
            [this] {
                if (!gc->Tagger()->IsWatching()) return false;
                for (auto& h : gc->Survivors())
                    if (h && h->Value()->IsDie() && h->Value()->BodyOutline()->IsOn()) return true;
                return false;
            },
            8);
    }
    if (lit) {
        StepFrames(6);
        Shot("caught");
    }
    EXPECT_TRUE(lit);
    // The player at the goal with confetti.
    ui->StopMainUITasks();
    SurvivorObject* p = gc->Player();
    p->GetTransform()->Position({0, 0, data.goalLineZ - 1.5f});
    gc->IsMovePossible(true);
    ui->OnClickDown();
    ASSERT_TRUE(RunUntil([p] { return p->IsGoal(); }, 3));
    StepSeconds(0.9);
    Shot("goal");
    EXPECT_TRUE(p->IsGoal());
}

TEST_F(FieldRender, SkinThumbnailsAreRenderedFromTheModels) {
    if (!StartRenderer()) GTEST_SKIP() << "no offscreen rendering here";
    BuildField(2);
    std::vector<std::string> names;
    for (int i = 1; i <= 40; ++i) names.push_back(Log::Format("Skin_%02d", i));
    EXPECT_EQ(SkinThumbnails::Build(names), 40);
    auto atlas = SpriteAtlas::Load(SkinThumbnails::kAtlasPath);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 40);
    ASSERT_NE(atlas->GetSprite("Skin_07"), nullptr);
    const auto& tex = atlas->GetTexture();
    ASSERT_TRUE(tex && !tex->Pixels().empty());
    // The pixels the portraits and their padding need, not the next power of two's.
    EXPECT_LE(long(tex->Width()) * tex->Height(), 40L * (SkinThumbnails::kSize + 4) * (SkinThumbnails::kSize + 4));
    // Close portraits: the figure fills much of each picture (the rest is the sky-blue backdrop), and
    // no two skins' pictures look alike.
    constexpr int n = SkinThumbnails::kSize;
    std::vector<std::vector<int>> pictures;
    for (const std::string& name : names) {
        auto sprite = atlas->GetSprite(name);
        ASSERT_NE(sprite, nullptr);
        const int x0 = static_cast<int>(sprite->rect.x), y0 = tex->Height() - static_cast<int>(sprite->rect.YMax());
        std::vector<int> pic;
        int figure = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint8_t* px = &tex->Pixels()[(static_cast<size_t>(y0 + y) * tex->Width() + x0 + x) * 4];
                pic.insert(pic.end(), {px[0], px[1], px[2]});
                // The backdrop runs from a pale to a deeper sky blue: a colour on that line is backdrop.
                const float t = std::clamp((230.0f - px[0]) / 106.0f, 0.0f, 1.0f);
                figure += std::abs(px[1] - (246 - 54 * t)) > 12 || std::abs(px[2] - (255 - 19 * t)) > 12 || px[0] < 118;
            }
        EXPECT_GT(figure, n * n / 6) << name;
        pictures.push_back(std::move(pic));
    }
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            int differing = 0;
            for (size_t p = 0; p < pictures[i].size(); p += 3)
                differing += std::abs(pictures[i][p] - pictures[j][p]) + std::abs(pictures[i][p + 1] - pictures[j][p + 1]) +
                                 std::abs(pictures[i][p + 2] - pictures[j][p + 2]) > 60;
            EXPECT_GT(differing, n * n / 25) << names[i] << " and " << names[j] << " look alike";
        }
    if (const char* dir = std::getenv("EMBERTIDE_SCREENSHOT_DIR"))
        stbi_write_png((std::string(dir) + "/thumbnails.png").c_str(), tex->Width(), tex->Height(), 4,
                       tex->Pixels().data(), tex->Width() * 4);
}

using Headless = Testing::GameplayTest;

TEST_F(Headless, SkinThumbnailsWithoutARendererAreFlatPictures) {
    BuildField(2);
    EXPECT_EQ(SkinThumbnails::Build({"Skin_01", "Skin_02", "NoSuchSkin"}), 0);
    auto atlas = SpriteAtlas::Load(SkinThumbnails::kAtlasPath);
    ASSERT_NE(atlas, nullptr);
    // A skin without data still has a picture: the placeholder's, shirt at the middle of the figure.
    EXPECT_EQ(atlas->SpriteCount(), 3);
    auto sprite = atlas->GetSprite("NoSuchSkin");
    ASSERT_NE(sprite, nullptr);
    const Texture& tex = *atlas->GetTexture();
    int x = static_cast<int>(sprite->rect.x) + SkinThumbnails::kSize / 2;
    int row = tex.Height() - static_cast<int>(sprite->rect.YMax()) + SkinThumbnails::kSize / 2;
    const uint8_t* px = &tex.Pixels()[(static_cast<size_t>(row) * tex.Width() + x) * 4];
    Color32 shirt = Color32::From(CharacterLook::Placeholder("NoSuchSkin").shirt);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2]}), (std::vector<int>{shirt.r, shirt.g, shirt.b}));
}

} // namespace
} // namespace Orvane
