#include "gameplay/CharacterModel.h"
#include "gameplay/JsonColor.h"

#include <nlohmann/json.hpp>

#include "core/GameLayers.h"
#include "gameplay/Outline.h"
#include "gameplay/RunnerAnimations.h"
#include "gameplay/SurvivorObject.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/PackagedResources.h"
#include "platform/time/Random.h"

namespace Orvane {

namespace {
using MeshPtr = std::shared_ptr<Mesh>;

Color32 C32(Color c) { return Color32::From(c); }
Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }

MeshPtr Merge(std::vector<Mesh::Part> parts, const std::string& name) { return Mesh::Merge(parts, name); }

std::shared_ptr<Material> FigureMaterial() {
    static auto m = [] {
        auto mat = Material::Create("Figure", Color::White());
        mat->bands = 3;
        return mat;
    }();
    return m;
}

// Part meshes of the rig, white so that a tint dresses them; one set shared by every figure.
struct RigMeshes {
    MeshPtr hips, hipsSkirt, torso, torsoFemale, upperArm, lowerArm, upperLeg, lowerLeg;
    RigMeshes() {
        const Color32 w{255, 255, 255, 255};
        const Color32 shoe{70, 70, 75, 255};
        hips = Merge({{Mesh::Box({0.42f, 0.24f, 0.26f}, w), At({0, 0, 0})}}, "RigHips");
        hipsSkirt = Merge({{Mesh::Box({0.46f, 0.22f, 0.3f}, w), At({0, 0.02f, 0})},
                           {Mesh::Box({0.54f, 0.2f, 0.36f}, w), At({0, -0.16f, 0})}},
                          "RigHipsSkirt");
        torso = Merge({{Mesh::Box({0.48f, 0.42f, 0.28f}, w), At({0, 0.3f, 0})},
                       {Mesh::Box({0.42f, 0.14f, 0.25f}, w), At({0, 0.06f, 0})},
                       {Mesh::Box({0.14f, 0.08f, 0.14f}, {235, 235, 235, 255}), At({0, 0.53f, 0})}},
                      "RigTorso");
        torsoFemale = Merge({{Mesh::Box({0.42f, 0.4f, 0.26f}, w), At({0, 0.31f, 0})},
                             {Mesh::Box({0.36f, 0.16f, 0.23f}, w), At({0, 0.06f, 0})},
                             {Mesh::Box({0.12f, 0.08f, 0.12f}, {235, 235, 235, 255}), At({0, 0.53f, 0})}},
                            "RigTorsoF");
        upperArm = Merge({{Mesh::Box({0.14f, 0.32f, 0.14f}, w), At({0, -0.14f, 0})}}, "RigUpperArm");
        lowerArm = Merge({{Mesh::Box({0.11f, 0.26f, 0.11f}, w), At({0, -0.13f, 0})},
                          {Mesh::Box({0.12f, 0.1f, 0.13f}, w), At({0, -0.3f, 0.01f})}},
                         "RigLowerArm");
        upperLeg = Merge({{Mesh::Box({0.17f, 0.44f, 0.18f}, w), At({0, -0.2f, 0})}}, "RigUpperLeg");
        lowerLeg = Merge({{Mesh::Box({0.14f, 0.36f, 0.15f}, w), At({0, -0.18f, 0})},
                          {Mesh::Box({0.17f, 0.1f, 0.28f}, shoe), At({0, -0.4f, 0.05f})}},
                         "RigLowerLeg");
    }
};
const RigMeshes& Rig() {
    static RigMeshes rig;
    return rig;
}

// A head of the given look, in the head joint's frame (neck at the origin, face towards +z).
MeshPtr HeadMesh(const CharacterLook& look, const std::string& name) {
    const Color32 skin = C32(look.skin), hair = C32(look.hair), hat = C32(look.hatColor), acc = C32(look.accessoryColor);
    const Color32 eye{30, 30, 40, 255};
    const Color32 cheek = C32(Color::Lerp(look.skin, Color::Hex(0xff7a8a), 0.45f));
    std::vector<Mesh::Part> p;
    p.push_back({Mesh::Box({0.36f, 0.36f, 0.34f}, skin), At({0, 0.21f, 0})});
    p.push_back({Mesh::Box({0.3f, 0.3f, 0.38f}, skin), At({0, 0.2f, 0})});
    p.push_back({Mesh::Box({0.06f, 0.07f, 0.02f}, eye), At({-0.08f, 0.24f, 0.19f})});
    p.push_back({Mesh::Box({0.06f, 0.07f, 0.02f}, eye), At({0.08f, 0.24f, 0.19f})});
    p.push_back({Mesh::Box({0.06f, 0.03f, 0.02f}, cheek), At({-0.12f, 0.16f, 0.185f})});
    p.push_back({Mesh::Box({0.06f, 0.03f, 0.02f}, cheek), At({0.12f, 0.16f, 0.185f})});
    p.push_back({Mesh::Box({0.1f, 0.02f, 0.02f}, {150, 60, 60, 255}), At({0, 0.12f, 0.19f})});
    const std::string& s = look.hairStyle;
    if (s == "short" || s == "spiky" || s == "long" || s == "bun") {
        p.push_back({Mesh::Box({0.39f, 0.1f, 0.37f}, hair), At({0, 0.4f, -0.005f})});
        p.push_back({Mesh::Box({0.39f, 0.22f, 0.1f}, hair), At({0, 0.3f, -0.15f})});
        p.push_back({Mesh::Box({0.05f, 0.16f, 0.3f}, hair), At({-0.185f, 0.31f, -0.02f})});
        p.push_back({Mesh::Box({0.05f, 0.16f, 0.3f}, hair), At({0.185f, 0.31f, -0.02f})});
        p.push_back({Mesh::Box({0.36f, 0.06f, 0.06f}, hair), At({0, 0.36f, 0.17f})});
    }
    if (s == "spiky")
        for (int i = 0; i < 4; ++i)
            p.push_back({Mesh::Box({0.08f, 0.14f, 0.08f}, hair), At({-0.12f + 0.08f * i, 0.47f, 0.02f - 0.03f * i}, {-15, 0, 12.0f - 8 * i})});
    if (s == "long") p.push_back({Mesh::Box({0.4f, 0.42f, 0.1f}, hair), At({0, 0.16f, -0.18f})});
    if (s == "bun") p.push_back({Mesh::Sphere(0.11f, 4, 6, hair), At({0, 0.46f, -0.12f})});
    if (s == "cap") {
        p.push_back({Mesh::Box({0.4f, 0.12f, 0.38f}, hat), At({0, 0.42f, 0})});
        p.push_back({Mesh::Box({0.34f, 0.03f, 0.16f}, hat), At({0, 0.37f, 0.24f})});
        p.push_back({Mesh::Box({0.39f, 0.12f, 0.08f}, hair), At({0, 0.3f, -0.16f})});
    }
    if (s == "beanie") {
        p.push_back({Mesh::Box({0.41f, 0.16f, 0.39f}, hat), At({0, 0.43f, 0})});
        p.push_back({Mesh::Sphere(0.06f, 3, 6, {250, 250, 250, 255}), At({0, 0.54f, 0})});
    }
    if (s == "tophat") {
        p.push_back({Mesh::Cylinder(0.26f, 0.03f, 10, hat), At({0, 0.4f, 0})});
        p.push_back({Mesh::Cylinder(0.16f, 0.26f, 10, hat), At({0, 0.54f, 0})});
        p.push_back({Mesh::Cylinder(0.165f, 0.05f, 10, acc), At({0, 0.44f, 0})});
    }
    if (s == "crown") {
        p.push_back({Mesh::Box({0.39f, 0.08f, 0.37f}, hair), At({0, 0.4f, 0})});
        for (int i = 0; i < 5; ++i)
            p.push_back({Mesh::Box({0.06f, 0.12f, 0.06f}, {255, 205, 40, 255}), At({-0.14f + 0.07f * i, 0.5f, 0.14f})});
        p.push_back({Mesh::Box({0.38f, 0.06f, 0.36f}, {255, 205, 40, 255}), At({0, 0.45f, 0})});
    }
    if (s == "helmet") {
        p.push_back({Mesh::Box({0.44f, 0.24f, 0.42f}, hat), At({0, 0.38f, -0.01f})});
        p.push_back({Mesh::Box({0.36f, 0.08f, 0.04f}, {40, 40, 60, 255}), At({0, 0.27f, 0.21f})});
    }
    const std::string& a = look.accessory;
    if (a == "glasses") {
        p.push_back({Mesh::Box({0.12f, 0.09f, 0.02f}, acc), At({-0.08f, 0.24f, 0.2f})});
        p.push_back({Mesh::Box({0.12f, 0.09f, 0.02f}, acc), At({0.08f, 0.24f, 0.2f})});
        p.push_back({Mesh::Box({0.36f, 0.02f, 0.02f}, acc), At({0, 0.26f, 0.2f})});
    }
    if (a == "headphones") {
        p.push_back({Mesh::Box({0.44f, 0.04f, 0.06f}, acc), At({0, 0.44f, 0})});
        p.push_back({Mesh::Box({0.06f, 0.14f, 0.12f}, acc), At({-0.21f, 0.24f, 0})});
        p.push_back({Mesh::Box({0.06f, 0.14f, 0.12f}, acc), At({0.21f, 0.24f, 0})});
    }
    if (a == "mask") p.push_back({Mesh::Box({0.32f, 0.12f, 0.02f}, acc), At({0, 0.14f, 0.2f})});
    return Merge(p, name);
}

// Extras worn on the torso (backpack, scarf, cape), in the torso joint's frame.
MeshPtr TorsoExtra(const CharacterLook& look) {
    const Color32 acc = C32(look.accessoryColor);
    std::vector<Mesh::Part> p;
    if (look.accessory == "backpack") {
        p.push_back({Mesh::Box({0.36f, 0.4f, 0.14f}, acc), At({0, 0.3f, -0.2f})});
        p.push_back({Mesh::Box({0.3f, 0.12f, 0.06f}, acc), At({0, 0.18f, -0.29f})});
    } else if (look.accessory == "scarf") {
        p.push_back({Mesh::Box({0.36f, 0.1f, 0.32f}, acc), At({0, 0.5f, 0})});
        p.push_back({Mesh::Box({0.1f, 0.26f, 0.04f}, acc), At({0.1f, 0.36f, 0.16f})});
    } else if (look.accessory == "cape") {
        p.push_back({Mesh::Box({0.5f, 0.7f, 0.04f}, acc), At({0, 0.15f, -0.17f}, {8, 0, 0})});
    } else {
        return nullptr;
    }
    return Merge(p, "TorsoExtra");
}

MeshRenderer* AddRenderer(GameObject* go, const MeshPtr& mesh, Color tint) {
    auto* r = go->AddComponent<MeshRenderer>(mesh, FigureMaterial());
    r->Tint(tint);
    return r;
}

struct Built {
    GameObject* root = nullptr;
    Transform* parts[kRigPartCount]{};
    std::vector<MeshRenderer*> body;
};

// The rig with its body meshes; heads are added by the callers.
Built BuildRig(const std::string& name, Transform* parent, const CharacterLook& look) {
    Built b;
    b.root = GameObject::Create(name, parent);
    const RigMeshes& m = Rig();
    auto part = [&](RigPart which, const char*, Transform* p, Vector3 pos) {
        GameObject* go = GameObject::Create(kRigNames[static_cast<int>(which)], p);
        go->GetTransform()->LocalPosition(pos);
        b.parts[static_cast<int>(which)] = go->GetTransform();
        return go;
    };
    float shoulder = look.female ? 0.27f : 0.31f;
    GameObject* hips = part(RigPart::Hips, "Hips", b.root->GetTransform(), {0, kHipHeight, 0});
    b.body.push_back(AddRenderer(hips, look.female ? m.hipsSkirt : m.hips, look.pants));
    GameObject* torso = part(RigPart::Torso, "Torso", hips->GetTransform(), {0, 0.1f, 0});
    b.body.push_back(AddRenderer(torso, look.female ? m.torsoFemale : m.torso, look.shirt));
    if (MeshPtr extra = TorsoExtra(look)) {
        GameObject* e = GameObject::Create("Accessory", torso->GetTransform());
        b.body.push_back(AddRenderer(e, extra, Color::White()));
    }
    part(RigPart::Head, "Head", torso->GetTransform(), {0, 0.56f, 0});
    for (int side = 0; side < 2; ++side) {
        float sx = side == 0 ? -1.0f : 1.0f;
        GameObject* ua = part(side == 0 ? RigPart::UpperArmL : RigPart::UpperArmR, side == 0 ? "UpperArmL" : "UpperArmR",
                              torso->GetTransform(), {sx * shoulder, 0.46f, 0});
        b.body.push_back(AddRenderer(ua, m.upperArm, look.shirt));
        GameObject* la = part(side == 0 ? RigPart::LowerArmL : RigPart::LowerArmR, side == 0 ? "LowerArmL" : "LowerArmR",
                              ua->GetTransform(), {0, -0.29f, 0});
        b.body.push_back(AddRenderer(la, m.lowerArm, look.skin));
        GameObject* ul = part(side == 0 ? RigPart::UpperLegL : RigPart::UpperLegR, side == 0 ? "UpperLegL" : "UpperLegR",
                              hips->GetTransform(), {sx * 0.12f, -0.08f, 0});
        b.body.push_back(AddRenderer(ul, m.upperLeg, look.pants));
        GameObject* ll = part(side == 0 ? RigPart::LowerLegL : RigPart::LowerLegR, side == 0 ? "LowerLegL" : "LowerLegR",
                              ul->GetTransform(), {0, -0.42f, 0});
        b.body.push_back(AddRenderer(ll, m.lowerLeg, look.pants));
    }
    return b;
}

Outline* MakeOutline(GameObject* go, const std::vector<MeshRenderer*>& renderers) {
    auto* o = go->AddComponent<Outline>();
    for (MeshRenderer* r : renderers) o->Targets.emplace_back(r);
    return o;
}

GameObject* AddHead(Built& b, const MeshPtr& mesh, const std::string& name, std::vector<Outline*>& heads) {
    GameObject* h = GameObject::Create(name, b.parts[static_cast<int>(RigPart::Head)]);
    MeshRenderer* r = AddRenderer(h, mesh, Color::White());
    heads.push_back(MakeOutline(h, {r}));
    return h;
}

GameObject* Finish(Built& b, const CharacterLook& look, std::vector<Outline*> heads, float speed, bool gameplay) {
    // Drawn as one instance of all its parts (the heads it may wear included), culled as a whole: the
    // sphere holds the figure in any pose with its outline.
    auto* figure = b.root->AddComponent<FigureRenderer>();
    figure->Bounds({0, 0.9f, 0}, 1.6f);
    figure->Adopt();
    auto* anim = b.root->AddComponent<Animator>();
    const RunnerControllers& rc = RunnerControllers::For(look.female);
    anim->Controller(rc.idle.front());
    Outline* body = MakeOutline(b.root, b.body);
    if (!gameplay) return b.root;
    b.root->Layer(GameLayers::Runner);
    auto* col = b.root->AddComponent<BoxCollider>();
    col->Center({0, 0.9f, 0});
    col->Size({0.6f, 1.8f, 0.5f});
    auto* s = b.root->AddComponent<SurvivorObject>();
    SurvivorObject::Setup setup;
    setup.animator = anim;
    setup.boxCollider = col;
    setup.speed = speed;
    setup.outline = body;
    setup.heads = std::move(heads);
    setup.controllers = &rc;
    s->Configure(setup);
    return b.root;
}


// The crowd's heads: hair style, hair colour and skin tone per variant.
const std::vector<CharacterLook>& RunnerHeads() {
    static const std::vector<CharacterLook> heads = [] {
        std::vector<CharacterLook> v;
        auto add = [&](const char* style, uint32_t hair, uint32_t skin, uint32_t hat = 0xef4444, const char* acc = "none") {
            CharacterLook l;
            l.hairStyle = style;
            l.hair = Color::Hex(hair);
            l.skin = Color::Hex(skin);
            l.hatColor = Color::Hex(hat);
            l.accessory = acc;
            v.push_back(l);
        };
        add("short", 0x2b1d14, 0xf1c27d);
        add("long", 0x6b3e1f, 0xe0ac69);
        add("cap", 0x1b1b1b, 0x8d5524, 0x10b981);
        add("bun", 0xe8c872, 0xffdbac);
        add("spiky", 0xb4462b, 0xf1c27d);
        add("beanie", 0x3a2a1a, 0xc68642, 0xf59e0b);
        add("short", 0x111111, 0x5c3a21, 0xef4444, "glasses");
        return v;
    }();
    return heads;
}

std::vector<MeshPtr>& RunnerHeadMeshes() {
    static std::vector<MeshPtr> meshes = [] {
        std::vector<MeshPtr> v;
        int i = 0;
        for (const CharacterLook& l : RunnerHeads()) v.push_back(HeadMesh(l, "RunnerHead" + std::to_string(i++)));
        return v;
    }();
    return meshes;
}
} // namespace

