/*
 * Runs a whole game as a chain of tasks and callbacks: the opening crowd, then days made of rounds
 * that repeat as the tagger turns. GameReady sets up the crowd, InitGameStart begins day 1,
 * StartGame prepares a day, and StartRound picks a pattern and sets the runners moving. A day ends
 * through RoundClear, GameClear or GameOver, which clear the field with GameRelease before the
 * flow object is asked for the next step. The runner count and the final-round flag carry over
 * from day to day.
 */
#include "gameplay/GameController.h"

#include <cmath>

#include "data/CharacterSkinUtility.h"
#include "platform/engine/Saturating.h"
#include "platform/render/FollowCamera.h"
#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "gameplay/GameFlow.h"
#include "gameplay/GameRecorder.h"
#include "gameplay/FieldFeedback.h"
#include "gameplay/GameSound.h"
#include "gameplay/HudFeedback.h"
#include "gameplay/MainUI.h"
#include "gameplay/PlayerMarker.h"
#include "gameplay/SurvivorObject.h"
#include "gameplay/SurvivorObjectPool.h"
#include "gameplay/TaggerController.h"
#include "gameplay/TaggerUtility.h"
#include "platform/engine/Log.h"
#include "platform/engine/Templates.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Random.h"
#include "save/OffLineDataManager.h"
#include "core/ConstantUtility.h"

