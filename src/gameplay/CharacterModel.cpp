/*
 * Turns a CharacterLook into a jointed figure made of simple solids. BuildRig makes the tree of
 * joints and hangs tinted body meshes on it, AddHead puts one or more heads on the empty head
 * joint, and Finish, which comes last, adds drawing, animation, outline and, for figures in play,
 * the collider and survivor logic. Body meshes, the material and the crowd's heads are built at
 * first use and then shared, so a change to one shows on all figures that use it. The level of
 * detail comes from one global flag, read while shapes are being made.
 */
#include "gameplay/CharacterModel.h"
#include "gameplay/JsonColor.h"

#include <cmath>
#include <functional>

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
// Places a shape in its joint's frame: scaled first, then turned, then moved, so the scale acts
// along the shape's own axes. Angles are in degrees.
Matrix4x4 At(Vector3 p, Vector3 euler = {}, Vector3 s = {1, 1, 1}) { return Matrix4x4::TRS(p, Quaternion::Euler(euler), s); }

MeshPtr Merge(std::vector<Mesh::Part> parts, const std::string& name) { return Mesh::Merge(parts, name); }

std::shared_ptr<Material> FigureMaterial() {
    // Built on the first call and shared from then on. Colour differences come from the mesh
    // colours and each renderer's tint, so changing this material for one figure would change them
    // all.
    static auto m = [] {
        auto mat = Material::Create("Figure", Color::White());
        mat->bands = 3;
        return mat;
    }();
    return m;
}

// While set, shapes are built with fewer facets: the meshes of far runners (beyond kFarDistance a
// runner is under about 80 pixels tall on a phone, where the coarser shapes read the same).
bool g_coarse = false;
// Switches shape building to coarse for the length of a scope, also when the scope is left early.
// The end sets the flag to false rather than to its former value, so these scopes must not be
// nested.
struct Coarse {
    Coarse() { g_coarse = true; }
    ~Coarse() { g_coarse = false; }
};
constexpr float kFarDistance = 18.0f;
// In coarse mode keeps about 60% of the facets, but not fewer than `least` and not more than were
// asked for. 12 with a least of 5 gives 7 (7.2 rounded); 8 gives 5; 4 stays 4, because the outer
// min stops `least` from raising it.
int Fewer(int n, int least) { return g_coarse ? std::min(n, std::max(least, static_cast<int>(std::lround(n * 0.6f)))) : n; }

// Round shapes, few facets: limbs and small features get fewer, the torso and the skull more.
MeshPtr Ball(Vector3 radii, Color32 c, int rings = 4, int segments = 8) {
    // The floors keep a coarse ball solid: 2 rings and 5 segments. The default 4 by 8 becomes 2 by
    // 5, the skull's 6 by 12 becomes 4 by 7.
    return Mesh::Ellipsoid(radii, Fewer(rings, 2), Fewer(segments, 5), c);
}
MeshPtr Pill(float bottom, float top, float length, Color32 c, int segments = 8) {
    // The rounded ends lose a step too when coarse, from 3 to 2, on top of the fewer segments
    // around.
    return Mesh::Capsule(bottom, top, length, Fewer(segments, 4), c, g_coarse ? 2 : 3);
}
MeshPtr Tube(float radius, float height, int segments, Color32 c) { return Mesh::Cylinder(radius, height, Fewer(segments, 5), c); }
constexpr Color32 kWhite{255, 255, 255, 255};