std::optional<CharacterLook> CharacterLook::Load(const std::string& name) {
    auto text = PackagedResources::ReadText("Prefabs/" + name, {".json"});
    if (!text) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("CharacterLook: malformed Prefabs/" + name);
        return std::nullopt;
    }
    CharacterLook l;
    l.name = name;
    l.female = j.value("gender", std::string("Male")) == "Female";
    l.skin = JsonColor(j, "skin", l.skin);
    l.shirt = JsonColor(j, "shirt", l.shirt);
    l.pants = JsonColor(j, "pants", l.pants);
    l.shoes = JsonColor(j, "shoes", l.shoes);
    l.hair = JsonColor(j, "hair", l.hair);
    l.hairStyle = j.value("hairStyle", l.hairStyle);
    l.hatColor = JsonColor(j, "hatColor", l.hatColor);
    l.accessory = j.value("accessory", l.accessory);
    l.accessoryColor = JsonColor(j, "accessoryColor", l.accessoryColor);
    return l;
}

CharacterLook CharacterLook::Placeholder(const std::string& name) {
    CharacterLook l;
    l.name = name;
    l.shirt = Color::Hex(0xff00ff);
    l.pants = Color::Hex(0x6b7280);
    l.hairStyle = "bald";
    return l;
}

namespace CharacterModel {

const std::vector<Color>& ClothesPalette() {
    static const std::vector<Color> palette = {
        Color::Hex(0xef4444), Color::Hex(0xf97316), Color::Hex(0xfacc15), Color::Hex(0x22c55e),
        Color::Hex(0x14b8a6), Color::Hex(0x3b82f6), Color::Hex(0x6366f1), Color::Hex(0xa855f7),
        Color::Hex(0xec4899), Color::Hex(0xf5f5f4), Color::Hex(0x1f2937), Color::Hex(0x92400e),
    };
    return palette;
}

int RunnerHeadVariantCount() { return static_cast<int>(RunnerHeads().size()); }

GameObject* BuildPlayer(const CharacterLook& look, Transform* parent) {
    Built b = BuildRig(look.name.empty() ? "Player" : look.name, parent, look);
    std::vector<Outline*> heads;
    AddHead(b, HeadMesh(look, "Head_" + look.name), "Head0", heads);
    return Finish(b, look, std::move(heads), kPlayerSpeed, true);
}

GameObject* BuildDisplay(const CharacterLook& look, Transform* parent) {
    Built b = BuildRig(look.name.empty() ? "Display" : look.name, parent, look);
    std::vector<Outline*> heads;
    AddHead(b, HeadMesh(look, "Head_" + look.name), "Head0", heads);
    return Finish(b, look, std::move(heads), kPlayerSpeed, false);
}

GameObject* BuildRunner(Transform* parent) {
    const auto& pal = ClothesPalette();
    const auto& heads = RunnerHeads();
    CharacterLook look;
    look.female = Random::Range(0, 3) == 0;
    look.shirt = pal[Random::Range(0, static_cast<int>(pal.size()))];
    do {
        look.pants = pal[Random::Range(0, static_cast<int>(pal.size()))];
    } while (look.pants == look.shirt);
    // Each runner's arms and face share one skin tone: take it from a head it may wear.
    look.skin = heads[Random::Range(0, static_cast<int>(heads.size()))].skin;
    Built b = BuildRig("Runner", parent, look);
    std::vector<Outline*> outlines;
    auto& meshes = RunnerHeadMeshes();
    for (size_t i = 0; i < meshes.size(); ++i) {
        GameObject* h = AddHead(b, meshes[i], "Head" + std::to_string(i), outlines);
        h->SetActive(i == 0);
    }
    GameObject* runner = Finish(b, look, std::move(outlines), kPlayerSpeed, true);
    // The crowd is posed every third frame (staggered), the player every frame; and only while a camera
    // sees it (the sphere holds the figure with its outline, and the camera's move within a frame).
    if (auto* anim = runner->GetComponent<Animator>()) {
        anim->UpdateInterval(3);
        anim->CullingSphere({0, 0.9f, 0}, 1.6f);
        AnimationSystem::Current().Views(&Camera::Views());
    }
    return runner;
}

void RegisterTemplates(const std::vector<std::string>& skinNames) {
    Templates::Register("Prefabs/Runner", [](Transform* parent) { return BuildRunner(parent); });
    for (const std::string& name : skinNames) {
        std::optional<CharacterLook> look = CharacterLook::Load(name);
        if (!look) Log::Warning("CharacterModel: no model data for skin " + name + "; a placeholder stands in");
        CharacterLook l = look ? *look : CharacterLook::Placeholder(name);
        Templates::Register("Prefabs/" + name, [l](Transform* parent) { return BuildPlayer(l, parent); });
    }
}

} // namespace CharacterModel

} // namespace Orvane
