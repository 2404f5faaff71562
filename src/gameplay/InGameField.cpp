/*
 * Turns the field's tuning data into a running scene. Load starts from built-in defaults, lays the
 * JSON file over them and then the command-line crowd size; Build takes the result and creates the
 * scenery, trigger zones, owl, cameras, effects and runner pool, then hands the connected pieces
 * to the game controller before adding the HUD. The crowd scenario reuses the same scenery and
 * lighting but replaces the game with a looping crowd and a fixed camera that measures how many
 * runners stay in view. The small functions at the end pass start-up settings to the live
 * controller, so they have an effect only after Build.
 */
#include "gameplay/InGameField.h"
#include "core/GameContext.h"
#include "core/IScreen.h"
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
#include "gameplay/FieldFeedback.h"
#include "platform/render/FollowCamera.h"
#include "gameplay/GameController.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/OwlModel.h"
#include "gameplay/PlayerBot.h"
#include "gameplay/SkinThumbnails.h"
#include "gameplay/SurvivorObjectPool.h"
#include "gameplay/TaggerController.h"
#include "platform/anim/Animator.h"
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
#include "ui/PopupKit.h"

namespace Orvane {

namespace {
using MeshPtr = std::shared_ptr<Mesh>;

Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }


// All or nothing: the key must hold an array of exactly three numbers, or the whole fallback is
// returned. [1, 2] or [1, "2", 3] gives the fallback, never a mix of the two.
Vector3 ParseVec(const nlohmann::json& j, const char* key, Vector3 fallback) {
    if (!j.contains(key) || !j[key].is_array() || j[key].size() != 3) return fallback;
    const auto& a = j[key];
    if (!a[0].is_number() || !a[1].is_number() || !a[2].is_number()) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

// The match is exact and case-sensitive, so "easy" or an empty string gives None. Load keeps such
// a row in the stage list all the same.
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

// The mesh and material are shared pointers, so callers can pass the same ones for many objects
// and vary just the placement, which is relative to the parent.
GameObject* Solid(const std::string& name, Transform* parent, MeshPtr mesh, std::shared_ptr<Material> mat,
                  Vector3 pos, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->GetTransform()->LocalPosition(pos);
    go->GetTransform()->LocalEulerAngles(euler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    return go;
}

// A box that reports overlaps without blocking movement. The tag is what tells one zone from
// another, and the object's name is made from it.
GameObject* Zone(const std::string& tag, Transform* parent, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(tag + "Zone", parent);
    go->Tag(tag);
    go->GetTransform()->LocalPosition(center);
    auto* c = go->AddComponent<BoxCollider>();
    c->Size(size);
    c->IsTrigger(true);
    return go;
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
    // With the default data the zone runs from z -2 to 75 + 14 = 89, so its centre is 43.5 and its
    // depth 91. The 14 matches the back wall's distance in BuildScenery; change them together.
    Zone("Field", world, {0, 2, (d.fieldLineZ + d.taggerZ + 14) / 2},
         {2 * d.halfWidth, 4, d.taggerZ + 14 - d.fieldLineZ});
}

// Vertex colours darkened towards the mesh's bottom (by `low` at the lowest point): light gathered
// less near the ground, a little ambient occlusion without a pass of its own.
MeshPtr Graded(MeshPtr m, float low) {
    // Works on the mesh it is given and returns the same one, so pass a mesh nobody else is using.
    // It expects one colour for each position.
    float lo = 1e9f, hi = -1e9f;
    for (const Vector3& p : m->positions) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // Height as 0 at the lowest point and 1 at the highest. A flat mesh has no range to divide
        // by and counts as 1, which leaves its colours as they were.
        float t = hi > lo ? (m->positions[i].y - lo) / (hi - lo) : 1;
        // The square root lifts the lower part quickly. With low = 0.62, a vertex at the bottom
        // keeps 62% of its colour, one at a quarter of the height 0.62 + 0.38 * 0.5 = 81%, and the
        // top all of it.
        float k = low + (1 - low) * std::sqrt(t);
        Color32& c = m->colors[i];
        c = {static_cast<uint8_t>(c.r * k), static_cast<uint8_t>(c.g * k), static_cast<uint8_t>(c.b * k), c.a};
    }
    m->MarkChanged();
    return m;
}

// The sky: a dome around the field, from a pale horizon up to a deeper blue overhead.
MeshPtr SkyDome(Color sky) {
    MeshPtr m = Mesh::Sphere(200, 10, 16);
    const Color horizon = Color::Lerp(sky, Color::White(), 0.55f), zenith = Color::Lerp(sky, Color::Hex(0x2f6fd6), 0.55f);
    for (size_t i = 0; i < m->positions.size(); ++i) {
        // Heights are relative to the dome's centre. The factor 1.8 reaches the full overhead
        // colour at about y = 111 of the 200 radius, and everything below the centre is clamped to
        // the horizon colour.
        float t = std::clamp(m->positions[i].y / 200 * 1.8f, 0.0f, 1.0f);
        m->colors[i] = Color32::From(Color::Lerp(horizon, zenith, t));
    }
    m->MarkChanged();
    return m;
}

// A soft dark strip on the ground, `sizeX` x `sizeZ` facing up: alpha `a` along the edge towards
// `dark`, clear at the opposite one.
MeshPtr GroundFade(float sizeX, float sizeZ, Vector3 dark, uint8_t a) {
    MeshPtr m = Mesh::Plane(sizeX, sizeZ, {0, 0, 0, 0});
    // The plane is centred on its origin, so the sign of the dot product picks the dark side. For
    // a strip 1.6 wide with `dark` = +x, the vertices at x = 0.8 get the alpha, those at -0.8 stay
    // clear, and the blend between them makes the fade.
    for (size_t i = 0; i < m->positions.size(); ++i)
        if (Vector3::Dot(m->positions[i], dark) > 0) m->colors[i].a = a;
    m->MarkChanged();
    return m;
}

void BuildScenery(const InGameSceneData& d, Transform* world) {
    auto ground = Mat("Sand", d.groundColor);
    auto start = Mat("StartArea", d.startColor);
    auto wall = Mat("Wall", d.wallColor);
    auto trim = Mat("WallTrim", d.wallTrimColor);
    // White, because the colours of the lines and flags are in their vertices; one material then
    // serves red, yellow and chequered pieces alike.
    auto lines = Mat("Lines", Color::White());
    auto sky = Mat("Sky", Color::White(), true);
    // The camera is inside the dome and looks at the back of its faces, which would otherwise be
    // culled.
    sky->doubleSided = true;
    auto soft = Mat("SoftShade", Color::White(), true);
    soft->transparent = true;
    float w = d.halfWidth;
    // The scenery reaches 12 behind the start area and 14 behind the tagger. With the defaults
    // that is z -32 to 89, a length of 121 with its middle at 28.5.
    float nearZ = d.startAreaNear - 12, farZ = d.taggerZ + 14;
    float len = farZ - nearZ, midZ = (nearZ + farZ) / 2;
    Solid("Sky", world, SkyDome(d.skyColor), sky, {0, -20, midZ});
    Solid("Ground", world, Mesh::Plane(2 * w + 8, len), ground, {0, 0, midZ});
    // Flat layers are stacked by tiny heights so that they don't flicker through each other:
    // ground at 0, start area at 0.01, wall shade at 0.015, the owl's shadow at 0.02. Keep them
    // distinct when adding another.
    Solid("StartArea", world, Mesh::Plane(2 * w, d.startAreaFar - d.startAreaNear), start,
          {0, 0.01f, (d.startAreaNear + d.startAreaFar) / 2});
    // The start line: a wide red band between white edges. The goal line: two rows of chequers with a
    // yellow edge on the field side, so both read from anywhere on the field.
    const Color32 red{217, 58, 58, 255}, white{255, 255, 255, 255}, black{30, 30, 30, 255}, yellow{255, 201, 60, 255};
    Solid("FieldLine", world,
          Mesh::Merge({{Mesh::Box({2 * w, 0.04f, 0.7f}, red), At({0, 0.02f, 0})},
                       {Mesh::Box({2 * w, 0.05f, 0.14f}, white), At({0, 0.02f, -0.42f})},
                       {Mesh::Box({2 * w, 0.05f, 0.14f}, white), At({0, 0.02f, 0.42f})}},
                      "StartLine"),
          lines, {0, 0, d.fieldLineZ});
    std::vector<Mesh::Part> checks;
    constexpr int kColumns = 22;
    // Each tile is the field's width divided by 22, which is 2 for the default half width of 22.
    // Tile 0 of row 0 is then white and centred at x = -21, z = -0.35 from the line, and the odd
    // sums of column and row are black.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kColumns; ++i)
            checks.push_back({Mesh::Box({2 * w / kColumns, 0.04f, 0.7f}, (i + row) % 2 ? black : white),
                              At({-w + (i + 0.5f) * 2 * w / kColumns, 0.02f, (row - 0.5f) * 0.7f})});
    // Runners come from lower z, so the field side is negative. The rows end at -0.7, and this
    // band, 0.22 deep around -0.81, starts right where they stop.
    checks.push_back({Mesh::Box({2 * w, 0.05f, 0.22f}, yellow), At({0, 0.02f, -0.81f})});
    Solid("GoalLine", world, Mesh::Merge(checks, "GoalChecks"), lines, {0, 0, d.goalLineZ});
    // Walls on both sides and at both ends, darker towards the ground, with a light trim along the top.
    for (float sx : {-1.0f, 1.0f}) {
        // The wall is 1 thick and centred at w + 0.5, so its inner face lies exactly on the half
        // width that the trigger zones use too. Each box is freshly made, which lets Graded darken
        // it in place.
        Solid("SideWall", world, Graded(Mesh::Box({1, 5, len}), 0.62f), wall, {sx * (w + 0.5f), 2.5f, midZ});
        Solid("SideTrim", world, Mesh::Box({1.3f, 0.4f, len}), trim, {sx * (w + 0.5f), 5.2f, midZ});
    }
    Solid("BackWall", world, Graded(Mesh::Box({2 * w + 2, 7, 1}), 0.62f), wall, {0, 3.5f, farZ});
    Solid("BackTrim", world, Mesh::Box({2 * w + 2.3f, 0.4f, 1.3f}), trim, {0, 7.2f, farZ});
    Solid("FrontWall", world, Graded(Mesh::Box({2 * w + 2, 5, 1}), 0.62f), wall, {0, 2.5f, nearZ});
    // Soft shade on the ground along the walls' feet, and the owl's shadow under its totem: one mesh.
    std::vector<Mesh::Part> shade;
    for (float sx : {-1.0f, 1.0f})
        shade.push_back({GroundFade(1.6f, len, {sx, 0, 0}, 90), At({sx * (w - 0.8f), 0.015f, midZ})});
    // The back wall is centred on farZ, so its face is at farZ - 0.5. A strip 1.6 deep centred at
    // farZ - 1.3 ends on that face with its dark edge.
    shade.push_back({GroundFade(2 * w, 1.6f, {0, 0, 1}, 90), At({0, 0.015f, farZ - 1.3f})});
    shade.push_back({Mesh::Disc(6.2f, 24, {0, 0, 0, 130}, {0, 0, 0, 0}, 0.62f), At({0, 0.02f, d.taggerZ})});
    Solid("SoftShade", world, Mesh::Merge(shade, "SoftShade"), soft, {});
    // Goal posts with chequered flags, trees, bushes and rocks along the walls.
    auto post = Mat("Post", Color::Hex(0xffffff));
    std::vector<Mesh::Part> flagParts;
    // Four columns by three rows: i % 4 is the column, i / 4 the row, and an odd sum is black. The
    // tiles add up to a flag 1.4 wide and 0.9 high, centred on its origin.
    for (int i = 0; i < 12; ++i)
        flagParts.push_back({Mesh::Box({0.35f, 0.3f, 0.06f}, (i % 4 + i / 4) % 2 ? black : white),
                             At({-0.525f + (i % 4) * 0.35f, 0.3f - (i / 4) * 0.3f, 0})});
    MeshPtr flagMesh = Mesh::Merge(flagParts, "GoalFlag");
    MeshPtr postMesh = Mesh::Cylinder(0.2f, 5, 8);
    for (float sx : {-1.0f, 1.0f}) {
        Solid("GoalPost", world, postMesh, post, {sx * (w - 1), 2.5f, d.goalLineZ});
        // Subtracting sx * 0.75 hangs each flag from its post towards the middle of the field, on
        // either side.
        Solid("GoalFlag", world, flagMesh, lines, {sx * (w - 1) - sx * 0.75f, 4.4f, d.goalLineZ});
    }
    // One mesh per kind of prop, so that each kind is a single instanced draw.
    auto trunk = Mat("Trunk", Color::Hex(0x8b5a2b));
    auto leaves = Mat("Leaves", Color::Hex(0x4caf50));
    auto leavesDark = Mat("LeavesDark", Color::Hex(0x2e8b57));
    auto rock = Mat("Rock", Color::Hex(0xb8a88a));
    auto flowers = Mat("Flowers", Color::White());
    // Made once and shared by all six placements below; a mesh made inside the loop would break
    // the instancing.
    MeshPtr trunkMesh = Mesh::Cylinder(0.35f, 3, 8), crownMesh = Mesh::Sphere(1.6f, 5, 8), rockMesh = Mesh::Sphere(0.8f, 4, 6);
    // A bush dotted with flowers, against the wall half way between two trees.
    const Color32 petals[3] = {{255, 120, 150, 255}, {255, 220, 90, 255}, {250, 250, 250, 255}};
    std::vector<Mesh::Part> bush{{Mesh::Ellipsoid({1.1f, 0.7f, 0.9f}, 4, 8, {76, 160, 80, 255}), At({0, 0.4f, 0})}};
    // Steps of 1.1 radians take six flowers almost once round the bush. The colours repeat after
    // three, and the heights alternate between 0.75 and 0.87.
    for (int f = 0; f < 6; ++f)
        bush.push_back({Mesh::Sphere(0.14f, 3, 5, petals[f % 3]),
                        At({std::cos(f * 1.1f) * 0.7f, 0.75f + 0.12f * (f % 2), std::sin(f * 1.1f) * 0.55f})});
    MeshPtr bushMesh = Mesh::Merge(bush, "Bush");
    for (int i = 0; i < 6; ++i) {
        float sx = i % 2 ? 1.0f : -1.0f;
        // Six trees have five gaps between them, hence the division by 5. With the defaults the
        // step is 101 / 5 = 20.2, from z -22 to 79, on alternating sides starting at the left.
        float z = nearZ + 10 + i * (len - 20) / 5.0f;
        Solid("Tree", world, trunkMesh, trunk, {sx * (w - 2.2f), 1.5f, z});
        Solid("Crown", world, crownMesh, i % 3 ? leaves : leavesDark, {sx * (w - 2.2f), 3.8f, z});
        Solid("Rock", world, rockMesh, rock, {sx * (w - 4.5f), 0.2f, z + 6}, {0, i * 40.0f, 0});
        Solid("Bush", world, bushMesh, flowers, {sx * (w - 0.9f), 0, z + (len - 20) / 10.0f}, {0, i * 70.0f, 0});
    }
}
} // namespace

InGameSceneData InGameSceneData::Load() {
    InGameSceneData d;
    d.stage = {{Level::EASY, 70, 2.6f, 3.8f, 0.6f}, {Level::NORMAL, 65, 3.0f, 4.4f, 0.3f}, {Level::HARD, 50, 3.4f, 5.0f, 0.0f}};
    if (auto text = PackagedResources::ReadText("SceneData/InGame", {".json"})) {
        // Exceptions are off for the parse, so broken text gives a discarded value. That is not an
        // object, and it ends in the warning below, as does valid JSON with another type at its
        // root.
        nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
        if (j.is_object()) {
            d.playerCount = j.value("_playerCount", d.playerCount);
            d.roundTime = j.value("_roundTime", d.roundTime);
            if (j.contains("_stage") && j["_stage"].is_array()) {
                // The file's rows replace the built-in three as a whole and are not merged with
                // them. A key missing from a row takes the fallback written here, such as 100 for
                // SurvivorPercent, not the built-in value for that level.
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
                // Both ends come from one pair, near first, so the file cannot move one without
                // giving the other.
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
                    // JsonColor looks a colour up by key, so each array entry is wrapped in an
                    // object with a single key. A list shorter than three leaves the remaining
                    // defaults, and further entries are ignored.
                    nlohmann::json one = {{"c", j["outlineColors"][i]}};
                    d.outlineColors[i] = JsonColor(one, "c", d.outlineColors[i]);
                }
        } else {
            Log::Warning("InGameSceneData: malformed SceneData/InGame.json, using defaults");
        }
    }
    // Applied after the file, so the option wins over it. Asking for 1 gives 2, and asking for too
    // many gives SURVIVOR_COUNT.
    if (auto crowd = GameContext::Current().Options().crowd)
        d.playerCount = std::clamp(*crowd, 2, ConstantUtility::SURVIVOR_COUNT);
    // Catches a file that asks for fewer than two; a count from the file has no upper limit here.
    if (d.playerCount < 2) d.playerCount = 2;
    return d;
}

namespace InGameField {

namespace {
// The names come from the skin table; if it is missing or has no rows, they are made up as Skin_01
// to Skin_40.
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
    // The flag is static, so it lasts for the process and a second scene does not register the
    // templates again.
    done = true;
    CharacterModel::RegisterTemplates(SkinNames());
}

void Build(Scene&) {
    Build(InGameSceneData::Load());
}

void Prepare() {
    RegisterTemplates();
    // The skin store's pictures: rendered from the models once per process.
    static bool thumbnails = false;
    // This step has a flag of its own because BuildCrowdScenario registers the templates without
    // making the pictures; one shared flag would then skip them.
    if (!thumbnails) {
        thumbnails = true;
        SkinThumbnails::Build(SkinNames());
    }
}

// The order follows what each part needs. The framing takes the follow camera, the camera and the
// tagger; the shot feedback takes the framing; the controller takes the pool, tagger, follow
// camera and confetti. Keep new parts after the ones they are given.
void Build(const InGameSceneData& d) {
    Prepare();
    // Runners only meet the field's volumes, never each other: those pairs are not even tested.
    Physics::IgnoreLayerCollision(GameLayers::Runner, GameLayers::Runner);
    ApplyFieldLighting(d);

    GameObject* world = GameObject::Create("Field");
    BuildScenery(d, world->GetTransform());
    // The parent of the runners, handed to both the pool and the controller, so the two must get
    // the same transform.
    GameObject* frame = GameObject::Create("Survivors", world->GetTransform());
    FieldZone(d, world->GetTransform());
    // With the defaults this covers z 52 to 89. It lies wholly inside the Field zone, so a runner
    // past the goal line is in both at once.
    Zone("Goal", world->GetTransform(), {0, 2, (d.goalLineZ + d.taggerZ + 14) / 2},
         {2 * d.halfWidth, 4, d.taggerZ + 14 - d.goalLineZ});
    TaggerController* tagger = OwlModel::Build(world->GetTransform(), d.taggerZ);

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
    // Starts where the offset would put the camera for a target at z = -8, which is (0, 8, -18)
    // with the default offset.
    camObj->GetTransform()->Position({0, d.cameraOffset.y, -8 + d.cameraOffset.z});
    // The follow camera names the runner; the framing keeps the owl's head and the runner in view.
    auto* framing = camObj->AddComponent<FieldCamera>();
    framing->Setup(follow, cam, tagger, d.cameraOffset, d.cameraLookAhead);

    // A shot: dust and sparks where the runner falls, and the camera's answer.
    GameObject* puff = GameObject::Create("ShotPuff", world->GetTransform());
    auto* ps = puff->AddComponent<ParticleSystem>();
    ps->startLifetime = 0.7f;
    ps->startSpeed = 4.5f;
    ps->startSize = 0.28f;
    ps->endSizeFactor = 2.2f;
    ps->spreadAngle = 70;
    ps->gravityModifier = 0.5f;
    ps->startColor = Color::Hex(0xfff1c9);
    ps->endColor = Color(0.85f, 0.72f, 0.5f, 0.0f);
    GameObject::Create("FieldFeedback", world->GetTransform())->AddComponent<FieldFeedback>()->Setup(framing, ps);

    // Confetti bursting up from the player's feet: the kit's strips, dots and stars in five colours,
    // turning and fluttering as they drift down and fade. Three systems of the same pieces (the
    // renderer draws them as one batch).
    GameObject* confetti = GameObject::Create("GoalConfetti", world->GetTransform());
    ParticleSystem* main = nullptr;
    const std::vector<Color> palette = {Color::Hex(0xff4d6d), Color::Hex(0xffd23f), Color::Hex(0x3bceac),
                                        Color::Hex(0x4d8dff), Color::Hex(0xb46cff)};
    for (int i = 0; i < 3; ++i) {
        // The first system sits on the parent object and the other two on its children. The
        // controller is given just the first, and the whole group is switched off through the
        // parent.
        GameObject* go = i == 0 ? confetti : GameObject::Create("Confetti", confetti->GetTransform());
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->duration = 2.0f;
        ps->startLifetime = 2.4f;
        ps->startSpeed = 10.0f;
        ps->startSize = 0.5f;
        ps->spreadAngle = 40;
        ps->gravityModifier = 0.6f;
        ps->drag = 0.8f;
        ps->spin = 420;
        ps->flutter = 2.5f;
        ps->startColor = Color::White();
        ps->endColor = Color(1, 1, 1, 0);
        ps->palette = palette;
        // Each sprite found adds its own frame but overwrites the texture, so all pieces have to
        // come from the same texture. A piece without a sprite is left out.
        for (const std::string& piece : PopupKit::ConfettiPieces())
            if (SpriteRef s = PopupKit::Sprite(piece)) {
                ps->texture = s->texture;
                ps->frames.push_back(s->uv);
            }
        ps->emissionRate = 45;
        // Per system. The three together throw 180 pieces at the start and then add 135 a second.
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
    // Called once every field of the scene data is filled in; the pool's settings above are also
    // in place by then.
    gc->Configure(sd);

    HudBuilder::Build();
    const std::string& autoplay = GameContext::Current().Options().autoplay;
    // Comes after HudBuilder::Build, because the HUD's buttons that the bot uses are null before
    // it. An empty option means no bot.
    if (!autoplay.empty()) PlayerBot::Attach(autoplay);
}

namespace {
// The fewest runners the crowd scenario's camera held wholly in one frame (for the benchmark's report).
struct CrowdInView {
    int fewest = 0;
};
// Held by the game context rather than in a static, so each run has a figure of its own.
int& FewestInView() { return GameContext::Current().Own<CrowdInView>().fewest; }

// Keeps the benchmark's crowd running forward over a stretch of the field, each runner going back to
// the near end when it passes the far one, and counts how many the camera holds wholly.
class CrowdLoop : public Component {
public:
    // References rather than plain pointers: a runner that no longer exists is skipped in both
    // passes.
    std::vector<Ref<Transform>> runners;
    float nearZ = 0, farZ = 0, speed = 0;
    Ref<Camera> camera;

    void Update() override {
        const float dz = speed * Time::DeltaTime(), span = farZ - nearZ;
        for (auto& r : runners)
            if (Transform* t = r.Get()) {
                Vector3 p = t->Position();
                p.z += dz;
                // Subtracting the span, instead of setting the near end, keeps the distance
                // between runners. With the loop from -17 to 3, a runner at 3.1 goes on at -16.9.
                if (p.z > farZ) p.z -= span;
                t->Position(p);
            }
    }
    // Runs after the moves in Update, so it counts the positions this frame is drawn with. Without
    // a camera the minimum stays as it was.
    void LateUpdate() override {
        Camera* cam = camera.Get();
        if (!cam) return;
        // Projection times view gives the frustum in world space, where the runners' positions
        // are.
        Frustum f(cam->ProjectionMatrix(cam->Aspect(GameContext::Current().Screen().Width(), GameContext::Current().Screen().Height())) * cam->ViewMatrix());
        int inView = 0;
        // A runner is taken as a sphere of radius 0.9 centred 0.9 above its feet, which spans
        // heights 0 to 1.8. Each one inside adds 1, so a runner cut by the edge does not count.
        for (auto& r : runners)
            if (Transform* t = r.Get()) inView += f.Contains(t->Position() + Vector3(0, 0.9f, 0), 0.9f);
        FewestInView() = std::min(FewestInView(), inView);
    }
};
} // namespace

void BuildCrowdScenario(const InGameSceneData& d) {
    // Called directly and not through Prepare, which would also render the store's thumbnails that
    // this scene has no use for.
    RegisterTemplates();
    Physics::IgnoreLayerCollision(GameLayers::Runner, GameLayers::Runner);
    ApplyFieldLighting(d);
    GameObject* world = GameObject::Create("Field");
    BuildScenery(d, world->GetTransform());
    FieldZone(d, world->GetTransform());
    OwlModel::Build(world->GetTransform(), d.taggerZ);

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
    // The loop's ends are set before the runners are placed, because the random z below is drawn
    // between them.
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
    // Starts at the full count because LateUpdate can only lower it; left at its initial 0, the
    // minimum would stay 0 whatever the camera saw.
    FewestInView() = d.playerCount;
}

int CrowdScenarioFewestInView() { return FewestInView(); }

void GameReady() {
    // Like the three setters below, this does nothing while no controller exists. A value set too
    // early is dropped, not kept for later.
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