// Part meshes of the rig, white so that a tint dresses them; one set shared by every figure.
struct RigMeshes {
    // Each mesh is modelled in the frame of the joint it hangs on, with the joint at the origin,
    // so that turning the joint swings the part about its end and not about its middle.
    MeshPtr hips, hipsSkirt, torso, torsoFemale, upperArm, lowerArm, upperLeg, lowerLeg, shadow;
    RigMeshes() {
        const Color32 w = kWhite;
        const Color32 shoe{70, 70, 75, 255};
        const Color32 collar{235, 235, 235, 255};
        // Squeezes the round torso from front to back, to 74% of its width.
        const Vector3 flat{1, 1, 0.74f};
        hips = Merge({{Ball({0.2f, 0.15f, 0.15f}, w, 4, 10), At({0, 0, 0})}}, "RigHips");
        hipsSkirt = Merge({{Pill(0.28f, 0.19f, 0.42f, w, 10), At({0, -0.07f, 0}, {}, {1, 1, 0.8f})}}, "RigHipsSkirt");
        torso = Merge({{Pill(0.2f, 0.25f, 0.6f, w, 10), At({0, 0.27f, 0}, {}, flat)},
                       {Pill(0.075f, 0.075f, 0.16f, collar, 8), At({0, 0.54f, 0})}},
                      "RigTorso");
        torsoFemale = Merge({{Pill(0.22f, 0.19f, 0.58f, w, 10), At({0, 0.28f, 0}, {}, flat)},
                             {Pill(0.065f, 0.065f, 0.16f, collar, 8), At({0, 0.54f, 0})}},
                            "RigTorsoF");
        // Shifted down by 0.14 so that the shoulder sits near the top of the limb. The elbow joint
        // is placed at -0.29 in BuildRig; a change of length here needs a matching change there,
        // and the same goes for the legs.
        upperArm = Merge({{Pill(0.078f, 0.07f, 0.34f, w), At({0, -0.14f, 0})}}, "RigUpperArm");
        lowerArm = Merge({{Pill(0.064f, 0.058f, 0.28f, w), At({0, -0.13f, 0})},
                          {Ball({0.075f, 0.08f, 0.07f}, w, 3, 8), At({0, -0.3f, 0.01f})}},
                         "RigLowerArm");
        upperLeg = Merge({{Pill(0.1f, 0.092f, 0.46f, w), At({0, -0.2f, 0})}}, "RigUpperLeg");
        lowerLeg = Merge({{Pill(0.088f, 0.08f, 0.38f, w), At({0, -0.18f, 0})},
                          {Ball({0.095f, 0.065f, 0.16f}, shoe, 3, 8), At({0, -0.39f, 0.045f})}},
                         "RigLowerLeg");
        // A soft dark blob on the ground, blended: it says where the figure stands at any distance.
        shadow = Merge({{Mesh::Disc(0.46f, 16, {0, 0, 0, 110}, {0, 0, 0, 0}, 0.4f), At({0, 0.012f, 0})}}, "RigShadow");
    }
};
const RigMeshes& Rig() {
    // Built when the first figure asks for it and kept for good. It must not be first reached
    // while a Coarse scope is open, or the near meshes would stay coarse for the whole run.
    static RigMeshes rig;
    return rig;
}
const RigMeshes& FarRig() {
    static RigMeshes rig = [] {
        // The guard lives until the lambda has returned, so the whole set is built with the flag
        // on and shapes made afterwards get full detail again.
        Coarse coarse;
        return RigMeshes();
    }();
    return rig;
}

// The hair over the top and back of the skull, leaving the face clear below the fringe.
void HairShell(std::vector<Mesh::Part>& p, Color32 hair) {
    // Centred 0.09 higher and 0.035 further back than the skull, which decides where the fringe
    // ends. At height 0.33 the hair reaches z 0.225 and the skull about 0.213, so hair covers it;
    // at height 0.24 the hair reaches about 0.202 and the skull 0.23, so the face shows.
    p.push_back({Ball({0.27f, 0.22f, 0.26f}, hair, 5, 12), At({0, 0.33f, -0.035f})});
}

// The skin-coloured shapes of a face: a big round skull, blush, ears and a small nose.
void FaceShapes(std::vector<Mesh::Part>& p, Color32 skin, Color32 cheek) {
    p.push_back({Ball({0.25f, 0.24f, 0.23f}, skin, 6, 12), At({0, 0.24f, 0})});
    // Mirrors the paired shapes: sx is -1 for one side and 1 for the other, and only x is
    // multiplied by it.
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Ball({0.046f, 0.026f, 0.012f}, cheek, 2, 6), At({sx * 0.14f, 0.17f, 0.178f})});
        p.push_back({Ball({0.04f, 0.06f, 0.04f}, skin, 3, 6), At({sx * 0.245f, 0.23f, 0})});
    }
    p.push_back({Ball({0.03f, 0.028f, 0.03f}, skin, 3, 6), At({0, 0.2f, 0.222f})});
}

