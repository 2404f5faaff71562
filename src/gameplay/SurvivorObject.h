#pragma once
// Every figure on the field: the player's character (moved by the run button) and each computer
// runner (given a running budget per round). Also reports the field line and the goal it crosses.
#include <functional>
#include <vector>

#include "core/CommonBehaviour.h"
#include "gameplay/Outline.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/anim/Animator.h"

namespace Orvane {

class ParticleSystem;
class BoxCollider;

enum class MoveType : int32_t { Normal = 0, StayDelay = 1, Delay = 2, PlayerWith = 3 };

class SurvivorObject : public CommonBehaviour, public IAnimationEventReceiver {
public:
    // Scene data of the template.
    struct Setup {
        Animator* animator = nullptr;
        BoxCollider* boxCollider = nullptr;
        float speed = 5;
        Outline* outline = nullptr;
        std::vector<Outline*> heads;
        const RunnerControllers* controllers = nullptr;
    };
    void Configure(const Setup& s);

    bool IsInField() const { return _isInField; }
    bool IsPlayer() const { return _isPlayer; }
    bool IsOut() const { return _isOut && !_isDie; }
    bool IsGoal() const { return _isGoal; }
    bool IsDie() const { return _isDie; }
    // Shot (or about to be) but not yet counted off by its death callback.
    bool IsDyingUncounted() const { return _isDie && !_isPlayer && !_dieReported; }
    int Index() const { return _index; }
    MoveType GetMoveType() const { return _moveType; }
    int DiePosZ() const { return _diePosZ; }
    Vector3 FieldPos() const { return _fieldPos; }
    bool IsPlaySound() const { return _isPlaySound; }
    bool ColliderIsTrigger() const;
    float MoveSpeed() const { return _speed; }
    void MoveSpeed(float unitsPerSecond) { _speed = unitsPerSecond; }
    Animator* GetAnimator() const { return _animator.Get(); }
    Outline* BodyOutline() const { return _outline.Get(); }
    Outline* FirstHead() const;       // the first head variant
    Outline* FirstShownHead() const;  // the first head that is shown

    void SetOpening(float posZ);
    void PlayerOpeningMove(std::function<void()> doneCallback);
    void SetSurvivor(int index, bool _isOpening);
    void SetPlayer(ParticleSystem* goalParticle);
    void SetChangeCharacter();
    void AiMoveObject(float possibleMoveCount, std::function<void(int)> dieCallback);
    Task PlayerMove();
    void PlayerStop();
    Task PlayerGameOver(std::function<void()> doneCallback);
    void StopTasks();
    void FootStep();

    // The trigger handler: the runner's collider entered the volume of `zone` (told by its tag).
    void OnZoneEnter(GameObject& zone);

    void OnTriggerEnter(Collider& other) override;
    void OnAnimationEvent(const AnimationEvent& e) override;

private:
    void InitSurvivor();
    void PickController(const std::vector<RunnerControllers::Controller>& list, const char* trigger);
    void BackToIdle();  // speed back to normal and the idle pose
    float StateTime() const;
    void ShowRandomHead();
    Task AIMove(float count, float speed, float possibleMoveCount, std::function<void(int)> dieCallback);
    Task DieAniCheck(std::function<void(int)> dieCallback);
    Task GoalMove();
    Task PlayerGoalMove(std::function<void()> doneCallback);
    Task RunOnAndCheer(float distance, float seconds);

    Ref<Animator> _animator;
    int _index = 0;
    float _speed = 5;
    Ref<Outline> _outline;
    std::vector<Ref<Outline>> _heads;
    const RunnerControllers* _controllers = nullptr;
    Ref<BoxCollider> _boxCollider;
    Ref<ParticleSystem> _confettiParticle;
    std::vector<Ref<ParticleSystem>> _confettiParts;  // the confetti and its children, found once
    Vector3 _fieldPos{};
    int _diePosZ = 0;
    bool _isPlayer = false;
    bool _isInField = false;
    bool _isGoal = false;
    bool _isDie = false;
    bool _isOut = false;
    bool _dieReported = false;
    MoveType _moveType = MoveType::Normal;
    TaskSlot _aiMoveCor;
    TaskSlot _goalCor;
    bool _isPlaySound = false;
};

} // namespace Orvane
