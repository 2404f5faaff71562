/*
 * Plays the game without a person by turning a per-frame decision into pointer events on the HUD.
 * Update asks in a fixed order: the ready screen first, then the tutorial, then the running field;
 * the first that applies ends the frame. The last two end in PressRun, which compares the wish
 * with _holding and queues an event only when they differ. SafeToRun and PlayTutorial keep memory
 * between frames (last head angle, chant pattern, hint timer), so their answers depend on being
 * called frame after frame.
 */
#include "gameplay/PlayerBot.h"

#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "gameplay/GameController.h"
#include "gameplay/HudBuilder.h"
#include "gameplay/MainUI.h"
#include "gameplay/TaggerController.h"
#include "gameplay/TutorialScreen.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

namespace {
// Two different pointer ids, so that the start button's tap is not taken for the finger that holds
// the run button.
constexpr int kRunFinger = 0;
constexpr int kTapFinger = 5;

// Fails only on a missing button or RectTransform, leaving `out` untouched. It does not ask
// whether the button is active, which is Shown's part.
bool ScreenCenter(Button* b, Vector2& out) {
    if (!b) return false;
    auto* rt = b->GetGameObject()->GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->WorldRect();
    out = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    return true;
}

bool Shown(Button* b) { return b && b->GetGameObject()->ActiveInHierarchy(); }
} // namespace

// Splits at the first comma: "reckless,continue" gives Reckless with _continue set, while any
// other text after the comma leaves _continue false.
PlayerBot* PlayerBot::Attach(const std::string& mode) {
    GameObject* go = GameObject::Create("PlayerBot");
    auto* bot = go->AddComponent<PlayerBot>();
    std::string m = mode;
    if (auto comma = m.find(','); comma != std::string::npos) {
        bot->_continue = m.substr(comma + 1) == "continue";
        m = m.substr(0, comma);
    }
    bot->_mode = m == "reckless" ? Mode::Reckless
                 : m == "idle"   ? Mode::Idle
                 : m == "advise" ? Mode::Advise
                                 : Mode::Careful;
    return bot;
}

void PlayerBot::Awake() { InstanceSlot() = this; }

void PlayerBot::OnDestroy() {
    // Clears the slot only if it still holds this bot, so that destroying an old bot does not drop
    // a newer one that has taken its place.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

bool PlayerBot::RunPoint(Vector2& p) const { return ScreenCenter(HudBuilder::RunButton(), p); }

void PlayerBot::PressRun(bool down) {
    // Update calls this each frame with the wished state, so only a change gets past here;
    // otherwise a held button would queue a new press per frame.
    if (down == _holding) return;
    if (_mode == Mode::Advise) {
        _holding = down;
        if (down) ++_presses;
        return;
    }
    EventSystem* es = EventSystem::Current();
    Vector2 p;
    // Leaves before _holding changes, so a press that could not be sent is tried again on the next
    // call.
    if (!es || !ScreenCenter(HudBuilder::RunButton(), p)) return;
    es->QueuePointer(kRunFinger, down ? PointerPhase::Began : PointerPhase::Ended, p);
    _holding = down;
    if (down) ++_presses;
}

void PlayerBot::ClickStart() {
    if (_mode == Mode::Advise) return;
    EventSystem* es = EventSystem::Current();
    Vector2 p;
    if (!es || !ScreenCenter(HudBuilder::StartButton(), p)) return;
    es->QueuePointer(kTapFinger, PointerPhase::Began, p);
    es->QueuePointer(kTapFinger, PointerPhase::Ended, p);
}

bool PlayerBot::SafeToRun() {
    GameController* gc = GameController::Instance();
    TaggerController* t = gc ? gc->Tagger() : nullptr;
    if (!t) return false;
    float angle = t->HeadAngle();
    bool returning = !t->IsWatching() && angle < _prevAngle - 0.01f;
    // Stored before the watching test returns, so that the first frame after the watching is
    // compared with a fresh angle and not one from before it.
    _prevAngle = angle;
    if (t->IsWatching()) return false;
    // The chant plays from the start of the turn until the head faces the field.
    float left = t->ChantRemaining();
    // A new chant draws new delays once; without the pattern check they would be redrawn each
    // frame and the release moment would jitter.
    if (t->PatternCount() != _lastPattern && left > 0) {
        _lastPattern = t->PatternCount();
        _reaction = Random::Range(0.22f, 0.4f);
        _startDelay = Random::Range(0.15f, 0.3f);
    }
    // With a _reaction of 0.3, the bot still runs at 0.31 s of chant left and lets go at 0.29 s.
    bool chantSafe = left > _reaction;
    // After the watching, the head turning back to rest is safe again (a reaction late).
    float now = Time::TimeSinceStart();
    if (returning) {
        if (_safeSince < 0) _safeSince = now;
    } else if (left <= 0) {
        _safeSince = -1;
    }
    bool returnSafe = returning && _safeSince >= 0 && now - _safeSince >= _startDelay;
    return chantSafe || returnSafe;
}

void PlayerBot::PlayTutorial() {
    TutorialScreen* tp = TutorialScreen::Current();
    if (!tp || !tp->IsOpen()) {
        // Not up yet (or gone): nothing asks for a touch, and the run button lies under it.
        PressRun(false);
        _hintShown = -1;
        return;
    }
    int hint = tp->HintShown(0) ? 0 : (tp->HintShown(1) ? 1 : -1);
    // A changed hint restarts its reading time, so the wait for one hint does not count towards
    // the next.
    if (hint != _hintShown) {
        _hintShown = hint;
        _hintSeen = 0;
    }
    _hintSeen += Time::DeltaTime();
    // A moment to read the hint, then do what it says; the press lands on the popup's touch area,
    // which lies over the run button.
    if (hint == 0 && !_holding && _hintSeen > 0.5f) PressRun(true);
    if (hint == 1 && _holding && _hintSeen > _reaction) PressRun(false);
}

void PlayerBot::Update() {
    GameController* gc = GameController::Instance();
    MainUI* ui = MainUI::Instance();
    if (!gc || !ui) return;
    // The ready screen: press start after a moment, like a player would; not while a popup covers it.
    SceneControllManager* sc = GameManager::SceneCtr();
    SceneBase* scene = sc ? sc->GetScene<SceneBase>() : nullptr;
    bool covered = scene && scene->PopUpCount() > 0;
    _readyShown = Shown(HudBuilder::StartButton()) && !gc->IsOpening() && !covered;
    if (_readyShown) {
        _readyWait += Time::DeltaTime();
        if (_readyWait > 0.5f) {
            // Starting the wait afresh spaces the clicks: if the ready screen stays up, another
            // follows after a further half second.
            _readyWait = 0;
            ClickStart();
        }
        return;
    }
    _readyWait = 0;
    if (gc->IsTutorialMode()) {
        PlayTutorial();
        return;
    }
    bool playing = Shown(HudBuilder::RunButton()) && gc->IsPushPuttonPossible();
    bool want = false;
    switch (_mode) {
    case Mode::Reckless: want = playing; break;
    case Mode::Idle: want = false; break;
    case Mode::Careful:
    // SafeToRun is not called while `playing` is false, so its stored angle and timers stand still
    // meanwhile.
    case Mode::Advise: want = playing && SafeToRun(); break;
    }
    PressRun(want);
}

} // namespace Orvane