// Two dark eyes with a glint and a smile, the same on every face.
void FaceFeatures(std::vector<Mesh::Part>& p) {
    const Color32 eye{30, 30, 40, 255};
    for (float sx : {-1.0f, 1.0f}) {
        p.push_back({Ball({0.036f, 0.05f, 0.02f}, eye, 3, 6), At({sx * 0.085f, 0.25f, 0.212f})});
        // The glint's centre lies at the front of the eye (0.212 + 0.02 = 0.232), so half of it
        // stands out. The -0.01 is not multiplied by sx: both glints shift the same way, as if
        // from one light.
        p.push_back({Ball({0.013f, 0.013f, 0.01f}, kWhite, 2, 4), At({sx * 0.085f - 0.01f, 0.268f, 0.232f})});
    }
    p.push_back({Ball({0.042f, 0.013f, 0.012f}, {150, 60, 60, 255}, 2, 6), At({0, 0.135f, 0.207f}, {-12, 0, 0})});
}

// Styles whose hair covers the skull, including the two hats that sit on top of hair. Cap, beanie
// and helmet bring their own cover, and a bald head needs none.
bool HasHairShell(const std::string& s) {
    return s == "short" || s == "spiky" || s == "long" || s == "bun" || s == "tophat" || s == "crown";
}

// A look's own hair, hat and head accessory, in the head joint's frame (neck at the origin, face towards
// +z); the hair shell over the skull only when `shell`.
void HairAndHat(std::vector<Mesh::Part>& p, const CharacterLook& look, bool shell) {
    // Colours are baked into the shapes here, so the result has to be drawn with a white tint. A
    // style or accessory name that matches no branch adds nothing and raises no error; "bald"
    // works in just that way.
    const Color32 hair = C32(look.hair), hat = C32(look.hatColor), acc = C32(look.accessoryColor);
    const Color32 gold{255, 205, 40, 255};
    const std::string& s = look.hairStyle;
    // The crowd passes false because its heads already carry one common shell tinted per head;
    // adding it here as well would draw the hair twice.
    if (shell && HasHairShell(s)) HairShell(p, hair);
    if (s == "spiky")
        for (int i = 0; i < 5; ++i) {
            // Spreads five spikes from t = -1 to 1. The first stands at x -0.13 and leans 28
            // degrees, the middle one is upright at x 0, the last mirrors the first. The i % 2
            // term sets the second and fourth 0.04 further back, so the row is not a straight
            // line.
            float t = -1 + 0.5f * i;
            p.push_back({Pill(0.055f, 0.012f, 0.22f, hair, 6), At({t * 0.13f, 0.53f - 0.02f * std::fabs(t), -0.03f - 0.04f * (i % 2)}, {-20, 0, -t * 28})});
        }
    if (s == "long") p.push_back({Ball({0.25f, 0.29f, 0.12f}, hair, 5, 10), At({0, 0.15f, -0.13f})});
    if (s == "bun") p.push_back({Ball({0.11f, 0.11f, 0.11f}, hair, 4, 8), At({0, 0.53f, -0.13f})});
    if (s == "cap") {
        p.push_back({Ball({0.24f, 0.12f, 0.1f}, hair, 3, 8), At({0, 0.24f, -0.16f})});
        p.push_back({Ball({0.265f, 0.17f, 0.255f}, hat, 5, 12), At({0, 0.36f, -0.01f})});
        p.push_back({Ball({0.2f, 0.022f, 0.14f}, hat, 3, 10), At({0, 0.335f, 0.22f})});
        p.push_back({Ball({0.03f, 0.02f, 0.03f}, hat, 2, 6), At({0, 0.53f, -0.01f})});
    }
    if (s == "beanie") {
        p.push_back({Ball({0.27f, 0.21f, 0.265f}, hat, 5, 12), At({0, 0.35f, -0.02f})});
        // The band is the hat's own colour darkened by 18%, so it stays visible on a hat of any
        // but the darkest colours.
        p.push_back({Tube(0.262f, 0.08f, 12, C32(Color::Lerp(look.hatColor, Color::Black(), 0.18f))), At({0, 0.325f, -0.012f})});
        p.push_back({Ball({0.075f, 0.075f, 0.075f}, {250, 250, 250, 255}, 4, 8), At({0, 0.57f, -0.02f})});
    }
    if (s == "tophat") {
        p.push_back({Tube(0.29f, 0.03f, 14, hat), At({0, 0.47f, 0})});
        p.push_back({Tube(0.17f, 0.28f, 14, hat), At({0, 0.62f, 0})});
        // The ribbon's radius is 0.005 larger than the hat's, enough to keep it outside the
        // surface it wraps.
        p.push_back({Tube(0.175f, 0.05f, 14, acc), At({0, 0.51f, 0})});
    }
    if (s == "crown") {
        p.push_back({Tube(0.2f, 0.08f, 12, gold), At({0, 0.53f, -0.01f})});
        for (int i = 0; i < 5; ++i) {
            // Angles run from 18 to 162 degrees in steps of 36, so the points stand on the front
            // half of the ring; the middle one, at 90 degrees, is straight above the face.
            float a = Mathf::PI * (0.1f + 0.2f * i);
            p.push_back({Pill(0.04f, 0.008f, 0.14f, gold, 6), At({std::cos(a) * 0.17f, 0.6f, std::sin(a) * 0.17f - 0.01f})});
        }
        p.push_back({Ball({0.035f, 0.035f, 0.02f}, {220, 40, 80, 255}, 3, 6), At({0, 0.53f, 0.2f})});
    }
    if (s == "helmet") {
        p.push_back({Ball({0.29f, 0.26f, 0.28f}, hat, 5, 12), At({0, 0.33f, -0.07f})});
        // A stripe over the helmet: narrow in x, but with slightly larger radii in y and z than
        // the shell (0.262 and 0.285 against 0.26 and 0.28), so only a thin band of it comes
        // through along the middle.
        p.push_back({Ball({0.05f, 0.262f, 0.285f}, kWhite, 5, 8), At({0, 0.335f, -0.07f})});
        p.push_back({Ball({0.21f, 0.03f, 0.05f}, {40, 40, 60, 255}, 2, 8), At({0, 0.345f, 0.185f})});
    }
    const std::string& a = look.accessory;
    if (a == "glasses") {
        // The quarter turn about x makes the flat ends of each disc face forwards, as lenses do.
        for (float sx : {-1.0f, 1.0f})
            p.push_back({Tube(0.058f, 0.016f, 10, acc), At({sx * 0.085f, 0.25f, 0.228f}, {90, 0, 0})});
        p.push_back({Ball({0.04f, 0.01f, 0.01f}, acc, 2, 6), At({0, 0.262f, 0.232f})});
    }
    if (a == "headphones") {
        // Lying on its side, this bar spans the top of the head; the two slanted arms at x -0.25
        // and 0.25 link its ends to the ear cups.
        p.push_back({Pill(0.024f, 0.024f, 0.5f, acc, 6), At({0, 0.52f, 0}, {0, 0, 90})});
        for (float sx : {-1.0f, 1.0f}) {
            p.push_back({Pill(0.022f, 0.022f, 0.26f, acc, 6), At({sx * 0.25f, 0.4f, 0}, {0, 0, sx * 14})});
            p.push_back({Tube(0.075f, 0.07f, 10, acc), At({sx * 0.265f, 0.24f, 0}, {0, 0, 90})});
        }
    }
    if (a == "mask") p.push_back({Ball({0.21f, 0.085f, 0.1f}, acc, 3, 10), At({0, 0.15f, 0.14f})});
}

