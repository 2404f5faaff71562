#pragma once
// The runners' animation set over the rigid-part rig: run (two styles), freeze, idle, death (two),
// goal cheer and the "Win" dance, each as a controller whose states answer the triggers "Run",
// "Freeze", "Idle", "idle", "Die", "Goal" and "Win". The female set moves with a lighter swing.
// Run clips carry "FootStep" events.
#include <memory>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace Orvane {

// The rig's rigid parts; their object names are kRigNames and their paths below the root kRigPaths.
enum class RigPart : int {
    Hips = 0, Torso, Head, UpperArmL, LowerArmL, UpperArmR, LowerArmR, UpperLegL, LowerLegL, UpperLegR, LowerLegR,
    Count
};
constexpr int kRigPartCount = static_cast<int>(RigPart::Count);
extern const char* const kRigNames[kRigPartCount];
extern const char* const kRigPaths[kRigPartCount];
// The states of every runner controller (the triggers carry the same names, plus "idle").
namespace RunnerStates {
inline constexpr char Idle[] = "Idle";
inline constexpr char Run[] = "Run";
inline constexpr char Freeze[] = "Freeze";
inline constexpr char Die[] = "Die";
inline constexpr char Goal[] = "Goal";
inline constexpr char Win[] = "Win";
} // namespace RunnerStates

// Height of the hips above the runner's feet.
constexpr float kHipHeight = 0.95f;

struct RunnerControllers {
    using Controller = std::shared_ptr<const AnimatorController>;
    std::vector<Controller> run, freeze, idle, die, goal, win;
    static const RunnerControllers& Male();
    static const RunnerControllers& Female();
    static const RunnerControllers& For(bool female) { return female ? Female() : Male(); }
};

} // namespace Orvane
