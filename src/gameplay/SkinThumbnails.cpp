#include "gameplay/SkinThumbnails.h"

#include "gameplay/CharacterModel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace Orvane::SkinThumbnails {

namespace {
constexpr int kStudioLayer = 30;
const Vector3 kStudio{0, -1000, 0};

void SetLayer(Transform* t, int layer) {
    t->GetGameObject()->Layer(layer);
    for (int i = 0; i < t->ChildCount(); ++i) SetLayer(t->GetChild(i), layer);
}

void Fill(SpriteAtlas::Image& img, int x0, int y0, int x1, int y1, Color c) {
    Color32 p = Color32::From(c);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t* d = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
            d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = 255;
        }
}

// A flat figure of the look: background, shirt, pants, head and hair (rows from the top).
SpriteAtlas::Image Flat(const std::string& name, const CharacterLook& l) {
    SpriteAtlas::Image img{name, kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    Fill(img, 0, 0, kSize, kSize, Color::Hex(0x9fd3f5));
    int s = kSize / 16;
    Fill(img, 6 * s, 2 * s, 10 * s, 6 * s, l.skin);
    Fill(img, 6 * s, 2 * s, 10 * s, 3 * s, l.hairStyle == "bald" ? l.skin : l.hair);
    Fill(img, 5 * s, 6 * s, 11 * s, 10 * s, l.shirt);
    Fill(img, 6 * s, 10 * s, 10 * s, 14 * s, l.pants);
    Fill(img, 6 * s, 14 * s, 10 * s, 15 * s, l.shoes);
    return img;
}

// Drawn at twice the size and averaged down, so that the small picture has soft edges.
constexpr int kSupersample = 2;
constexpr int kRenderSize = kSize * kSupersample;

// The backdrop of a portrait: a soft light behind the head fading to the sky's blue at the edges.
Color Backdrop(int x, int y) {
    float dx = (x + 0.5f) / kSize - 0.5f, dy = (y + 0.5f) / kSize - 0.42f;
    float t = std::min(1.0f, std::sqrt(dx * dx + dy * dy) * 1.7f);
    return Color::Lerp(Color::Hex(0xe6f6ff), Color::Hex(0x7cc0ec), t * t);
}

// The rendered figure (on a clear, transparent background) averaged down and laid over the backdrop.
SpriteAtlas::Image Portrait(const std::string& name, const std::vector<uint8_t>& px) {
    SpriteAtlas::Image img{name, kSize, kSize, std::vector<uint8_t>(kSize * kSize * 4)};
    constexpr float kSamples = kSupersample * kSupersample * 255.0f;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < kSupersample; ++sy)
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const uint8_t* s = &px[(static_cast<size_t>(y * kSupersample + sy) * kRenderSize + x * kSupersample + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += s[c];
                }
            // Colours were blended onto a clear of zero: they are already weighted by their coverage.
            const float a = sum[3] / kSamples;
            const Color bg = Backdrop(x, y);
            const float back[3] = {bg.r, bg.g, bg.b};
            uint8_t* d = &img.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::clamp((sum[c] / kSamples + back[c] * (1 - a)) * 255.0f + 0.5f, 0.0f, 255.0f));
            d[3] = 255;
        }
    return img;
}

// The portraits side by side in a grid of just the cells they need: the shared packer rounds its
// texture up to powers of two (2048 x 1024 for 40 portraits, twice these pixels, kept on the CPU
// and again by the driver once the store shows them).
void RegisterGrid(const std::vector<SpriteAtlas::Image>& images) {
    constexpr int kPad = 2, kCell = kSize + kPad, kMaxSide = 2048;
    const int n = std::max(1, static_cast<int>(images.size()));
    int cols = 1;
    long best = -1;
    for (int c = 1; c <= n && c * kCell + kPad <= kMaxSide; ++c) {
        const int rows = (n + c - 1) / c;
        const long area = static_cast<long>(c * kCell + kPad) * (rows * kCell + kPad);
        if (best < 0 || area < best) best = area, cols = c;
    }
    const int rows = (n + cols - 1) / cols;
    auto tex = Texture::Create(cols * kCell + kPad, rows * kCell + kPad);
    auto atlas = std::make_shared<SpriteAtlas>(kAtlasPath, tex);
    for (size_t i = 0; i < images.size(); ++i) {
        const int x = kPad + static_cast<int>(i) % cols * kCell, y = kPad + static_cast<int>(i) / cols * kCell;
        tex->SetRegion(x, y, kSize, kSize, images[i].rgba.data());
        atlas->AddSprite(images[i].name, x, y, kSize, kSize);
    }
    tex->MarkUploaded();
    SpriteAtlas::Register(kAtlasPath, atlas);
}
} // namespace

int Build(const std::vector<std::string>& skinNames) {
    Engine* engine = Engine::Instance();
    RenderSystem* render = engine ? engine->FindSubsystem<RenderSystem>() : nullptr;
    bool draws = render && render->Draws();
    std::vector<SpriteAtlas::Image> images;
    int rendered = 0;
    GameObject* studio = nullptr;
    Camera* cam = nullptr;
    std::shared_ptr<RenderTexture> rt;
    // A portrait light for the studio, from above the camera's left: the field's own comes later.
    RenderSettings& settings = RenderSettings::Current();
    const RenderSettings fieldLight = settings;
    if (draws) {
        settings.lightDirection = Vector3(-0.45f, -0.7f, 1.0f);
        settings.ambient = Color(0.6f, 0.6f, 0.65f, 1);
        studio = GameObject::Create("ThumbnailStudio");
        studio->GetTransform()->Position(kStudio);
        GameObject* camObj = GameObject::Create("ThumbnailCamera", studio->GetTransform());
        // Head and shoulders, from a little above the eyes: the faces, hair and hats are what tell the
        // skins apart at the store's size (hats reach 2.4 m, the shoulders sit at 1.5 m).
        camObj->GetTransform()->LocalPosition({0, 2.15f, -2.35f});
        camObj->GetTransform()->LookAt(kStudio + Vector3{0, 1.92f, 0});
        cam = camObj->AddComponent<Camera>();
        cam->FieldOfView(30);
        cam->CullingMask(1 << kStudioLayer);
        cam->BackgroundColor(Color(0, 0, 0, 0));
        rt = RenderTexture::Create(kRenderSize, kRenderSize);
        cam->TargetTexture(rt);
        cam->Enabled(false);  // drawn on demand only
    }
    for (const std::string& name : skinNames) {
        std::optional<CharacterLook> look = CharacterLook::Load(name);
        if (!look) look = CharacterLook::Placeholder(name);
        if (draws) {
            GameObject* fig = CharacterModel::BuildDisplay(*look, studio->GetTransform());
            // Turned a little from the camera, so that noses, brims and buns show their shape.
            fig->GetTransform()->LocalEulerAngles({0, 205, 0});
            SetLayer(fig->GetTransform(), kStudioLayer);
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            if (render->RenderCamera(*cam)) px = render->ReadPixels(*rt, w, h);
            DestroyImmediate(fig);
            if (w == kRenderSize && h == kRenderSize && px.size() == static_cast<size_t>(w) * h * 4) {
                images.push_back(Portrait(name, px));
                ++rendered;
                continue;
            }
        }
        images.push_back(Flat(name, *look));
    }
    if (studio) DestroyImmediate(studio);
    settings = fieldLight;
    RegisterGrid(images);
    return rendered;
}

} // namespace Orvane::SkinThumbnails