// Half skin, half pink, so the blush follows the skin tone instead of being one colour on all
// faces.
Color32 Cheek(Color skin) { return C32(Color::Lerp(skin, Color::Hex(0xff7a8a), 0.5f)); }

// A head of the given look, in the head joint's frame: face, features, hair and hat.
MeshPtr HeadMesh(const CharacterLook& look, const std::string& name) {
    std::vector<Mesh::Part> p;
    FaceShapes(p, C32(look.skin), Cheek(look.skin));
    FaceFeatures(p);
    HairAndHat(p, look, true);
    return Merge(p, name);
}

// The clothes' own shapes over the plain torso: a hood and pocket, a bib with straps, an open jacket
// over a light shirt, stripes.
void OutfitParts(const CharacterLook& look, std::vector<Mesh::Part>& p) {
    const Color32 shirt = C32(look.shirt), dark = C32(Color::Lerp(look.shirt, Color::Black(), 0.22f));
    const Color32 light{245, 245, 240, 255};
    // Only one outfit applies. "shorts" and "dress" have no branch here because they add no
    // shapes: BuildRig handles them by choosing other meshes and tints.
    const std::string& o = look.outfit;
    if (o == "hoodie") {
        p.push_back({Ball({0.2f, 0.13f, 0.12f}, shirt, 4, 10), At({0, 0.52f, -0.13f}, {-20, 0, 0})});
        p.push_back({Ball({0.15f, 0.08f, 0.03f}, dark, 3, 8), At({0, 0.14f, 0.16f})});
        for (float sx : {-1.0f, 1.0f}) p.push_back({Pill(0.012f, 0.012f, 0.16f, light, 4), At({sx * 0.05f, 0.4f, 0.19f})});
    } else if (o == "overalls") {
        const Color32 pants = C32(look.pants);
        p.push_back({Ball({0.15f, 0.14f, 0.04f}, pants, 3, 8), At({0, 0.2f, 0.165f})});
        for (float sx : {-1.0f, 1.0f}) {
            p.push_back({Pill(0.025f, 0.025f, 0.34f, pants, 4), At({sx * 0.1f, 0.38f, 0.15f}, {-8, 0, 0})});
            p.push_back({Ball({0.022f, 0.022f, 0.012f}, {250, 205, 60, 255}, 2, 6), At({sx * 0.1f, 0.28f, 0.19f})});
        }
    } else if (o == "jacket") {
        p.push_back({Ball({0.08f, 0.24f, 0.03f}, light, 3, 8), At({0, 0.3f, 0.17f})});
        for (float sx : {-1.0f, 1.0f}) p.push_back({Ball({0.07f, 0.05f, 0.03f}, dark, 2, 6), At({sx * 0.09f, 0.5f, 0.14f}, {0, 0, sx * 30})});
    } else if (o == "stripes") {
        for (float y : {0.12f, 0.26f, 0.4f})
            p.push_back({Tube(0.225f, 0.05f, 12, light), At({0, y, 0}, {}, {1, 1, 0.78f})});
    }
}

