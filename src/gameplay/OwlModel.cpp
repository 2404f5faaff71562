#include "gameplay/OwlModel.h"

#include <memory>
#include <vector>

#include "gameplay/TaggerController.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Orvane {

namespace {
using MeshPtr = std::shared_ptr<Mesh>;

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }

const Color32 kFeather{128, 92, 62, 255}, kFace{236, 214, 170, 255}, kBeak{245, 170, 40, 255};
const Color32 kWhite{250, 250, 245, 255}, kBrow{70, 48, 32, 255}, kDark{30, 24, 20, 255};

// What both heads share, in the head's own frame (up = +y, face towards +z).
void Skull(std::vector<Mesh::Part>& p) {
    p.push_back({Mesh::Sphere(2.0f, 8, 12, kFeather), At({0, 1.7f, 0}, {}, {1.15f, 1.0f, 1.0f})});
    p.push_back({Mesh::Cylinder(1.55f, 0.4f, 14, kFace), At({0, 1.7f, 1.55f}, {90, 0, 0}, {1.15f, 1, 0.85f})});
}

// Turned away: small dark pupils under heavy lids (the lids are a part of their own), beak shut.
MeshPtr CalmHead() {
    std::vector<Mesh::Part> p;
    Skull(p);
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Cylinder(0.72f, 0.22f, 12, kWhite), At({sx * 0.72f, 1.95f, 1.8f}, {90, 0, 0})});
        p.push_back({Mesh::Cylinder(0.3f, 0.24f, 10, kDark), At({sx * 0.72f, 1.85f, 1.86f}, {90, 0, 0})});
    }
    p.push_back({Mesh::Box({0.42f, 0.62f, 0.5f}, kBeak), At({0, 1.35f, 2.0f}, {20, 0, 0})});
    return Mesh::Merge(p, "OwlHead");
}

// The lids over the calm eyes, hanging from their top edge (the part's origin): scaled down in
// height they lift and the eyes open.
MeshPtr Lids() {
    std::vector<Mesh::Part> p;
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Box({1.5f, 0.82f, 0.3f}, kFeather), At({sx * 0.72f, -0.41f, 0})});
        p.push_back({Mesh::Box({1.5f, 0.08f, 0.32f}, kBrow), At({sx * 0.72f, -0.8f, 0.01f})});
    }
    return Mesh::Merge(p, "OwlLids");
}

// Ear tufts standing up from their base (the part's origin): flat when drowsy, up when alert.
MeshPtr Tufts() {
    std::vector<Mesh::Part> p;
    for (float sx : {-1.0f, 1.0f})
        p.push_back({Mesh::Box({0.5f, 1.3f, 0.4f}, kFeather), At({sx * 1.3f, 0.55f, 0.1f}, {0, 0, -sx * 18})});
    return Mesh::Merge(p, "OwlTufts");
}

// Watching: eyes wide open with red rings, frowning brows, beak open on a dark mouth, tufts up.
MeshPtr WatchHead() {
    const Color32 iris{255, 40, 30, 255};
    std::vector<Mesh::Part> p;
    Skull(p);
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Cylinder(0.86f, 0.22f, 14, kWhite), At({sx * 0.74f, 1.98f, 1.8f}, {90, 0, 0})});
        p.push_back({Mesh::Cylinder(0.56f, 0.24f, 12, iris), At({sx * 0.74f, 1.98f, 1.86f}, {90, 0, 0})});
        p.push_back({Mesh::Box({1.2f, 0.26f, 0.3f}, kBrow), At({sx * 0.72f, 2.92f, 1.92f}, {0, 0, sx * 26})});
        p.push_back({Mesh::Box({0.5f, 1.6f, 0.4f}, kFeather), At({sx * 1.2f, 3.8f, 0.1f}, {0, 0, -sx * 8})});
    }
    p.push_back({Mesh::Box({0.5f, 0.5f, 0.3f}, kDark), At({0, 1.15f, 2.02f})});
    p.push_back({Mesh::Box({0.46f, 0.34f, 0.5f}, kBeak), At({0, 1.52f, 2.05f}, {-10, 0, 0})});
    p.push_back({Mesh::Box({0.4f, 0.22f, 0.42f}, kBeak), At({0, 0.86f, 2.0f}, {25, 0, 0})});
    return Mesh::Merge(p, "OwlHeadAngry");
}

