#pragma once
// The play screen's moments: the 3-2-1-go before a day's first round and the "you're safe" banner
// when the player crosses the goal, each with its sound and a pop of motion.
#include <string>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"

namespace Orvane {

class Text;
class UINode;

class HudFeedback : public CommonBehaviour {
public:
    // Seconds per number of the 3-2-1, and how long "go" stays up once the day has started.
    static constexpr float kCountBeat = 0.6f;
    static constexpr float kGoHold = 0.6f;

    // Builds the two overlays into the play group (under its other elements' top rows).
    static HudFeedback* Build(UINode& playGroup);
    static HudFeedback* Instance() { return InstanceSlot().Get(); }

    // Starts the 3-2-1; CountingIn() holds until "go".
    void StartCountIn();
    bool CountingIn() const { return _countingIn; }
    // What the count shows now ("3", "2", "1", the go text), empty when hidden.
    std::string CountShown() const;
    // The player has reached the goal.
    void ShowSafe();
    bool SafeShown() const;
    // Both overlays away (a new day, the field released).
    void HideAll();

    void Awake() override;
    void OnDestroy() override;

private:
    Task CountIn();
    void Pop(Transform* t, float from);

    Ref<GameObject> _count, _safe;
    Ref<Text> _countText, _countShadow;
    TaskSlot _countCor;
    bool _countingIn = false;
    // The live copy, kept by the run's game context.
    static Ref<HudFeedback>& InstanceSlot() { return GameContext::Current().Own<Ref<HudFeedback>>(); }
};

} // namespace Orvane