// Extras worn on the torso (clothes' shapes, backpack, scarf, cape), in the torso joint's frame.
MeshPtr TorsoExtra(const CharacterLook& look) {
    const Color32 acc = C32(look.accessoryColor);
    std::vector<Mesh::Part> p;
    OutfitParts(look, p);
    if (look.accessory == "backpack") {
        p.push_back({Ball({0.2f, 0.22f, 0.09f}, acc, 4, 10), At({0, 0.3f, -0.2f})});
        p.push_back({Ball({0.13f, 0.08f, 0.05f}, C32(Color::Lerp(look.accessoryColor, Color::White(), 0.25f)), 3, 8), At({0, 0.2f, -0.27f})});
    } else if (look.accessory == "scarf") {
        p.push_back({Ball({0.19f, 0.07f, 0.15f}, acc, 3, 10), At({0, 0.52f, 0})});
        p.push_back({Pill(0.05f, 0.045f, 0.28f, acc, 6), At({0.1f, 0.38f, 0.14f}, {10, 0, 0})});
    } else if (look.accessory == "cape") {
        p.push_back({Ball({0.27f, 0.42f, 0.035f}, acc, 4, 10), At({0, 0.18f, -0.19f}, {8, 0, 0})});
    }
    // Null when the look wears nothing extra on the torso, which tells BuildRig to create no
    // object for it. Head accessories such as glasses count as nothing here, since HairAndHat
    // draws them.
    return p.empty() ? nullptr : Merge(p, "TorsoExtra");
}

MeshRenderer* AddRenderer(GameObject* go, const MeshPtr& mesh, Color tint, MeshPtr far = nullptr) {
    auto* r = go->AddComponent<MeshRenderer>(mesh, FigureMaterial());
    r->Tint(tint);
    // Without a far mesh the renderer is left as it is; heads made for one look and torso extras
    // take this path.
    if (far) r->FarMesh(std::move(far));
    return r;
}

// What BuildRig hands to AddHead and Finish: the root, the joints indexed by RigPart, and the
// renderers that the body outline will surround. The shadow is left out of `body`, so it gets no
// outline.
struct Built {
    GameObject* root = nullptr;
    Transform* parts[kRigPartCount]{};
    std::vector<MeshRenderer*> body;
};

