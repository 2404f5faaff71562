#include "gameplay/InGameField.h"
#include "gameplay/JsonColor.h"

#include "platform/physics/Physics.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/ConstantUtility.h"
#include "core/GameLayers.h"
#include "data/CSVDataManager.h"
#include "data/CharacterSkinUtility.h"
#include "gameplay/CharacterModel.h"
#include "gameplay/FieldCamera.h"
#include "platform/render/FollowCamera.h"
#include "gameplay/GameController.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/PlayerBot.h"
#include "gameplay/SkinThumbnails.h"
#include "gameplay/SurvivorObjectPool.h"
#include "gameplay/TaggerController.h"
#include "platform/anim/Animator.h"
#include "core/GameContext.h"
#include "platform/engine/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/ParticleSystem.h"
#include "platform/input/Screen.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/resources/PackagedResources.h"
#include "scenes/StartupScenes.h"

namespace Orvane {

namespace {
using MeshPtr = std::shared_ptr<Mesh>;

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }


Vector3 ParseVec(const nlohmann::json& j, const char* key, Vector3 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return fallback;
    const auto& a = j[key];
    if (!a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

Level ParseLevel(const std::string& s) {
    if (s == "EASY") return Level::EASY;
    if (s == "NORMAL") return Level::NORMAL;
    if (s == "HARD") return Level::HARD;
    return Level::None;
}

std::shared_ptr<Material> Mat(const std::string& name, Color c, bool unlit = false) {
    auto m = Material::Create(name, c);
    m->unlit = unlit;
    return m;
}

GameObject* Solid(const std::string& name, Transform* parent, MeshPtr mesh, std::shared_ptr<Material> mat,
                  Vector3 pos, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->LocalPosition(pos);
    go->GetTransform()->LocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

GameObject* Zone(const std::string& tag, Transform* parent, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(tag + "Zone", parent);
    go->Tag(tag);
    go->GetTransform()->LocalPosition(center);
    auto* c = go->AddComponent<BoxCollider>();
    c->Size(size);
    c->IsTrigger(true);
    return go;
}

// The owl's head in its own frame (up = +y, face towards +z); `angry` gives frowning brows and glowing
// red eyes.
MeshPtr OwlHead(bool angry) {
    const Color32 feather{128, 92, 62, 255}, face{236, 214, 170, 255}, beak{245, 170, 40, 255}, ring{250, 250, 245, 255};
    const Color32 pupil = angry ? Color32{255, 40, 30, 255} : Color32{30, 24, 20, 255};
    const Color32 brow{70, 48, 32, 255};
    std::vector<Mesh::Part> p;
    p.push_back({Mesh::Sphere(2.0f, 8, 12, feather), At({0, 1.7f, 0}, {}, {1.15f, 1.0f, 1.0f})});
    p.push_back({Mesh::Cylinder(1.55f, 0.4f, 14, face), At({0, 1.7f, 1.55f}, {90, 0, 0}, {1.15f, 1, 0.85f})});
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Cylinder(0.72f, 0.22f, 12, ring), At({sx * 0.72f, 1.95f, 1.8f}, {90, 0, 0})});
        p.push_back({Mesh::Cylinder(angry ? 0.4f : 0.36f, 0.24f, 10, pupil), At({sx * 0.72f, 1.95f, 1.86f}, {90, 0, 0})});
        p.push_back({Mesh::Box({0.5f, 1.1f, 0.4f}, feather), At({sx * 1.25f, 3.55f, 0.1f}, {0, 0, -sx * 22})});
        if (angry) p.push_back({Mesh::Box({1.1f, 0.22f, 0.3f}, brow), At({sx * 0.7f, 2.78f, 1.9f}, {0, 0, sx * 24})});
    }
    p.push_back({Mesh::Box({0.42f, 0.62f, 0.5f}, beak), At({0, 1.35f, 2.0f}, {20, 0, 0})});
    return Mesh::Merge(p, angry ? "OwlHeadAngry" : "OwlHead");
}

MeshPtr OwlBody() {
    const Color32 wood{150, 100, 60, 255}, band{214, 76, 60, 255}, belly{236, 214, 170, 255}, teal{40, 160, 150, 255};
    std::vector<Mesh::Part> p;
    p.push_back({Mesh::Cylinder(2.3f, 0.8f, 14, wood), At({0, 0.4f, 0})});
    p.push_back({Mesh::Cylinder(1.8f, 5.6f, 14, wood), At({0, 3.6f, 0})});
    p.push_back({Mesh::Cylinder(1.85f, 0.4f, 14, band), At({0, 1.6f, 0})});
    p.push_back({Mesh::Cylinder(1.85f, 0.4f, 14, teal), At({0, 5.6f, 0})});
    p.push_back({Mesh::Sphere(1.4f, 6, 10, belly), At({0, 3.6f, 1.0f}, {}, {1, 1.25f, 0.6f})});
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Mesh::Box({0.5f, 3.6f, 1.6f}, wood), At({sx * 2.0f, 3.7f, 0.1f}, {0, 0, sx * 8})});
        p.push_back({Mesh::Box({0.6f, 0.4f, 1.0f}, {245, 170, 40, 255}), At({sx * 0.7f, 0.95f, 1.7f})});
    }
    return Mesh::Merge(p, "OwlTotem");
}