// The lit centres of the watching eyes: drawn unlit, so they glow whatever the light.
MeshPtr EyeGlow() {
    std::vector<Mesh::Part> p;
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Cylinder(0.26f, 0.05f, 10, {255, 244, 150, 255}), At({sx * 0.74f, 1.98f, 1.99f}, {90, 0, 0})});
        p.push_back({Mesh::Cylinder(0.1f, 0.06f, 8, {255, 255, 255, 255}), At({sx * 0.74f, 1.98f, 2.01f}, {90, 0, 0})});
    }
    return Mesh::Merge(p, "OwlEyeGlow");
}

MeshPtr Body() {
    const Color32 wood{150, 100, 60, 255}, band{214, 76, 60, 255}, teal{40, 160, 150, 255};
    std::vector<Mesh::Part> p;
    p.push_back({Mesh::Cylinder(2.3f, 0.8f, 14, wood), At({0, 0.4f, 0})});
    p.push_back({Mesh::Cylinder(1.8f, 5.6f, 14, wood), At({0, 3.6f, 0})});
    p.push_back({Mesh::Cylinder(1.85f, 0.4f, 14, band), At({0, 1.6f, 0})});
    p.push_back({Mesh::Cylinder(1.85f, 0.4f, 14, teal), At({0, 5.6f, 0})});
    p.push_back({Mesh::Sphere(1.4f, 6, 10, kFace), At({0, 3.6f, 1.0f}, {}, {1, 1.25f, 0.6f})});
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Box({0.5f, 3.6f, 1.6f}, wood), At({sx * 2.0f, 3.7f, 0.1f}, {0, 0, sx * 8})});
        p.push_back({Mesh::Box({0.6f, 0.4f, 1.0f}, kBeak), At({sx * 0.7f, 0.95f, 1.7f})});
    }
    return Mesh::Merge(p, "OwlTotem");
}

GameObject* Part(const char* name, Transform* parent, MeshPtr mesh, std::shared_ptr<Material> mat, Vector3 pos = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->LocalPosition(pos);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}
} // namespace

namespace OwlModel {

TaggerController* Build(Transform* parent, float z) {
    GameObject* root = GameObject::Create("Tagger", parent);
    root->GetTransform()->LocalPosition({0, 0, z});
    // The totem faces the field (towards -z).
    root->GetTransform()->LocalEulerAngles({0, 180, 0});
    root->GetTransform()->LocalScale({1.7f, 1.7f, 1.7f});
    auto mat = Material::Create("Owl", Color::White());
    auto glow = Material::Create("OwlGlow", Color::White());
    glow->unlit = true;
    // Everything squashes from the ground up for the wind-up.
    GameObject* body = GameObject::Create("Body", root->GetTransform());
    Part("Totem", body->GetTransform(), Body(), mat);
    // Heads turn about their local z axis; the neck mount turns that axis upright, and the twist
    // under it gives the turn its wind-up and snap without touching the head's own angle.
    GameObject* mount = GameObject::Create("NeckMount", body->GetTransform());
    mount->GetTransform()->LocalPosition({0, 6.2f, 0});
    mount->GetTransform()->LocalEulerAngles({-90, 0, 0});
    GameObject* twist = GameObject::Create("Twist", mount->GetTransform());
    auto makeHead = [&](const char* name, MeshPtr mesh, float angle) {
        GameObject* head = GameObject::Create(name, twist->GetTransform());
        head->GetTransform()->LocalEulerAngles({0, 0, angle});
        // Upright again under the mount; at angle 0 the face looks away from the field.
        GameObject* model = Part("Model", head->GetTransform(), std::move(mesh), mat);
        model->GetTransform()->LocalRotation(Quaternion::AngleAxis(90, Vector3::Right()) *
                                             Quaternion::AngleAxis(180, Vector3::Up()));
        return model;
    };
    GameObject* calm = makeHead("Head", CalmHead(), 0);
    GameObject* lids = Part("Lids", calm->GetTransform(), Lids(), mat, {0, 2.68f, 1.93f});
    GameObject* tufts = Part("Tufts", calm->GetTransform(), Tufts(), mat, {0, 3.1f, 0});
    GameObject* stare = makeHead("AngryHead", WatchHead(), 180);
    Part("Glow", stare->GetTransform(), EyeGlow(), glow);
    GameObject* angry = stare->GetTransform()->Parent()->GetGameObject();
    angry->SetActive(false);

    auto* t = root->AddComponent<TaggerController>();
    t->Setup(calm->GetTransform()->Parent()->GetGameObject(), angry);
    TaggerController::Look look;
    look.body = body->GetTransform();
    look.twist = twist->GetTransform();
    look.lids = lids->GetTransform();
    look.tufts = tufts->GetTransform();
    look.stare = stare->GetTransform();
    t->SetupLook(look);
    return t;
}

} // namespace OwlModel

} // namespace Orvane
