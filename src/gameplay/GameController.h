#pragma once
// The in-game referee: the player's character, the crowd, the day's level, the chain of rounds, who is
// out, and how a day ends (next day, game clear, game over), handing over to the popups.
#include <functional>
#include <memory>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "gameplay/CharacterModel.h"
#include "gameplay/ObjectPool.h"
#include "gameplay/Stage.h"

namespace Orvane {

class SurvivorObject;
class SurvivorObjectPool;
class TaggerController;
class FollowCamera;
class ParticleSystem;
class IGameFlow;

class GameController : public CommonBehaviour {
public:
    using SurvivorHandle = std::shared_ptr<ObjectPoolWrapper<Ref<SurvivorObject>>>;

    // Scene data, set by the field builder.
    struct SceneData {
        SurvivorObjectPool* survivorObjectPool = nullptr;
        Transform* survivorParentTransform = nullptr;
        TaggerController* taggerController = nullptr;
        FollowCamera* virtualCamera = nullptr;
        int playerCount = 100;
        int roundTime = 40;
        // The player's running speed; the character templates carry the built-in default.
        float playerSpeed = CharacterModel::kPlayerSpeed;
        std::vector<Stage> stage;
        Vector3 offset{};
        ParticleSystem* goalParticle = nullptr;
    };
    void Configure(const SceneData& data);

    static GameController* Instance() { return InstanceSlot().Get(); }

    SurvivorObject* Player() const;
    bool IsMovePossible() const { return _isMovePossible; }
    void IsMovePossible(bool v) { _isMovePossible = v; }
    // Survivors as shown to the player: the field always stands for SURVIVOR_COUNT.
    int SurvivorCount() const;
    static int ShownSurvivorCount(int playerCount, int survivorCount);
    // The level of a day: the first stage whose threshold is below the fraction of runners left,
    // HARD when none is; `current` when there are no stages.
    static Level ChooseLevel(const std::vector<Stage>& stages, int survivorCount, int playerCount, Level current);
    TaskHandle GameStartCor() const { return _gameCor.Handle(); }
    int DayCount() const { return _dayCount; }
    int RoundTime() const { return _roundTime; }
    void RoundTime(int seconds) { _roundTime = seconds; }
    const std::vector<Stage>& SetStage() const { return _stage; }
    Level StageLevel() const { return _level; }
    bool IsFinalRound() const { return _isFinalRound; }
    int PrevSurvivorCount() const { return _prevTextSurvivorCount; }
    int PlayerCount() const { return _playerCount; }
    int SkinBoxOpenType() const { return _skinBoxOpenType; }
    void SkinBoxOpenType(int v) { _skinBoxOpenType = v; }
    bool IsPushPuttonPossible() const { return _isPushButtonPossible; }
    void IsPushPuttonPossible(bool v) { _isPushButtonPossible = v; }
    int FootSoundIndex() const { return _footSoundIndex; }
    void FootSoundIndex(int v) { _footSoundIndex = v; }
    bool IsTutorialMode() const { return _isTutorialMode; }
    // The day was lost to the countdown rather than to a shot (the result popup words it so).
    bool IsTimeUp() const { return _isTimeUp; }
    void IsTimeUp(bool v) { _isTimeUp = v; }
    void IsTutorialMode(bool v) { _isTutorialMode = v; }

    // Inspection for tests, the bot and the HUD.
    int RawSurvivorCount() const { return _survivorCount; }
    int PatternIndex() const { return _patternIndex; }
    const std::vector<SurvivorHandle>& Survivors() const { return _survivor; }
    SurvivorObject* PlayerCharacter() const;  // the current character (may differ from Player())
    TaggerController* Tagger() const { return _taggerController.Get(); }
    Transform* SurvivorParent() const { return _survivorParentTransform.Get(); }
    bool IsOpening() const { return _openingCor.IsRunning(); }
    bool UpCheck() const { return _upCheck_1; }

    void GameReady();
    void InitGameStart();
    Task StartGame();
    void ContinueGame();
    void GameRelease(std::function<void()> doneCallback);
    void RoundClear();
    void GameClear();
    void GameOver();
    void SetSkinChange(int skinIndex);
    float GetStageSurvivorPecent(Level level) const;
    float GetAiMinMoveSpeed(Level level) const;
    float GetAiMaxMoveSpeed(Level level) const;

    void Tutorial(std::function<void()> stopCallback);
    void TutorialTaggerRotate(std::function<void()> closePopUp);

    void Awake() override;
    void OnDestroy() override;

private:
    void ReadySteps();
    void CreatePlayer(int skinIndex);
    GameObject* InstantiateSkin(int skinIndex);
    Task LoadGamePlayer(int playerCount, std::function<void()> doneCallback);
    void SetLevel();
    void InitObject(int playerCount);
    Task StartRound();
    Task DistanceCheck(std::function<void()> stopCallback);
    void EliminationCallback(int index);
    void StartDayTask();

    Ref<SurvivorObjectPool> _survivorObjectPool;
    Ref<Transform> _survivorParentTransform;
    Ref<TaggerController> _taggerController;
    Ref<FollowCamera> _virtualCamera;
    int _playerCount = 100;
    int _roundTime = 40;
    float _playerSpeed = CharacterModel::kPlayerSpeed;
    int _patternIndex = 0;
    std::vector<int> _patternScratch;  // the current level's patterns, reused every round
    Level _level = Level::EASY;
    std::vector<Stage> _stage;
    Vector3 _offset{};
    Ref<SurvivorObject> _playerObj;
    Ref<ParticleSystem> _goalParticle;
    // The live copy, kept by the run's game context.
    static Ref<GameController>& InstanceSlot() { return GameContext::Current().Own<Ref<GameController>>(); }
    IGameFlow* _flow = nullptr;  // the context's, taken when the controller is made
    int _dayCount = 1;
    int _prevSurvivorCount = 0;
    int _prevTextSurvivorCount = 0;
    int _survivorCount = 0;
    bool _isMovePossible = true;
    bool _isFinalRound = false;
    bool _isPushButtonPossible = false;
    bool _isTutorialMode = false;
    bool _isTimeUp = false;
    int _footSoundIndex = -1;
    bool _isOpeningStart = false;
    int _prevSkinIndex = -1;
    int _skinBoxOpenType = 0;
    Ref<GameObject> _playerObject;
    TaskSlot _gameCor;  // the day's rounds
    TaskSlot _openingCor;
    TaskSlot _dayStartCor;
    std::vector<SurvivorHandle> _survivor;
    Ref<SurvivorObject> _player;
    bool _upCheck_1 = false;
};

} // namespace Orvane