TaggerController* BuildTagger(Transform* parent, float z) {
    GameObject* root = GameObject::Create("Tagger", parent);
    root->GetTransform()->LocalPosition({0, 0, z});
    // The totem faces the field (towards -z).
    root->GetTransform()->LocalEulerAngles({0, 180, 0});
    root->GetTransform()->LocalScale({1.7f, 1.7f, 1.7f});
    auto mat = Mat("Owl", Color::White());
    Solid("Totem", root->GetTransform(), OwlBody(), mat, {0, 0, 0});
    // Heads turn about their local z axis; the neck mount turns that axis upright.
    GameObject* mount = GameObject::Create("NeckMount", root->GetTransform());
    mount->GetTransform()->LocalPosition({0, 6.2f, 0});
    mount->GetTransform()->LocalEulerAngles({-90, 0, 0});
    auto makeHead = [&](const char* name, bool angry, float angle) {
        GameObject* head = GameObject::Create(name, mount->GetTransform());
        head->GetTransform()->LocalEulerAngles({0, 0, angle});
        // Upright again under the mount; at angle 0 the face looks away from the field.
        GameObject* model = Solid("Model", head->GetTransform(), OwlHead(angry), mat, {0, 0, 0});
        model->GetTransform()->LocalRotation(Quaternion::AngleAxis(90, Vector3::Right()) *
                                             Quaternion::AngleAxis(180, Vector3::Up()));
        return head;
    };
    GameObject* head = makeHead("Head", false, 0);
    GameObject* angry = makeHead("AngryHead", true, 180);
    angry->SetActive(false);
    auto* t = root->AddComponent<TaggerController>();
    t->Setup(head, angry);
    return t;
}

// The outlines, light and ambient every field scene is drawn with.
void ApplyFieldLighting(const InGameSceneData& d) {
    RenderSettings& rs = RenderSettings::Current();
    for (int i = 0; i < 3; ++i) rs.outlineColors[i] = d.outlineColors[i];
    rs.lightDirection = Vector3(-0.35f, -1.0f, 0.45f);
    rs.ambient = Color(0.55f, 0.55f, 0.6f, 1);
}

// The trigger over the whole field, from the start line to behind the tagger.
void FieldZone(const InGameSceneData& d, Transform* world) {
    Zone("Field", world, {0, 2, (d.fieldLineZ + d.taggerZ + 14) / 2},
         {2 * d.halfWidth, 4, d.taggerZ + 14 - d.fieldLineZ});
}