// The rig with its body meshes (and their coarse twins for a figure seen far away); heads are added by
// the callers.
Built BuildRig(const std::string& name, Transform* parent, const CharacterLook& look, bool seenFar = false) {
    Built b;
    b.root = GameObject::Create(name, parent);
    const RigMeshes& m = Rig();
    // The coarse set is reached only for figures that ask for it, so a scene with just players or
    // display figures does not build it.
    const RigMeshes* f = seenFar ? &FarRig() : nullptr;
    // Takes a pointer to a member, so that the same part can be picked from the far set, or null
    // when there is none. The member named must match the near mesh passed beside it.
    auto far = [f](MeshPtr RigMeshes::*mesh) { return f ? f->*mesh : nullptr; };
    // Hangs on the root and not on the hips, so movement of the joints does not lift or tilt it.
    AddRenderer(GameObject::Create("Shadow", b.root->GetTransform()), m.shadow, Color::White());
    auto part = [&](RigPart which, const char*, Transform* p, Vector3 pos) {
        GameObject* go = GameObject::Create(kRigNames[static_cast<int>(which)], p);
        go->GetTransform()->LocalPosition(pos);
        b.parts[static_cast<int>(which)] = go->GetTransform();
        return go;
    };
    float shoulder = look.female ? 0.27f : 0.31f;
    const bool dress = look.outfit == "dress";
    // Bare lower legs for shorts and dresses: with "shorts" the thighs keep the trouser colour and
    // the shins take the skin's. For other outfits the whole leg is in the trouser colour.
    const Color lowerLegs = look.outfit == "shorts" || dress ? look.skin : look.pants;
    GameObject* hips = part(RigPart::Hips, "Hips", b.root->GetTransform(), {0, kHipHeight, 0});
    // A dress takes the skirt shape whatever the gender, in the shirt's colour, so that it runs on
    // from the torso. A female look without a dress has the same shape in the trouser colour.
    b.body.push_back(AddRenderer(hips, look.female || dress ? m.hipsSkirt : m.hips, dress ? look.shirt : look.pants,
                                  far(look.female || dress ? &RigMeshes::hipsSkirt : &RigMeshes::hips)));
    GameObject* torso = part(RigPart::Torso, "Torso", hips->GetTransform(), {0, 0.1f, 0});
    b.body.push_back(AddRenderer(torso, look.female ? m.torsoFemale : m.torso, look.shirt,
                                  far(look.female ? &RigMeshes::torsoFemale : &RigMeshes::torso)));
    if (MeshPtr extra = TorsoExtra(look)) {
        GameObject* e = GameObject::Create("Accessory", torso->GetTransform());
        b.body.push_back(AddRenderer(e, extra, Color::White()));
    }
    // Left without a mesh: this is the joint that AddHead hangs heads on, so one animated joint
    // moves whichever head is worn. Head and arms are children of the torso, legs of the hips, so
    // leaning the torso leaves the legs in place.
    part(RigPart::Head, "Head", torso->GetTransform(), {0, 0.56f, 0});
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left, at negative x. Each pass adds an arm and a leg, upper part first,
        // because the lower part needs it as parent.
        float sx = side == 0 ? -1.0f : 1.0f;
        GameObject* ua = part(side == 0 ? RigPart::UpperArmL : RigPart::UpperArmR, side == 0 ? "UpperArmL" : "UpperArmR",
                              torso->GetTransform(), {sx * shoulder, 0.46f, 0});
        b.body.push_back(AddRenderer(ua, m.upperArm, look.shirt, far(&RigMeshes::upperArm)));
        GameObject* la = part(side == 0 ? RigPart::LowerArmL : RigPart::LowerArmR, side == 0 ? "LowerArmL" : "LowerArmR",
                              ua->GetTransform(), {0, -0.29f, 0});
        b.body.push_back(AddRenderer(la, m.lowerArm, look.skin, far(&RigMeshes::lowerArm)));
        GameObject* ul = part(side == 0 ? RigPart::UpperLegL : RigPart::UpperLegR, side == 0 ? "UpperLegL" : "UpperLegR",
                              hips->GetTransform(), {sx * 0.12f, -0.08f, 0});
        b.body.push_back(AddRenderer(ul, m.upperLeg, look.pants, far(&RigMeshes::upperLeg)));
        GameObject* ll = part(side == 0 ? RigPart::LowerLegL : RigPart::LowerLegR, side == 0 ? "LowerLegL" : "LowerLegR",
                              ul->GetTransform(), {0, -0.42f, 0});
        b.body.push_back(AddRenderer(ll, m.lowerLeg, lowerLegs, far(&RigMeshes::lowerLeg)));
    }
    return b;
}

Outline* MakeOutline(GameObject* go, const std::vector<MeshRenderer*>& renderers) {
    auto* o = go->AddComponent<Outline>();
    for (MeshRenderer* r : renderers) o->Targets.emplace_back(r);
    return o;
}