namespace Orvane {

namespace {
constexpr const char* kPrefabsPrefix = "Prefabs/";
constexpr const char* kFallbackSkin = "Prefabs/Skin_01";

void OpenSkinBoxThen(std::function<void()> done) { GameContext::Current().Flow().OpenSkinBox(std::move(done)); }
} // namespace

void GameController::Awake() {
    _flow = &GameContext::Current().Flow();
    InstanceSlot() = this;
}

void GameController::OnDestroy() {
    // Another controller may have taken the slot since, so it is cleared only while it still names
    // this one.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void GameController::Configure(const SceneData& d) {
    _survivorObjectPool = d.survivorObjectPool;
    _survivorParentTransform = d.survivorParentTransform;
    _taggerController = d.taggerController;
    _virtualCamera = d.virtualCamera;
    // At least the player and one computer runner: the shown count and the level both divide by
    // this number, and the crowd loops fill one place fewer than it.
    _playerCount = d.playerCount < 2 ? 2 : d.playerCount;
    _roundTime = d.roundTime;
    _playerSpeed = d.playerSpeed;
    _stage = d.stage;
    _offset = d.offset;
    _goalParticle = d.goalParticle;
}

SurvivorObject* GameController::Player() const { return _player.Get(); }
SurvivorObject* GameController::PlayerCharacter() const { return _playerObj.Get(); }

int GameController::SurvivorCount() const { return ShownSurvivorCount(_playerCount, _survivorCount); }

// Scales the real count to the crowd size shown to the player. With 100 shown for 40 real runners,
// 13 left gives 32.5 and shows 33; rounding up keeps the display above 0 while anyone is left.
int GameController::ShownSurvivorCount(int playerCount, int survivorCount) {
    float shown = static_cast<float>(ConstantUtility::SURVIVOR_COUNT) / static_cast<float>(playerCount) *
                  static_cast<float>(survivorCount);
    return static_cast<int>(std::ceil(shown));
}

// The first stage whose LevelPercent lies strictly below the share of runners left wins, so stages
// must be listed from the highest percent down for each to be reachable. With limits of 0.6 and
// 0.3, 20 of 40 left (0.5) takes the second stage; 12 of 40 or fewer matches neither and gives
// HARD. An empty list keeps the current level.
Level GameController::ChooseLevel(const std::vector<Stage>& stages, int survivorCount, int playerCount, Level current) {
    if (stages.empty()) return current;
    float f = static_cast<float>(survivorCount) / static_cast<float>(playerCount);
    for (const Stage& s : stages)
        if (s.LevelPercent < f) return s.StageLevel;
    return Level::HARD;
}

// A level missing from the stage list yields 0, as in the two speed getters below.
float GameController::GetStageSurvivorPecent(Level level) const {
    for (const Stage& s : _stage)
        if (s.StageLevel == level) return s.SurvivorPercent;
    return 0;
}
float GameController::GetAiMinMoveSpeed(Level level) const {
    for (const Stage& s : _stage)
        if (s.StageLevel == level) return s.AiMinMoveSpeed;
    return 0;
}
float GameController::GetAiMaxMoveSpeed(Level level) const {
    for (const Stage& s : _stage)
        if (s.StageLevel == level) return s.AiMaxMoveSpeed;
    return 0;
}

void GameController::GameReady() {
    if (_skinBoxOpenType != 0) {
        // The ready steps run only when the flow calls back, so every flow has to call the
        // function it is given.
        OpenSkinBoxThen(Bound(this, [this] { ReadySteps(); }));
        return;
    }
    ReadySteps();
}

void GameController::ReadySteps() {
    int skin = 0;
    if (OffLineDataManager* dm = OffLineDataManager::Instance())
        if (dm->SkinData()) skin = dm->SkinData()->CurrentSkinIndex();
    // The player has to exist before LoadGamePlayer runs, since that task places it and points the
    // camera at it. The counts are reset next because the opening crowd is sized from
    // _survivorCount.
    CreatePlayer(skin);
    _dayCount = 1;
    _survivorCount = _playerCount;
    _isFinalRound = false;
    if (TaggerController* t = _taggerController.Get()) t->LoadTagger();
    MainUI* ui = MainUI::Instance();
    if (ui) {
        ui->SetDayCount();
        ui->OffGamePlayerGroup();
    }
    _openingCor.Stop();
    if (ui) ui->SetSurvivorCountAni();
    _openingCor.Start(this, LoadGamePlayer(_survivorCount, [] {
        if (MainUI* u = MainUI::Instance()) u->OpenGameReadyPopUp();
    }));
    GameSound::StopChannel(AudioType::BGM);
    GameSound::ChannelPitch(AudioType::BGM, 1);
    GameSound::Play(FXSound::Main_BGM, AudioType::BGM, 1, true);
}

// Skin_01 is used both when the index has no entry in the skin table and when the named template
// cannot be made. The result can still be null if the fallback fails too, so callers check it.
GameObject* GameController::InstantiateSkin(int skinIndex) {
    std::string name = kFallbackSkin;
    if (const CharacterSkinCSVData* info = CharacterSkinUtility::GetCharacterSkinInfo(skinIndex))
        name = kPrefabsPrefix + info->ThumbnailFileName();
    GameObject* go = Instantiate(name, _survivorParentTransform.Get());
    if (!go && name != kFallbackSkin) {
        Log::Warning("GameController: no character template " + name);
        go = Instantiate(kFallbackSkin, _survivorParentTransform.Get());
    }
    if (go) {
        if (auto* s = go->GetComponent<SurvivorObject>()) s->MoveSpeed(_playerSpeed);
        PlayerMarker::Attach(go);
    }
    return go;
}

void GameController::CreatePlayer(int skinIndex) {
    _prevSkinIndex = skinIndex;
    if (GameObject* old = _playerObject.Get()) {
        old->SetActive(false);
        Destroy(old);
    }
    GameObject* go = InstantiateSkin(skinIndex);
    _playerObject = go;
    _playerObj = nullptr;
    if (!go) return;
    // Stays hidden until LoadGamePlayer or InitObject has given it a place.
    go->SetActive(false);
    _playerObj = go->GetComponent<SurvivorObject>();
}

// Brings in the opening crowd one runner at a time, with a random pause of up to 0.1 s after each,
// and reports back after the last. playerCount includes the player: for 40, i runs from 0 to 38
// and the last slot stays null.
Task GameController::LoadGamePlayer(int playerCount, std::function<void()> doneCallback) {
    if (SurvivorObject* p = _playerObj.Get()) {
        p->GetTransform()->LocalPosition({0, 0, -16});
        p->GetGameObject()->SetActive(true);
        if (FollowCamera* cam = _virtualCamera.Get()) cam->Target(p->GetTransform());
        p->PlayerOpeningMove({});
    }
    // Sized in full before the first wait: if the opening is stopped midway, the slots not yet
    // reached stay null and later loops skip them.
    _survivor.assign(static_cast<size_t>(playerCount), nullptr);
    for (int i = 0; i <= playerCount - 2; ++i) {
        float posZ = Random::Range(-15.5f, -10.0f);
        float x = Random::Range(-4.0f, 4.0f);
        if (SurvivorObjectPool* pool = _survivorObjectPool.Get()) {
            _survivor[i] = pool->TakeObject();
            if (SurvivorObject* s = _survivor[i]->Value().Get()) {
                s->GetGameObject()->SetActive(true);
                s->GetTransform()->SetParent(_survivorParentTransform.Get());
                // Starts 2.5 behind the posZ handed to SetOpening, so between -18 and -12.5.
                s->GetTransform()->LocalPosition({x, 0, posZ - 2.5f});
                s->SetOpening(posZ);
            }
        }
        co_await WaitForSeconds(Random::Range(0.0f, 0.1f));
    }
    if (doneCallback) doneCallback();
}

void GameController::InitGameStart() {
    // Tells InitObject to keep the crowd already standing on the field instead of taking new
    // runners from the pool.
    _isOpeningStart = true;
    // Stopped before the day begins, so that the opening cannot add more runners to the list the
    // day is using.
    _openingCor.Stop();
    _dayCount = 1;
    _level = Level::EASY;
    _survivorCount = _playerCount;
    _isFinalRound = false;
    StartDayTask();
}

void GameController::StartDayTask() {
    _dayStartCor.Start(this, StartGame());
}

Task GameController::StartGame() {
    // Chosen first, because InitObject derives the starting area from the level and StartRound its
    // patterns.
    SetLevel();
    _isTimeUp = false;
    if (_isFinalRound) GameRecorder::NoteFinalDay(_dayCount);
    Log::Infof("Day %d begins: %d runners%s", _dayCount, _survivorCount, _isFinalRound ? ", the last day" : "");
    // Barred until the tagger is ready and the count-in is over; it opens together with the timer.
    _isPushButtonPossible = false;
    TaggerController* tagger = _taggerController.Get();
    if (tagger) tagger->LoadTagger();
    if (MainUI* ui = MainUI::Instance()) {
        ui->InitTimer();
        ui->SetDayCount();
        ui->SetSurvivorCount();
    }
    // Shared between this task and the tagger's callback: a plain local would dangle if the
    // callback came after the task had been stopped.
    auto ready = std::make_shared<bool>(false);
    if (tagger)
        tagger->InitTagger([ready] { *ready = true; });
    else
        *ready = true;
    // The number the day began with. ContinueGame restores it, and StartRound uses it to reach
    // each runner's slot even after some are out.
    _prevSurvivorCount = _survivorCount;
    _prevTextSurvivorCount = SurvivorCount();
    InitObject(_survivorCount);
    // The 3-2-1 runs while the owl turns away; the day starts on "go".
    HudFeedback* count = HudFeedback::Instance();
    if (count) count->StartCountIn();
    // Tested again on each frame, so a HUD that goes away during the count-in does not hold up the
    // day.
    Ref<HudFeedback> countRef(count);
    while (!*ready || (countRef && countRef->CountingIn())) co_await NextFrame{};
    if (GameSound::ChannelPitch(AudioType::BGM) > 1) {
        GameSound::ChannelPitch(AudioType::BGM, 1);
        GameSound::MixerPitch(1);
    }
    if (MainUI* ui = MainUI::Instance()) ui->MainStartTimer();
    _isPushButtonPossible = true;
    // Rounds have their own slot, so the tagger's turn back can restart them and GameRelease can
    // stop them apart from this task.
    _gameCor.Start(this, StartRound());
}

void GameController::SetLevel() { _level = ChooseLevel(_stage, _survivorCount, _playerCount, _level); }

// Day 1 takes over the opening crowd; later days draw one from the pool. Either way the player is
// then put at its starting place.
void GameController::InitObject(int playerCount) {
    _footSoundIndex = -1;
    if (_isOpeningStart) {
        int k = 0;
        // k counts only the runners found, so empty slots leave no gaps in the indices.
        for (auto& h : _survivor)
            if (h)
                if (SurvivorObject* s = h->Value().Get()) s->SetSurvivor(k++, true);
    } else {
        _survivor.assign(static_cast<size_t>(playerCount), nullptr);
        // The level shifts the bounds of the starting area. At level value 1 both offsets are 0: x
        // spans -9 to 9 and z -17 to -3.5. One level up, with an _offset of x 2 and z 3, x spans
        // -7 to 7 and z -14 to -3.5.
        float a = _offset.x * static_cast<float>(static_cast<int>(_level) - 1);
        float c = _offset.z * static_cast<float>(static_cast<int>(_level) - 1);
        for (int i = 1; i <= playerCount - 1; ++i) {
            SurvivorObjectPool* pool = _survivorObjectPool.Get();
            if (!pool) break;
            _survivor[i - 1] = pool->TakeObject();
            SurvivorObject* s = _survivor[i - 1]->Value().Get();
            if (!s) continue;
            s->GetGameObject()->SetActive(true);
            s->GetTransform()->SetParent(_survivorParentTransform.Get());
            float x = Random::Range(a - 9, 9 - a);
            float lo = -3.5f, hi = c - 17;
            // While c is under 13.5, c - 17 lies below -3.5, so the bounds are swapped to keep the
            // smaller one first.
            float z = lo <= hi ? Random::Range(lo, hi) : Random::Range(hi, lo);
            s->GetTransform()->LocalPosition({x, 0, z});
            s->SetSurvivor(i - 1, false);
        }
    }
    _isOpeningStart = false;
    if (SurvivorObject* p = _playerObj.Get()) {
        p->GetGameObject()->SetActive(true);
        p->GetTransform()->SetParent(_survivorParentTransform.Get());
        p->GetTransform()->LocalPosition({0, 0, -8});
        p->SetPlayer(_goalParticle.Get());
        // _player is assigned at the start of a day, whereas _playerObj changes as soon as a
        // runner is created or its skin is replaced.
        _player = p;
    }
}

// Plays one turn of the tagger. It does not loop: the tagger's turn-back callback starts it again
// in the same slot, and this goes on until _gameCor is stopped.
Task GameController::StartRound() {
    // Made before the first wait; the runners and the tagger keep them.
    auto eliminated = Bound(this, [this](int index) { EliminationCallback(index); });
    // Bars movement from the tagger's turn until the next round allows it again, one frame after
    // the turn back.
    auto turned = Bound(this, [this] { _isMovePossible = false; });
    auto turnedBack = Bound(this, [this] { _gameCor.Start(this, StartRound()); });
    co_await NextFrame{};
    if (_isTutorialMode) {
        // The tutorial starts the first real round itself when it is done.
        _flow->OpenTutorialPopUp();
        co_return;
    }
    _isMovePossible = true;
    std::vector<int>& patterns = _patternScratch;
    // The buffer is reused between rounds and AppendTaggerLevelOfIndex adds to it, so old patterns
    // would otherwise stay in the draw.
    patterns.clear();
    TaggerUtility::AppendTaggerLevelOfIndex(_level, patterns);
    if (patterns.empty()) {
        // A level without patterns plays the patterns of every level rather than stalling the day.
        for (Level l : {Level::EASY, Level::NORMAL, Level::HARD}) TaggerUtility::AppendTaggerLevelOfIndex(l, patterns);
        if (patterns.empty()) co_return;
    }
    _patternIndex = patterns[Random::Range(0, static_cast<int>(patterns.size()))];
    float total = TaggerUtility::GetTotalTime(_patternIndex);
    // Bounded by the day's starting count, not the current one, because runners who are out can
    // sit anywhere in the list. With 40 at the start and 10 out, slots 0 to 38 are still visited,
    // and the activity test passes over those put away.
    for (int i = 0; i <= _prevSurvivorCount - 2 && i < static_cast<int>(_survivor.size()); ++i) {
        auto& h = _survivor[i];
        if (!h) continue;
        SurvivorObject* s = h->Value().Get();
        if (s && s->GetGameObject()->ActiveInHierarchy() && !s->IsPlayer())
            s->AiMoveObject(total, eliminated);
    }
    if (TaggerController* t = _taggerController.Get())
        t->RotatePattern(_patternIndex, turned, turnedBack);
}

// StartRound hands this to computer runners only; the player's own loss goes through GameOver.
void GameController::EliminationCallback(int) {
    _survivorCount -= 1;
    if (MainUI* ui = MainUI::Instance()) ui->SetSurvivorCount();
}

void GameController::RoundClear() {
    // The count is settled in the callback, after the release has stopped the active runners'
    // tasks, so a fall still in progress cannot report itself as well and be counted twice. The
    // list keeps its handles through the release, which is why it can still be walked here.
    GameRelease(Bound(this, [this] {
        _dayCount += 1;
        for (auto& h : _survivor)
            if (h)
                // A runner shot in the last moments of the day whose fall was cut short by the
                // release is out as well: its death callback will never come.
                if (SurvivorObject* s = h->Value().Get(); s && (s->IsOut() || s->IsDyingUncounted()))
                    _survivorCount -= 1;
        if (_survivorCount <= ConstantUtility::FINAL_ROUND_SURVIVOR_COUNT) _isFinalRound = true;
        // The count includes the player, so 1 means that no computer runner is left and the game
        // is won without another day.
        if (_survivorCount == 1) {
            GameRecorder::RecordClear(_dayCount, SurvivorCount());
            _flow->OpenGameClearPopUp();
        } else {
            _flow->OpenNextDayPopUp();
        }
    }));
}

void GameController::GameClear() {
    if (OffLineDataManager* dm = OffLineDataManager::Instance()) {
        LocalGameData* d = dm->PlayGameData();
        // A counter at its maximum stays there instead of overflowing.
        d->GameWinCount(SaturatingAdd(d->GameWinCount(), 1));
        dm->SaveGameData();
    }
    GameRecorder::RecordClear(_dayCount, SurvivorCount());
    GameRelease([flow = _flow] { flow->OpenGameClearPopUp(); });
}

void GameController::GameOver() {
    if (OffLineDataManager* dm = OffLineDataManager::Instance()) {
        LocalGameData* d = dm->PlayGameData();
        d->GameOutCount(SaturatingAdd(d->GameOutCount(), 1));
        dm->SaveGameData();
    }
    GameRecorder::RecordLoss(_dayCount, SurvivorCount());
    // The field is released only when the player's fall reports its end, so the fall is seen in
    // full; without a player there is nothing to wait for and the release runs at once. Both
    // layers are bound to this controller because the fall may outlast it.
    auto done = Bound(this, [this] {
        GameRelease(Bound(this, [this] { _flow->OpenGameOverPopUp(_dayCount); }));
    });
    if (SurvivorObject* p = _player.Get())
        StartTask(p->PlayerGameOver(done), p);
    else
        done();
}

// Replays the same day: _dayCount and _isFinalRound stay as they are, and a day begun with 40
// runners and lost with 31 starts again with 40. The count is restored first, since StartGame
// takes both the level and the crowd size from it.
void GameController::ContinueGame() {
    _survivorCount = _prevSurvivorCount;
    GameRelease(Bound(this, [this] { StartDayTask(); }));
}

// Empties the field and stops the day's tasks. doneCallback runs before this returns, as the very
// last step, so it may start the next day directly.
void GameController::GameRelease(std::function<void()> doneCallback) {
    _isMovePossible = true;
    FieldFeedback::Reset();
    if (HudFeedback* h = HudFeedback::Instance()) h->HideAll();
    if (GameObject* p = _playerObject.Get()) p->SetActive(false);
    for (auto& h : _survivor) {
        if (!h) continue;
        SurvivorObject* s = h->Value().Get();
        if (!s || !s->GetGameObject()->ActiveSelf()) continue;
        // Stopped before the handle goes back to the pool, so that no pending move or fall acts on
        // a runner that has been taken again.
        s->StopTasks();
        h->Release();
        s->GetGameObject()->SetActive(false);
    }
    if (TaggerController* t = _taggerController.Get()) t->InitTagger({});
    if (MainUI* ui = MainUI::Instance()) ui->StopMainUITasks();
    // Has to come before the callback, which may begin a day that uses this slot for its own
    // rounds.
    _gameCor.Stop();
    if (doneCallback) doneCallback();
}

// Swaps the player's runner where it stands: the new one takes over the old position but faces
// straight ahead, or starts at z -8 if there was none. Unlike CreatePlayer, it shows the runner at
// once and gives the camera its new target, the old one being destroyed. Choosing the same skin
// again does nothing.
void GameController::SetSkinChange(int skinIndex) {
    if (skinIndex == _prevSkinIndex) return;
    _prevSkinIndex = skinIndex;
    Vector3 pos{0, 0, -8};
    if (GameObject* old = _playerObject.Get()) {
        pos = old->GetTransform()->LocalPosition();
        old->SetActive(false);
        Destroy(old);
    }
    GameObject* go = InstantiateSkin(skinIndex);
    _playerObject = go;
    _playerObj = nullptr;
    if (!go) return;
    go->GetTransform()->LocalPosition(pos);
    go->GetTransform()->LocalEulerAngles({0, 0, 0});
    go->SetActive(true);
    _playerObj = go->GetComponent<SurvivorObject>();
    if (FollowCamera* cam = _virtualCamera.Get()) cam->Target(go->GetTransform());
    if (SurvivorObject* p = _playerObj.Get()) p->SetChangeCharacter();
}

void GameController::Tutorial(std::function<void()> stopCallback) {
    GameContext::Current().Events().LogEvent("tutorial_start");
    StartTask(DistanceCheck(std::move(stopCallback)));
}

// Checks on every frame whether the player has come within 60 units of the tagger. _upCheck_1 lets
// the callback fire only once; after that the loop idles until tutorial mode ends.
Task GameController::DistanceCheck(std::function<void()> stopCallback) {
    _upCheck_1 = false;
    while (_isTutorialMode) {
        SurvivorObject* p = _player.Get();
        TaggerController* t = _taggerController.Get();
        if (p && t && !_upCheck_1 &&
            Vector3::Distance(p->GetTransform()->Position(), t->GetTransform()->Position()) < 60) {
            if (stopCallback) stopCallback();
            _upCheck_1 = true;
        }
        co_await NextFrame{};
    }
}

void GameController::TutorialTaggerRotate(std::function<void()> closePopUp) {
    TaggerController* t = _taggerController.Get();
    if (!t) return;
    // Hosted here and bound to the tagger: the task ends with either. Its callback waits in the
    // tagger after the task's end (the turn back), so it is bound to this controller too.
    StartTask(t->TutorialTagger(Bound(this, [this, closePopUp] {
        // Ends any round still in the slot before the first real one is started below.
        _gameCor.Stop();
        if (closePopUp) closePopUp();
        if (OffLineDataManager* dm = OffLineDataManager::Instance()) {
            dm->PlayGameData()->IsTutorialComplete(true);
            dm->SaveGameData();
        }
        // Has to be off when StartRound tests it a frame later, or the tutorial would open again;
        // it also ends the loop in DistanceCheck.
        _isTutorialMode = false;
        _gameCor.Start(this, StartRound());
    })), t);
}

} // namespace Orvane