void BuildScenery(const InGameSceneData& d, Transform* world) {
    auto ground = Mat("Sand", d.groundColor);
    auto start = Mat("StartArea", d.startColor);
    auto wall = Mat("Wall", d.wallColor);
    auto trim = Mat("WallTrim", d.wallTrimColor);
    auto lineRed = Mat("FieldLine", Color::Hex(0xd93a3a));
    auto lineWhite = Mat("GoalLine", Color::Hex(0xffffff));
    float w = d.halfWidth;
    float nearZ = d.startAreaNear - 12, farZ = d.taggerZ + 14;
    float len = farZ - nearZ;
    Solid("Ground", world, Mesh::Plane(2 * w + 8, len), ground, {0, 0, (nearZ + farZ) / 2});
    Solid("StartArea", world, Mesh::Plane(2 * w, d.startAreaFar - d.startAreaNear), start,
          {0, 0.01f, (d.startAreaNear + d.startAreaFar) / 2});
    Solid("FieldLine", world, Mesh::Box({2 * w, 0.04f, 0.35f}), lineRed, {0, 0.02f, d.fieldLineZ});
    // The goal line: a chequered strip.
    std::vector<Mesh::Part> checks;
    for (int i = 0; i < 22; ++i)
        checks.push_back({Mesh::Box({2 * w / 22, 0.04f, 0.9f}, i % 2 ? Color32{30, 30, 30, 255} : Color32{255, 255, 255, 255}),
                          At({-w + (i + 0.5f) * 2 * w / 22, 0.02f, 0})});
    Solid("GoalLine", world, Mesh::Merge(checks, "GoalChecks"), lineWhite, {0, 0, d.goalLineZ});
    // Walls on both sides and at both ends, with a light trim along the top.
    for (float sx : {-1.0f, 1.0f}) {
        Solid("SideWall", world, Mesh::Box({1, 5, len}), wall, {sx * (w + 0.5f), 2.5f, (nearZ + farZ) / 2});
        Solid("SideTrim", world, Mesh::Box({1.3f, 0.4f, len}), trim, {sx * (w + 0.5f), 5.2f, (nearZ + farZ) / 2});
    }
    Solid("BackWall", world, Mesh::Box({2 * w + 2, 7, 1}), wall, {0, 3.5f, farZ});
    Solid("BackTrim", world, Mesh::Box({2 * w + 2.3f, 0.4f, 1.3f}), trim, {0, 7.2f, farZ});
    Solid("FrontWall", world, Mesh::Box({2 * w + 2, 5, 1}), wall, {0, 2.5f, nearZ});
    // Goal posts with flags, a few trees and rocks along the walls.
    auto post = Mat("Post", Color::Hex(0xffffff));
    auto flag = Mat("Flag", Color::Hex(0xffc93c));
    for (float sx : {-1.0f, 1.0f}) {
        Solid("GoalPost", world, Mesh::Cylinder(0.2f, 4, 8), post, {sx * (w - 1), 2, d.goalLineZ});
        Solid("GoalFlag", world, Mesh::Box({1.4f, 0.9f, 0.05f}), flag, {sx * (w - 1) - sx * 0.7f, 3.5f, d.goalLineZ});
    }
    auto trunk = Mat("Trunk", Color::Hex(0x8b5a2b));
    auto leaves = Mat("Leaves", Color::Hex(0x4caf50));
    auto leavesDark = Mat("LeavesDark", Color::Hex(0x2e8b57));
    auto rock = Mat("Rock", Color::Hex(0xb8a88a));
    for (int i = 0; i < 6; ++i) {
        float sx = i % 2 ? 1.0f : -1.0f;
        float z = nearZ + 10 + i * (len - 20) / 5.0f;
        Solid("Tree", world, Mesh::Cylinder(0.35f, 3, 8), trunk, {sx * (w - 2.2f), 1.5f, z});
        Solid("Crown", world, Mesh::Sphere(1.6f, 5, 8), i % 3 ? leaves : leavesDark, {sx * (w - 2.2f), 3.8f, z});
        Solid("Rock", world, Mesh::Sphere(0.8f, 4, 6), rock, {sx * (w - 4.5f), 0.2f, z + 6}, {0, i * 40.0f, 0});
    }
}

