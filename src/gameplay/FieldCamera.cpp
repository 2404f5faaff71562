#include "gameplay/FieldCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GameContext.h"
#include "core/IScreen.h"
#include "gameplay/GameController.h"
#include "gameplay/MainUI.h"
#include "gameplay/SurvivorObject.h"
#include "gameplay/TaggerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/FollowCamera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/UISystem.h"

namespace Orvane {

namespace {
constexpr float kDeg = 3.14159265f / 180.0f;
constexpr float kMaxBack = 80;
constexpr float kBackStep = 0.5f;
// The camera rises as it backs off, so the crowd never hides the runner.
constexpr float kRisePerBack = 0.55f;
// Points of the runner that must stay above the run button: its feet and the near edge of its ring.
const Vector3 kFeetPoints[] = {{0, 0, -0.9f}, {0, 0, 0}, {0, 2.0f, 0}};
// A fallen runner lies up to its height behind its feet: the close-up keeps all of it clear.
const Vector3 kFallenPoint{0, 0, -2.0f};
// The close-up on the caught player: low at the runner's side, a little behind, looking at the middle
// of the fallen body, so the shot and the fall read in profile instead of foreshortened from above.
const Vector3 kCloseUp{7.5f, 2.0f, -1.2f};
const Vector3 kCloseUpLook{0, 0.6f, 0.2f};

// The nearest computer runners behind the player are kept in view when that costs a little
// distance: a runner left just under the camera showed only the top of its head at the screen's
// bottom edge, and a pack a few steps behind was never seen at all.
constexpr float kPackReach = 12;
constexpr float kPackExtraBack = 6;
constexpr int kPackShown = 3;
// On the ready screen the pack is the picture: as much of it behind the player as some more
// distance shows (the runners beside the player's line, where the frame has room).
constexpr float kReadyPackReach = 14;
constexpr float kReadyPackHalfWidth = 6;
constexpr float kReadyPackExtraBack = 14;

bool ReadyScreen() {
    MainUI* ui = MainUI::Instance();
    GameObject* g = ui ? ui->GameReadyGroup() : nullptr;
    return g && g->ActiveInHierarchy();
}

float Elevation(Vector3 from, Vector3 to) {
    Vector3 d = to - from;
    return std::atan2(d.y, std::max(0.01f, d.z));
}
} // namespace

void FieldCamera::Setup(FollowCamera* follow, Camera* camera, TaggerController* tagger, Vector3 offset, Vector3 lookAhead) {
    _follow = follow;
    _camera = camera;
    _tagger = tagger;
    _offset = offset;
    _lookAhead = lookAhead;
    _back = -offset.z;
}

void FieldCamera::HeadPoints(std::vector<Vector3>& out) const {
    out.clear();
    TaggerController* t = _tagger.Get();
    if (!t) return;
    GameObject* head = t->IsWatching() ? t->AngryHeadObj() : t->HeadObj();
    if (!head) return;
    MeshRenderer* r = head->GetComponentInChildren<MeshRenderer>();
    if (!r || !r->GetMesh() || r->GetMesh()->positions.empty()) return;
    Vector3 lo = r->GetMesh()->positions[0], hi = lo;
    for (const Vector3& p : r->GetMesh()->positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    Transform* tr = r->GetTransform();
    for (int i = 0; i < 8; ++i)
        out.push_back(tr->TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
}

void FieldCamera::PackPoints(Vector3 player, std::vector<Vector3>& out) const {
    GameController* gc = GameController::Instance();
    if (!gc) return;
    // The feet of the few nearest runners still running behind the player.
    float nearest[kPackShown];
    int n = 0;
    const bool ready = ReadyScreen();
    float deepest = 0;
    for (const auto& h : gc->Survivors()) {
        SurvivorObject* s = h ? h->Value().Get() : nullptr;
        if (!s || s->IsPlayer() || s->IsGoal() || s->IsDie() || !s->GetGameObject()->ActiveInHierarchy()) continue;
        Vector3 p = s->GetTransform()->Position();
        float behind = player.z - p.z;
        if (ready) {
            if (behind > 0 && behind <= kReadyPackReach && std::fabs(p.x - player.x) <= kReadyPackHalfWidth)
                deepest = std::max(deepest, behind);
            continue;
        }
        if (behind <= 0 || behind > kPackReach) continue;
        // Keep the kPackShown smallest distances, sorted.
        if (n < kPackShown) nearest[n++] = behind;
        else if (behind < nearest[n - 1]) nearest[n - 1] = behind;
        else continue;
        for (int i = n - 1; i > 0 && nearest[i] < nearest[i - 1]; --i) std::swap(nearest[i], nearest[i - 1]);
    }
    // A runner's feet on the line straight behind: its side position hardly changes the tilt needed.
    if (n > 0) out.push_back({player.x, player.y, player.z - nearest[n - 1]});
    if (deepest > 0) out.push_back({player.x, player.y, player.z - deepest});
}

void FieldCamera::Shake(float amplitude, float seconds) {
    if (amplitude < _shakeAmp * (_shakeLeft / std::max(_shakeTime, 0.001f))) return;
    _shakeAmp = amplitude;
    _shakeTime = _shakeLeft = seconds;
}

void FieldCamera::UpdateLimits(int width, int height) {
    _headLimit = height * 0.8f;
    _feetLimit = height * 0.3f;
    if (MainUI* ui = MainUI::Instance()) ui->RowsToKeepClear(static_cast<float>(height), _headLimit, _feetLimit);
    (void)width;
}

void FieldCamera::Snap() {
    _snapped = false;
    Frame(0);
}

void FieldCamera::LateUpdate() { Frame(1.0f - std::exp(-Time::UnscaledDeltaTime() / 0.35f)); }

void FieldCamera::Frame(float ease) {
    FollowCamera* follow = _follow.Get();
    Camera* cam = _camera.Get();
    Transform* target = follow ? follow->Target() : nullptr;
    if (!cam || !target) return;
    if (follow->Enabled()) follow->Enabled(false);  // the framing is ours; the follow camera only names the target
    Vector2 screen = GameContext::Current().Screen().Size();
    int w = std::max(1, static_cast<int>(screen.x)), h = std::max(1, static_cast<int>(screen.y));
    UpdateLimits(w, h);
    if (target != _framed.Get()) {
        _framed = target;
        _snapped = false;
    }
    if (!_snapped) ease = 1, _snapped = true;

    float tanHalf = std::tan(cam->FieldOfView() * 0.5f * kDeg);
    // Rows as normalized device heights (-1 bottom .. 1 top), with a small margin.
    float margin = 0.02f;
    float top = std::clamp(2 * _headLimit / h - 1 - margin, -0.5f, 0.98f);
    float bottom = std::clamp(2 * _feetLimit / h - 1 + margin, -0.98f, 0.5f);
    float focusGoal = _focus ? 1.0f : 0.0f;
    _focusBlend += (focusGoal - _focusBlend) * (ease <= 0 ? 1 : std::min(1.0f, ease * 1.5f));
    float minBack = -_offset.z * (1 - 0.35f * _focusBlend);

    std::vector<Vector3>& head = _headPoints;
    head.clear();
    // Caught, the player has nothing left to watch: the camera closes in on the fall instead.
    if (!_focus) HeadPoints(head);
    Vector3 t = target->Position();
    std::vector<Vector3>& pack = _packScratch;
    pack.clear();
    if (!_focus) PackPoints(t, pack);
    auto place = [&](float back) {
        return Vector3{t.x * 0.5f, t.y + _offset.y * (1 - 0.3f * _focusBlend) + (back + _offset.z) * kRisePerBack, t.z - back};
    };
    // The view's elevation range that keeps the head below `top` and the feet above `bottom`.
    auto range = [&](Vector3 c, float& lo, float& hi) {
        lo = -1.5f, hi = 1.5f;
        for (const Vector3& p : head) lo = std::max(lo, Elevation(c, p) - std::atan(top * tanHalf));
        for (const Vector3& f : kFeetPoints) hi = std::min(hi, Elevation(c, t + f) - std::atan(bottom * tanHalf));
        if (_focus) hi = std::min(hi, Elevation(c, t + kFallenPoint) - std::atan(bottom * tanHalf));
        return lo <= hi;
    };
    // The steepest view that still shows the pack's feet above the bottom buttons.
    auto packHi = [&](Vector3 c) {
        float hi = 1.5f;
        for (const Vector3& p : pack) hi = std::min(hi, Elevation(c, p) - std::atan(bottom * tanHalf));
        return hi;
    };
    // The nearest distance that can frame both; backing off further only when needed.
    float need = minBack;
    float lo = 0, hi = 0;
    while (need < kMaxBack && !range(place(need), lo, hi)) need += kBackStep;
    // The pack is framed too if a little more distance does it, else left out. It only ever eases
    // the camera and its tilt: it is a nicety, not something the player must watch.
    float goal = need;
    bool withPack = false;
    const float extra = ReadyScreen() ? kReadyPackExtraBack : kPackExtraBack;
    for (float d = need; !pack.empty() && d <= need + extra; d += kBackStep)
        if (range(place(d), lo, hi) && packHi(place(d)) >= lo) {
            goal = d, withPack = true;
            break;
        }
    // Closer again smoothly; further at once when the head or the runner needs it.
    _back = std::max(need, ease >= 1 ? goal : _back + (goal - _back) * ease);
    Vector3 c = place(_back);
    if (!range(c, lo, hi)) {
        c = place(need);
        _back = need;
        range(c, lo, hi);
    }
    Vector3 look = t + _lookAhead * (1 - 0.5f * _focusBlend);
    float preferred = Elevation(c, look);
    if (withPack) preferred = std::min(preferred, packHi(c));
    _pitchTarget = ease >= 1 ? preferred : _pitchTarget + (preferred - _pitchTarget) * ease;
    float e = lo <= hi ? std::clamp(_pitchTarget, lo, hi) : lo;
    Vector3 pos = c;
    Vector3 dir{0, std::sin(e), std::cos(e)};
    if (_focusBlend > 0.001f) {
        // From the field's middle side, clear of the walls.
        Vector3 side = kCloseUp;
        if (t.x > 0) side.x = -side.x;
        Vector3 closePos = t + side;
        Vector3 closeDir = (t + kCloseUpLook - closePos).Normalized();
        float b = _focusBlend * _focusBlend * (3 - 2 * _focusBlend);
        pos = Vector3::Lerp(pos, closePos, b);
        dir = Vector3::Lerp(dir, closeDir, b).Normalized();
    }
    if (_shakeLeft > 0) {
        // Deterministic wobble from the clock: the shake never draws from the game's random numbers.
        float k = _shakeAmp * (_shakeLeft / _shakeTime);
        float s = Time::UnscaledTime() * 47.0f;
        pos += Vector3{std::sin(s) * k, std::sin(s * 1.37f + 1.1f) * k * 0.6f, 0};
        _shakeLeft -= Time::UnscaledDeltaTime();
    }
    Transform* me = GetTransform();
    me->Position(pos);
    me->LookAt(pos + dir);
}

} // namespace Orvane