// Gives the head an outline of its own, apart from the body's, so it goes on and off with the head
// object. Outlines are appended in the order heads are added, so an index into `heads` is also the
// head's number.
GameObject* AddHead(Built& b, const MeshPtr& mesh, const std::string& name, std::vector<Outline*>& heads) {
    GameObject* h = GameObject::Create(name, b.parts[static_cast<int>(RigPart::Head)]);
    MeshRenderer* r = AddRenderer(h, mesh, Color::White());
    heads.push_back(MakeOutline(h, {r}));
    return h;
}

// A shape of a head that other heads share: its mesh near and far, and its tint.
struct HeadShape {
    MeshPtr mesh, far;
    Color tint;
};

// As above, but with several renderers on one object and a single outline around them all, so a
// head put together from shared shapes is still switched as one thing.
GameObject* AddHead(Built& b, const std::vector<HeadShape>& shapes, const std::string& name, std::vector<Outline*>& heads) {
    GameObject* h = GameObject::Create(name, b.parts[static_cast<int>(RigPart::Head)]);
    std::vector<MeshRenderer*> renderers;
    for (const HeadShape& s : shapes) renderers.push_back(AddRenderer(h, s.mesh, s.tint, s.far));
    heads.push_back(MakeOutline(h, renderers));
    return h;
}

// Call it once the heads are on the rig, as their outlines are handed over here. With `gameplay`
// false, `speed` and `heads` have no effect.
GameObject* Finish(Built& b, const CharacterLook& look, std::vector<Outline*> heads, float speed, bool gameplay) {
    // Drawn as one instance of all its parts (the heads it may wear included), culled as a whole: the
    // sphere holds the figure in any pose with its outline.
    auto* figure = b.root->AddComponent<FigureRenderer>();
    figure->Bounds({0, 0.9f, 0}, 1.6f);
    // The heads a runner may wear take turns: their common shapes are drawn once.
    figure->Alternatives(b.parts[static_cast<int>(RigPart::Head)]);
    figure->Adopt();
    auto* anim = b.root->AddComponent<Animator>();
    const RunnerControllers& rc = RunnerControllers::For(look.female);
    // Starts on the first idle animation for the look's gender; front() needs that list to have at
    // least one entry.
    anim->Controller(rc.idle.front());
    Outline* body = MakeOutline(b.root, b.body);
    // Display figures stop here: drawn, animated and with a body outline object, but with no
    // runner layer, collider or survivor logic.
    if (!gameplay) return b.root;
    b.root->Layer(GameLayers::Runner);
    auto* col = b.root->AddComponent<BoxCollider>();
    // Half of the 1.8 height, so the box stands on the root's origin and reaches from 0 to 1.8.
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
        // Fields not set here keep the CharacterLook defaults, such as the colour of the glasses.
        // Adding a line below is enough for a new variant: the shapes, the count and the runners'
        // heads all follow this list, in this order.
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

// The crowd's heads as shapes: one face (tinted by the skin; the blush is pink over it), one set of
// features and one hair shell (tinted by the hair) for all, and each head's own hair, hat and glasses.
// A runner carries every head, and draws the shapes of the one it wears.
const std::vector<std::vector<HeadShape>>& RunnerHeadShapes() {
    static const std::vector<std::vector<HeadShape>> heads = [] {
        // Each shape near and coarse.
        auto both = [](const std::string& name, const std::function<void(std::vector<Mesh::Part>&)>& build) {
            // Runs the same builder twice, first at full detail and then under Coarse, which must
            // be opened only after the near mesh is made. The list is cleared in between;
            // otherwise the far mesh would hold the fine shapes as well.
            std::vector<Mesh::Part> p;
            build(p);
            // A pair of nulls says there is nothing to draw, and the caller then adds no shape.
            // This happens for "short" without an accessory, whose hair is the common shell alone.
            if (p.empty()) return std::pair<MeshPtr, MeshPtr>{};
            MeshPtr near = Merge(p, name);
            Coarse coarse;
            p.clear();
            build(p);
            return std::pair<MeshPtr, MeshPtr>{near, Merge(p, name + "Far")};
        };
        const auto face = both("RunnerFace", [](auto& p) { FaceShapes(p, kWhite, {255, 196, 204, 255}); });
        const auto features = both("RunnerFeatures", [](auto& p) { FaceFeatures(p); });
        const auto shell = both("RunnerHairShell", [](auto& p) { HairShell(p, kWhite); });
        std::vector<std::vector<HeadShape>> v;
        int i = 0;
        for (const CharacterLook& l : RunnerHeads()) {
            // Face and features come first in each head, then the shell if the style has one, then
            // its own parts. "short" without glasses ends up with 3 shapes, "long" with 4 and
            // "cap" with 3, as it has no shell.
            std::vector<HeadShape> head{{face.first, face.second, l.skin}, {features.first, features.second, Color::White()}};
            if (HasHairShell(l.hairStyle)) head.push_back({shell.first, shell.second, l.hair});
            const auto own = both("RunnerHair" + std::to_string(i++), [&l](auto& p) { HairAndHat(p, l, false); });
            if (own.first) head.push_back({own.first, own.second, Color::White()});
            v.push_back(std::move(head));
        }
        return v;
    }();
    return heads;
}
} // namespace