struct Holder {
    Ref<GameController> controller;
} g_field;
} // namespace

InGameSceneData InGameSceneData::Load() {
    InGameSceneData d;
    d.stage = {{Level::EASY, 70, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 65, 3.0f, 4.4f, 0.3f}, {Level::HARD, 50, 3.4f, 5.0f, 0.0f}};
    if (auto text = PackagedResources::ReadText("SceneData/InGame", {".json"})) {
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            d.playerCount = j.value("_playerCount", d.playerCount);
            d.roundTime = j.value("_roundTime", d.roundTime);
            if (j.contains("_stage") && j["_stage"].is_array()) {
                std::vector<Stage> stages;
                for (const auto& s : j["_stage"]) {
                    if (!s.is_object()) continue;
                    Stage st;
                    st.StageLevel = ParseLevel(s.value("StageLevel", std::string()));
                    st.SurvivorPercent = s.value("SurvivorPercent", 100.0f);
                    st.AiMinMoveSpeed = s.value("AiMinMoveSpeed", 0.0f);
                    st.AiMaxMoveSpeed = s.value("AiMaxMoveSpeed", 0.0f);
                    st.LevelPercent = s.value("LevelPercent", 0.0f);
                    stages.push_back(st);
                }
                d.stage = stages;
            }
            d.offset = ParseVec(j, "_offset", d.offset);
            d.defaultCreateCount = j.value("_defaultCreateCount", d.defaultCreateCount);
            d.expandCreateCount = j.value("_expandCreateCount", d.expandCreateCount);
            d.playerSpeed = j.value("_playerSpeed", d.playerSpeed);
            if (j.contains("field") && j["field"].is_object()) {
                const auto& f = j["field"];
                d.fieldLineZ = f.value("fieldLineZ", d.fieldLineZ);
                d.goalLineZ = f.value("goalLineZ", d.goalLineZ);
                d.taggerZ = f.value("taggerZ", d.taggerZ);
                d.halfWidth = f.value("halfWidth", d.halfWidth);
                if (f.contains("startAreaZ") && f["startAreaZ"].is_array() && f["startAreaZ"].size() == 2) {
                    d.startAreaNear = f["startAreaZ"][0].get<float>();
                    d.startAreaFar = f["startAreaZ"][1].get<float>();
                }
                d.groundColor = JsonColor(f, "groundColor", d.groundColor);
                d.startColor = JsonColor(f, "startColor", d.startColor);
                d.skyColor = JsonColor(f, "skyColor", d.skyColor);
                d.wallColor = JsonColor(f, "wallColor", d.wallColor);
                d.wallTrimColor = JsonColor(f, "wallTrimColor", d.wallTrimColor);
            }
            if (j.contains("camera") && j["camera"].is_object()) {
                const auto& c = j["camera"];
                d.cameraOffset = ParseVec(c, "offset", d.cameraOffset);
                d.cameraLookAhead = ParseVec(c, "lookAhead", d.cameraLookAhead);
                d.fieldOfView = c.value("fieldOfView", d.fieldOfView);
            }
            if (j.contains("outlineColors") && j["outlineColors"].is_array())
                for (size_t i = 0; i < 3 && i < j["outlineColors"].size(); ++i) {
                    nlohmann::json one = {{"c", j["outlineColors"][i]}};
                    d.outlineColors[i] = JsonColor(one, "c", d.outlineColors[i]);
                }
        } else {
            Log::Warning("InGameSceneData: malformed SceneData/InGame.json, using defaults");
        }
    }
    if (auto crowd = GameContext::Current().Options().crowd)
        d.playerCount = std::clamp(*crowd, 2, ConstantUtility::SURVIVOR_COUNT);
    if (d.playerCount < 2) d.playerCount = 2;
    return d;
}

