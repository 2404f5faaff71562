#pragma once
// Controllers as data: states playing clips, and transitions fired by triggers or at an exit time.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace Orvane {

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state holds the pose
    float speed = 1;
    bool loop = false;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    int trigger = -1;       // index into the controller's triggers; -1: none
    float exitTime = -1;    // >= 0: only once the normalized time reached it
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::vector<std::string> triggers;
    int defaultState = 0;

    int AddState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                 bool loop = false);
    // `from` empty or "Any" means any state. Unknown state names throw std::invalid_argument.
    void AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                       float exitTime = -1);
    int FindState(const std::string& stateName) const;
    int FindTrigger(const std::string& triggerName) const;
    int AddTrigger(const std::string& triggerName);

    // {"name", "default", "states": [{"name", "clip", "speed", "loop"}], "transitions": [{"from", "to",
    //  "trigger", "exitTime"}]}; clips are looked up by name in `clips`. Throws std::runtime_error.
    static std::shared_ptr<AnimatorController> FromJson(
        const nlohmann::json& j, const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips);
};

} // namespace Orvane
