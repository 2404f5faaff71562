#include "gameplay/SkinThumbnails.h"

#include "gameplay/CharacterModel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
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
    if (draws) {
        studio = GameObject::Create("ThumbnailStudio");
        studio->GetTransform()->Position(kStudio);
        GameObject* camObj = GameObject::Create("ThumbnailCamera", studio->GetTransform());
        // From the side the scene's light comes from, so the faces are lit.
        camObj->GetTransform()->LocalPosition({0, 1.15f, -4.0f});
        camObj->GetTransform()->LookAt(kStudio + Vector3{0, 0.95f, 0});
        cam = camObj->AddComponent<Camera>();
        cam->FieldOfView(38);
        cam->CullingMask(1 << kStudioLayer);
        cam->BackgroundColor(Color::Hex(0x9fd3f5));
        rt = RenderTexture::Create(kSize, kSize);
        cam->TargetTexture(rt);
        cam->Enabled(false);  // drawn on demand only
    }
    for (const std::string& name : skinNames) {
        std::optional<CharacterLook> look = CharacterLook::Load(name);
        if (!look) look = CharacterLook::Placeholder(name);
        if (draws) {
            GameObject* fig = CharacterModel::BuildDisplay(*look, studio->GetTransform());
            fig->GetTransform()->LocalEulerAngles({0, 200, 0});
            SetLayer(fig->GetTransform(), kStudioLayer);
            int w = 0, h = 0;
            std::vector<uint8_t> px;
            if (render->RenderCamera(*cam)) px = render->ReadPixels(*rt, w, h);
            DestroyImmediate(fig);
            if (w == kSize && h == kSize && !px.empty()) {
                images.push_back({name, w, h, std::move(px)});
                ++rendered;
                continue;
            }
        }
        images.push_back(Flat(name, *look));
    }
    if (studio) DestroyImmediate(studio);
    SpriteAtlas::Build(kAtlasPath, images);
    return rendered;
}

} // namespace Orvane::SkinThumbnails