namespace InGameField {

namespace {
std::vector<std::string> SkinNames() {
    std::vector<std::string> names;
    if (const CharacterSkinTable* t = CharacterSkinUtility::CharacterSkinInfoList())
        for (const auto& row : *t) names.push_back(row.ThumbnailFileName());
    if (names.empty())
        for (int i = 1; i <= 40; ++i) names.push_back(Log::Format("Skin_%02d", i));
    return names;
}
} // namespace

void RegisterTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    CharacterModel::RegisterTemplates(SkinNames());
}

void Build(Scene&) {
    Build(InGameSceneData::Load());
}

void Build(const InGameSceneData& d) {
    RegisterTemplates();
    // Runners only meet the field's volumes, never each other: those pairs are not even tested.
    Physics::IgnoreLayerCollision(GameLayers::Runner, GameLayers::Runner);
    // The skin store's pictures: rendered from the models once per process.
    static bool thumbnails = false;
    if (!thumbnails) {
        thumbnails = true;
        SkinThumbnails::Build(SkinNames());
    }
    ApplyFieldLighting(d);

    GameObject* world = GameObject::Create("Field");
    BuildScenery(d, world->GetTransform());
    GameObject* frame = GameObject::Create("Survivors", world->GetTransform());
    FieldZone(d, world->GetTransform());
    Zone("Goal", world->GetTransform(), {0, 2, (d.goalLineZ + d.taggerZ + 14) / 2},
         {2 * d.halfWidth, 4, d.taggerZ + 14 - d.goalLineZ});
    TaggerController* tagger = BuildTagger(world->GetTransform(), d.taggerZ);

    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->FieldOfView(d.fieldOfView);
    cam->BackgroundColor(d.skyColor);
    cam->FarClipPlane(250);
    auto* follow = camObj->AddComponent<FollowCamera>();
    follow->Offset(d.cameraOffset);
    follow->LookOffset(d.cameraLookAhead);
    follow->LookAtTarget(true);
    follow->SmoothTime(1.0f / 6.0f);
    camObj->GetTransform()->Position({0, d.cameraOffset.y, -8 + d.cameraOffset.z});
    // The follow camera names the runner; the framing keeps the owl's head and the runner in view.
    camObj->AddComponent<FieldCamera>()->Setup(follow, cam, tagger, d.cameraOffset, d.cameraLookAhead);

    // Confetti: three colours bursting up from the player's feet.
    GameObject* confetti = GameObject::Create("GoalConfetti", world->GetTransform());
    ParticleSystem* main = nullptr;
    const Color colors[3] = {Color::Hex(0xff4d6d), Color::Hex(0xffd23f), Color::Hex(0x3bceac)};
    for (int i = 0; i < 3; ++i) {
        GameObject* go = i == 0 ? confetti : GameObject::Create("Confetti", confetti->GetTransform());
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = 2.0f;
        ps->startLifetime = 2.2f;
        ps->startSpeed = 9.0f;
        ps->startSize = 0.22f;
        ps->spreadAngle = 40;
        ps->gravityModifier = 0.6f;
        ps->startColor = colors[i];
        ps->endColor = Color(colors[i].r, colors[i].g, colors[i].b, 0.2f);
        ps->emissionRate = 45;
        ps->bursts = {{0.0f, 60}};
        if (i == 0) main = ps;
    }
    confetti->SetActive(false);

    GameObject* poolObj = GameObject::Create("SurvivorObjectPool", world->GetTransform());
    auto* pool = poolObj->AddComponent<SurvivorObjectPool>();
    pool->_survivorParentTransform = frame->GetTransform();
    pool->_defaultCreateCount = d.defaultCreateCount;
    pool->_expandCreateCount = d.expandCreateCount;

    GameObject* gcObj = GameObject::Create("GameController");
    auto* gc = gcObj->AddComponent<GameController>();
    GameController::SceneData sd;
    sd.survivorObjectPool = pool;
    sd.survivorParentTransform = frame->GetTransform();
    sd.taggerController = tagger;
    sd.virtualCamera = follow;
    sd.playerCount = d.playerCount;
    sd.roundTime = d.roundTime;
    sd.playerSpeed = d.playerSpeed;
    sd.stage = d.stage;
    sd.offset = d.offset;
    sd.goalParticle = main;
    gc->Configure(sd);
    g_field.controller = gc;

    HudBuilder::Build();
    const std::string& autoplay = GameContext::Current().Options().autoplay;
    if (!autoplay.empty()) PlayerBot::Attach(autoplay);
}

