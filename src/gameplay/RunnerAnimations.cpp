/*
 * Computes the runners' motion from sine formulas instead of loading it. Six pose functions map a
 * clip phase to part angles and a hip offset; Bake samples one of them into keyframes, and
 * MakeController wraps the clips in a state machine. Build does this for one body type, and Male
 * and Female each keep their result for the rest of the program. RigPart, kRigPaths, ClipKind and
 * kStateNames are tied together by index, so their orders must change together.
 */
#include "gameplay/RunnerAnimations.h"

#include <cmath>
#include <memory>

#include <map>
#include <string>

#include "platform/anim/AnimationClip.h"

namespace Orvane {

// Short part names keep every path within the small-string buffer: swapping a controller binds the
// parts again by path, and this way that costs no heap allocation.
const char* const kRigNames[kRigPartCount] = {"Hp", "To", "Hd", "UAL", "LAL", "UAR", "LAR", "ULL", "LLL", "ULR", "LLR"};
// Indexed by RigPart, with a parent's path as the prefix of its children's; entry 0 must stay the
// hips, as Bake puts the position track there.
const char* const kRigPaths[kRigPartCount] = {"Hp",         "Hp/To",       "Hp/To/Hd",    "Hp/To/UAL",
                                              "Hp/To/UAL/LAL", "Hp/To/UAR", "Hp/To/UAR/LAR", "Hp/ULL",
                                              "Hp/ULL/LLL",  "Hp/ULR",      "Hp/ULR/LLR"};

namespace {
constexpr int kKeys = 16;
constexpr float kPi = 3.14159265f;

// Euler angles (degrees) of every part at clip phase u in [0, 1), and the hips' height offset.
struct PoseSample {
    // Starts at zero, so a part that a pose function does not mention stays unrotated.
    Vector3 e[kRigPartCount]{};
    float hip = 0;
};
using PoseFn = PoseSample (*)(float u, int variant, bool female);

// One cycle is two steps. At u = 0.25 in variant 0 the left thigh is at -42 degrees and the right
// at 42, while each arm swings against the leg of its own side.
PoseSample RunPose(float u, int variant, bool female) {
    PoseSample s;
    float p = 2 * kPi * u;
    float leg = variant == 0 ? 42.0f : 50.0f;
    float arm = (variant == 0 ? 48.0f : 60.0f) * (female ? 0.7f : 1.0f);
    float lean = variant == 0 ? 10.0f : 18.0f;
    s.e[(int)RigPart::Torso] = {lean, female ? 6 * std::sin(p) : 0.0f, 0};
    s.e[(int)RigPart::UpperLegL] = {-leg * std::sin(p), 0, 0};
    s.e[(int)RigPart::UpperLegR] = {leg * std::sin(p), 0, 0};
    // Ranges from 0 to 70 degrees and never goes below zero, so the knee bends one way only.
    s.e[(int)RigPart::LowerLegL] = {35 + 35 * std::cos(p), 0, 0};
    s.e[(int)RigPart::LowerLegR] = {35 - 35 * std::cos(p), 0, 0};
    s.e[(int)RigPart::UpperArmL] = {arm * std::sin(p), 0, female ? 12.0f : 6.0f};
    s.e[(int)RigPart::UpperArmR] = {-arm * std::sin(p), 0, female ? -12.0f : -6.0f};
    s.e[(int)RigPart::LowerArmL] = {-75, 0, 0};
    s.e[(int)RigPart::LowerArmR] = {-75, 0, 0};
    // Takes back half of the torso's lean, as the head inherits it from its parent.
    s.e[(int)RigPart::Head] = {-lean * 0.5f, 0, 0};
    // The absolute value gives two rises per cycle, with the low points at u = 0 and 0.5, where
    // Build places the footsteps.
    s.hip = 0.06f * std::fabs(std::sin(p));
    return s;
}

PoseSample FreezePose(float u, int, bool female) {
    PoseSample s;
    // Six whole cycles per clip, so the loop closes without a jump. Bake takes 16 samples per
    // cycle of u, so a rate of 8 would hit zero at each key and the shiver would vanish.
    float shiver = 1.5f * std::sin(2 * kPi * u * 6);
    s.e[(int)RigPart::Torso] = {6, 0, shiver};
    s.e[(int)RigPart::UpperLegL] = {-30, 0, 0};
    s.e[(int)RigPart::LowerLegL] = {20, 0, 0};
    s.e[(int)RigPart::UpperLegR] = {22, 0, 0};
    s.e[(int)RigPart::LowerLegR] = {45, 0, 0};
    s.e[(int)RigPart::UpperArmL] = {-60, 0, female ? 30.0f : 45.0f};
    s.e[(int)RigPart::UpperArmR] = {30, 0, -40};
    s.e[(int)RigPart::LowerArmL] = {-40, 0, 0};
    s.e[(int)RigPart::LowerArmR] = {-60, 0, 0};
    return s;
}

PoseSample IdlePose(float u, int, bool female) {
    PoseSample s;
    float b = std::sin(2 * kPi * u);
    s.e[(int)RigPart::Torso] = {1.5f * b, 0, 0};
    // The offset of 1 radian keeps the head's turn out of step with the breathing.
    s.e[(int)RigPart::Head] = {0, 8 * std::sin(2 * kPi * u + 1), 0};
    s.e[(int)RigPart::UpperArmL] = {2 * b, 0, female ? 35.0f : 8.0f};
    s.e[(int)RigPart::UpperArmR] = {-2 * b, 0, female ? -35.0f : -8.0f};
    s.e[(int)RigPart::LowerArmL] = {female ? -80.0f : -10.0f, 0, 0};
    s.e[(int)RigPart::LowerArmR] = {female ? -80.0f : -10.0f, 0, 0};
    s.hip = 0.01f * b;
    return s;
}

PoseSample DiePose(float u, int variant, bool) {
    PoseSample s;
    // Hit, stagger, fall flat by 70% of the clip, then lie still.
    float f = u < 0.7f ? u / 0.7f : 1.0f;
    // Smoothstep: 0 at the start, 0.5 at f = 0.5, 1 at the end, with no speed at either end, so
    // the fall starts and settles softly.
    float ease = f * f * (3 - 2 * f);
    // The sign turns the whole fall round, so the two variants tip over in opposite directions.
    float dir = variant == 0 ? -1.0f : 1.0f;
    s.e[(int)RigPart::Hips] = {dir * 88 * ease, variant == 0 ? 0 : 25 * ease, 0};
    // Back to zero when f reaches 1, so this bend belongs to the stagger and is gone once the body
    // lies.
    s.e[(int)RigPart::Torso] = {dir * 10 * std::sin(kPi * f), 0, 0};
    s.e[(int)RigPart::Head] = {dir * 20 * ease, 0, 0};
    s.e[(int)RigPart::UpperArmL] = {-dir * 50 * ease, 0, 60 * ease};
    s.e[(int)RigPart::UpperArmR] = {-dir * 30 * ease, 0, -70 * ease};
    s.e[(int)RigPart::UpperLegL] = {-15 * ease, 0, 8 * ease};
    s.e[(int)RigPart::UpperLegR] = {10 * ease, 0, -8 * ease};
    s.e[(int)RigPart::LowerLegL] = {30 * ease, 0, 0};
    // Lowers the hips from 0.95 to 0.23 above the feet, since rotating about them alone would
    // leave the body lying in the air.
    s.hip = -0.72f * ease;
    return s;
}

PoseSample GoalPose(float u, int, bool) {
    PoseSample s;
    float p = 2 * kPi * u;
    float wave = 20 * std::sin(p * 2);
    s.e[(int)RigPart::UpperArmL] = {-170, 0, 20 + wave};
    s.e[(int)RigPart::UpperArmR] = {-170, 0, -20 - wave};
    s.e[(int)RigPart::LowerArmL] = {-20, 0, 0};
    s.e[(int)RigPart::LowerArmR] = {-20, 0, 0};
    s.e[(int)RigPart::Torso] = {-6, 0, 0};
    s.e[(int)RigPart::Head] = {-15, 0, 0};
    float jump = std::fabs(std::sin(p));
    // Knees are bent 30 degrees on the ground and straight at the top of the jump, which comes
    // twice per loop.
    s.e[(int)RigPart::LowerLegL] = {30 * (1 - jump), 0, 0};
    s.e[(int)RigPart::LowerLegR] = {30 * (1 - jump), 0, 0};
    s.hip = 0.25f * jump;
    return s;
}

PoseSample WinPose(float u, int, bool female) {
    PoseSample s;
    float p = 2 * kPi * u;
    s.e[(int)RigPart::Hips] = {0, 25 * std::sin(p), 0};
    // The torso turns against the hips it hangs from: at u = 0.25 the hips are at 25 and the torso
    // at -20, so the shoulders stay nearly square.
    s.e[(int)RigPart::Torso] = {0, -20 * std::sin(p), 8 * std::sin(2 * p)};
    s.e[(int)RigPart::UpperArmL] = {-90 - 60 * std::sin(p), 0, 30};
    s.e[(int)RigPart::UpperArmR] = {-90 + 60 * std::sin(p), 0, -30};
    s.e[(int)RigPart::LowerArmL] = {-60, 0, 0};
    s.e[(int)RigPart::LowerArmR] = {-60, 0, 0};
    // Cutting the sine at zero lifts the left leg in the first half of the loop and the right one
    // in the second, while the other stays down.
    s.e[(int)RigPart::UpperLegL] = {-20 * std::max(0.0f, std::sin(p)), 0, female ? 4.0f : 8.0f};
    s.e[(int)RigPart::UpperLegR] = {-20 * std::max(0.0f, -std::sin(p)), 0, female ? -4.0f : -8.0f};
    s.e[(int)RigPart::LowerLegL] = {40 * std::max(0.0f, std::sin(p)), 0, 0};
    s.e[(int)RigPart::LowerLegR] = {40 * std::max(0.0f, -std::sin(p)), 0, 0};
    s.hip = 0.08f * std::fabs(std::sin(2 * p));
    return s;
}

// The order must match kStateNames, and Count must stay last, as it sizes ClipSet and ends the
// loop in MakeController.
enum class ClipKind : int { Idle = 0, Run, Freeze, Die, Goal, Win, Count };
const char* const kStateNames[] = {RunnerStates::Idle, RunnerStates::Run,  RunnerStates::Freeze,
                                   RunnerStates::Die,  RunnerStates::Goal, RunnerStates::Win};

// `steps` holds phases from 0 to 1, not seconds: 0.5 in a clip of 0.6 s puts the event at 0.3 s.
std::shared_ptr<const AnimationClip> Bake(const std::string& name, float length, bool loop, int variant, bool female,
                                          PoseFn fn, std::vector<float> steps = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->loop = loop;
    std::vector<std::vector<VectorKey>> rot(kRigPartCount);
    std::vector<VectorKey> hip;
    const int n = loop ? kKeys + 1 : kKeys;  // a looping clip repeats its first key at the end
    for (int k = 0; k < n; ++k) {
        // A loop divides by 16 and gets 17 keys; a one-shot clip divides by 15, so that its 16th
        // key falls exactly on u = 1 and the end pose is reached.
        float u = loop ? static_cast<float>(k) / kKeys : static_cast<float>(k) / (kKeys - 1);
        // The closing key of a loop samples phase 0 again, which makes it equal to the first key
        // without rounding differences.
        PoseSample s = fn(u >= 1 && loop ? 0 : u, variant, female);
        for (int p = 0; p < kRigPartCount; ++p) rot[p].push_back({u * length, s.e[p]});
        // The key holds the full height and not just the offset, so kHipHeight must be added here.
        hip.push_back({u * length, Vector3{0, kHipHeight + s.hip, 0}});
    }
    for (int p = 0; p < kRigPartCount; ++p)
        clip->AddTrack(kRigPaths[p], CurveChannel::Rotation, std::move(rot[p]), Interpolation::Smooth);
    clip->AddTrack(kRigPaths[0], CurveChannel::Position, std::move(hip), Interpolation::Smooth);
    for (float t : steps) clip->AddEvent(t * length, "FootStep");
    clip->Finish();
    return clip;
}

struct ClipSet {
    std::shared_ptr<const AnimationClip> clip[static_cast<int>(ClipKind::Count)];
};

// One controller: every state present, the picked clip in the state of its kind.
std::shared_ptr<const AnimatorController> MakeController(const std::string& name, const ClipSet& base, ClipKind kind,
                                                         std::shared_ptr<const AnimationClip> variant) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    // States are added in ClipKind order, so that a kind's number is also its state's index, which
    // defaultState relies on. No entry of base may be null, as the loop flag is read from the
    // clip.
    for (int k = 0; k < static_cast<int>(ClipKind::Count); ++k) {
        auto clip = k == static_cast<int>(kind) ? variant : base.clip[k];
        c->AddState(kStateNames[k], clip, 1, clip->loop);
    }
    // A swapped-in controller starts in its own state, so a death never passes through idle.
    c->defaultState = static_cast<int>(kind);
    // Transitions leave from "Any", so a trigger works whatever state the runner is in.
    c->AddTransition("Any", "Run", "Run");
    c->AddTransition("Any", "Freeze", "Freeze");
    c->AddTransition("Any", "Idle", "Idle");
    c->AddTransition("Any", "Idle", "idle");
    c->AddTransition("Any", "Die", "Die");
    c->AddTransition("Any", "Goal", "Goal");
    c->AddTransition("Any", "Win", "Win");
    return c;
}

// Bakes eight clips and makes eight controllers that share them. The base set holds the first run
// and the first death, so the Run_B controller still dies with Die_Back, and Die_Front differs
// from Die_Back only in its Die state.
RunnerControllers Build(bool fem) {
    std::string sfx = fem ? "_F" : "";
    ClipSet base;
    auto runA = Bake("Run_A" + sfx, 0.6f, true, 0, fem, RunPose, {0.0f, 0.5f});
    auto runB = Bake("Run_B" + sfx, 0.52f, true, 1, fem, RunPose, {0.0f, 0.5f});
    auto dieA = Bake("Die_Back" + sfx, 1.3f, false, 0, fem, DiePose);
    auto dieB = Bake("Die_Front" + sfx, 1.1f, false, 1, fem, DiePose);
    base.clip[(int)ClipKind::Idle] = Bake("Idle" + sfx, 2.4f, true, 0, fem, IdlePose);
    base.clip[(int)ClipKind::Run] = runA;
    base.clip[(int)ClipKind::Freeze] = Bake("Freeze" + sfx, 1.0f, true, 0, fem, FreezePose);
    base.clip[(int)ClipKind::Die] = dieA;
    base.clip[(int)ClipKind::Goal] = Bake("Goal" + sfx, 0.8f, true, 0, fem, GoalPose);
    base.clip[(int)ClipKind::Win] = Bake("Win" + sfx, 1.0f, true, 0, fem, WinPose);
    RunnerControllers rc;
    rc.run = {MakeController("Run_A" + sfx, base, ClipKind::Run, runA),
              MakeController("Run_B" + sfx, base, ClipKind::Run, runB)};
    rc.die = {MakeController("Die_Back" + sfx, base, ClipKind::Die, dieA),
              MakeController("Die_Front" + sfx, base, ClipKind::Die, dieB)};
    rc.idle = {MakeController("Idle" + sfx, base, ClipKind::Idle, base.clip[(int)ClipKind::Idle])};
    rc.freeze = {MakeController("Freeze" + sfx, base, ClipKind::Freeze, base.clip[(int)ClipKind::Freeze])};
    rc.goal = {MakeController("Goal" + sfx, base, ClipKind::Goal, base.clip[(int)ClipKind::Goal])};
    rc.win = {MakeController("Win" + sfx, base, ClipKind::Win, base.clip[(int)ClipKind::Win])};
    return rc;
}
} // namespace

const RunnerControllers& RunnerControllers::Male() {
    // Built on the first call and then kept, so the returned reference stays valid and later calls
    // cost no baking.
    static const RunnerControllers set = Build(false);
    return set;
}
const RunnerControllers& RunnerControllers::Female() {
    static const RunnerControllers set = Build(true);
    return set;
}

} // namespace Orvane