std::optional<CharacterLook> CharacterLook::Load(const std::string& name) {
    auto text = PackagedResources::ReadText("Prefabs/" + name, {".json"});
    if (!text) return std::nullopt;
    // With the last argument false, bad syntax gives a discarded value instead of an exception;
    // the check below turns that, and JSON that is not an object, into nullopt.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Warning("CharacterLook: malformed Prefabs/" + name);
        return std::nullopt;
    }
    // Starts from the defaults and passes each as the fallback, so a data file needs to name only
    // what differs.
    CharacterLook l;
    l.name = name;
    // Needs the exact spelling "Female"; any other text, or no entry, gives the male figure.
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
    l.outfit = j.value("outfit", l.outfit);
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
    // Must hold at least two different colours: BuildRunner draws trousers again until they differ
    // from the shirt, and with a single colour it would not end.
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
    // A single head, so the list of head outlines has one entry.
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
    // One value out of three makes the runner female. The upper bound has to be exclusive, as the
    // draws below use a list's size as bound and the result as index.
    look.female = Random::Range(0, 3) == 0;
    look.shirt = pal[Random::Range(0, static_cast<int>(pal.size()))];
    do {
        look.pants = pal[Random::Range(0, static_cast<int>(pal.size()))];
    } while (look.pants == look.shirt);
    // Each runner's arms and face share one skin tone: take it from a head it may wear.
    look.skin = heads[Random::Range(0, static_cast<int>(heads.size()))].skin;
    Built b = BuildRig("Runner", parent, look, true);
    std::vector<Outline*> outlines;
    const auto& shapes = RunnerHeadShapes();
    for (size_t i = 0; i < shapes.size(); ++i) {
        GameObject* h = AddHead(b, shapes[i], "Head" + std::to_string(i), outlines);
        // All variants are created, but only the first starts switched on, so that one head shows
        // at a time.
        h->SetActive(i == 0);
    }
    GameObject* runner = Finish(b, look, std::move(outlines), kPlayerSpeed, true);
    if (auto* figure = runner->GetComponent<FigureRenderer>()) figure->FarDistance(kFarDistance);
    // The crowd is posed every third frame (staggered), the player every frame; and only while a camera
    // sees it (the sphere holds the figure with its outline, and the camera's move within a frame).
    if (auto* anim = runner->GetComponent<Animator>()) {
        anim->UpdateInterval(3);
        // The same sphere as the figure's drawing bounds in Finish. Change the two together, or a
        // runner could be drawn in a stale pose or posed while out of view.
        anim->CullingSphere({0, 0.9f, 0}, 1.6f);
        AnimationSystem::Current().Views(&Camera::Views());
    }
    return runner;
}

void RegisterTemplates(const std::vector<std::string>& skinNames) {
    // Registers a builder, not a figure: the random clothes are drawn on each call, so runners
    // made from this one template differ.
    Templates::Register("Prefabs/Runner", [](Transform* parent) { return BuildRunner(parent); });
    for (const std::string& name : skinNames) {
        std::optional<CharacterLook> look = CharacterLook::Load(name);
        if (!look) Log::Warning("CharacterModel: no model data for skin " + name + "; a placeholder stands in");
        // The look is read once, here, and copied into the builder below. Later spawns do not read
        // the data file again, so a change to it has no effect until templates are registered
        // anew.
        CharacterLook l = look ? *look : CharacterLook::Placeholder(name);
        Templates::Register("Prefabs/" + name, [l](Transform* parent) { return BuildPlayer(l, parent); });
    }
}

} // namespace CharacterModel

} // namespace Orvane