namespace {
int g_fewestInView = 0;

// Keeps the benchmark's crowd running forward over a stretch of the field, each runner going back to
// the near end when it passes the far one, and counts how many the camera holds wholly.
class CrowdLoop : public Component {
public:
    std::vector<Ref<Transform>> runners;
    float nearZ = 0, farZ = 0, speed = 0;
    Ref<Camera> camera;

    void Update() override {
        const float dz = speed * Time::DeltaTime(), span = farZ - nearZ;
        for (auto& r : runners)
            if (Transform* t = r.Get()) {
                Vector3 p = t->Position();
                p.z += dz;
                if (p.z > farZ) p.z -= span;
                t->Position(p);
            }
    }
    void LateUpdate() override {
        Camera* cam = camera.Get();
        if (!cam) return;
        Frustum f(cam->ProjectionMatrix(cam->Aspect(Screen::Width(), Screen::Height())) * cam->ViewMatrix());
        int inView = 0;
        for (auto& r : runners)
            if (Transform* t = r.Get()) inView += f.Contains(t->Position() + Vector3(0, 0.9f, 0), 0.9f);
        g_fewestInView = std::min(g_fewestInView, inView);
    }
};
} // namespace

void BuildCrowdScenario(const InGameSceneData& d) {
    RegisterTemplates();
    Physics::IgnoreLayerCollision(GameLayers::Runner, GameLayers::Runner);
    ApplyFieldLighting(d);
    GameObject* world = GameObject::Create("Field");
    BuildScenery(d, world->GetTransform());
    FieldZone(d, world->GetTransform());
    BuildTagger(world->GetTransform(), d.taggerZ);

    // High behind the start area, looking down on the whole loop: 18 m wide, 20 m deep, across the field line.
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->FieldOfView(d.fieldOfView);
    cam->BackgroundColor(d.skyColor);
    cam->FarClipPlane(250);
    camObj->GetTransform()->Position({0, 30, -38});
    camObj->GetTransform()->LookAt({0, 0, -6});

    GameObject* frame = GameObject::Create("Survivors", world->GetTransform());
    auto* loop = frame->AddComponent<CrowdLoop>();
    loop->nearZ = -17;
    loop->farZ = 3;
    loop->speed = d.playerSpeed;
    loop->camera = cam;
    for (int i = 0; i < d.playerCount; ++i) {
        GameObject* r = CharacterModel::BuildRunner(frame->GetTransform());
        r->GetTransform()->LocalPosition({Random::Range(-9.0f, 9.0f), 0, Random::Range(loop->nearZ, loop->farZ)});
        if (auto* a = r->GetComponent<Animator>()) a->SetTrigger("Run");
        if (auto* c = r->GetComponent<BoxCollider>()) c->IsTrigger(true);  // as while running in a round
        loop->runners.emplace_back(r->GetTransform());
    }
    g_fewestInView = d.playerCount;
}

int CrowdScenarioFewestInView() { return g_fewestInView; }

void GameReady() {
    if (GameController* gc = GameController::Instance()) gc->GameReady();
}
void SetTutorialMode(bool on) {
    if (GameController* gc = GameController::Instance()) gc->IsTutorialMode(on);
}
void SetRoundTime(int seconds) {
    if (GameController* gc = GameController::Instance()) gc->RoundTime(seconds);
}
void SetSkinBoxOpenType(int type) {
    if (GameController* gc = GameController::Instance()) gc->SkinBoxOpenType(type);
}

} // namespace InGameField

} // namespace Orvane
