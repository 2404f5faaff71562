#include "popups/TutorialPopUp.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameController.h"
#include "gameplay/SurvivorObject.h"
#include "platform/render/Texture.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBuilder.h"
#include "popups/PopupLayout.h"
#include "save/OffLineDataManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PaintedPictures.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

namespace {

// The pictograms are drawn once from distance fields: no image files to ship, crisp at any scale.
struct Px {
    float x, y;
};

float Capsule(Px p, Px a, Px b, float r) {
    float bx = b.x - a.x, by = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
    float h = std::clamp((px * bx + py * by) / (bx * bx + by * by), 0.0f, 1.0f);
    return std::hypot(px - bx * h, py - by * h) - r;
}

float RoundBox(Px p, Px c, float hw, float hh, float r) {
    float qx = std::fabs(p.x - c.x) - hw + r, qy = std::fabs(p.y - c.y) - hh + r;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

struct Canvas32 {
    int w, h;
    std::vector<float> rgba;  // straight alpha, top row first
    Canvas32(int width, int height) : w(width), h(height), rgba(static_cast<size_t>(width * height * 4), 0.0f) {}
    // Paints one shape over what is there: its fill inside, an ink rim `rim` wide around it.
    template <class F>
    void Shape(F dist, Color fill, Color ink, float rim) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float d = dist(Px{x + 0.5f, y + 0.5f});
                float cover = std::clamp(0.5f - (d - rim), 0.0f, 1.0f);
                if (cover <= 0) continue;
                float inner = std::clamp(0.5f - d, 0.0f, 1.0f);
                Color c{ink.r + (fill.r - ink.r) * inner, ink.g + (fill.g - ink.g) * inner,
                        ink.b + (fill.b - ink.b) * inner, 1};
                float* o = &rgba[static_cast<size_t>((y * w + x) * 4)];
                float a = cover, oa = o[3];
                float na = a + oa * (1 - a);
                for (int k = 0; k < 3; ++k) {
                    float src = k == 0 ? c.r : (k == 1 ? c.g : c.b);
                    o[k] = na > 0 ? (src * a + o[k] * oa * (1 - a)) / na : 0;
                }
                o[3] = na;
            }
    }
    SpriteAtlas::Image Picture(const std::string& name) const {
        SpriteAtlas::Image img{name, w, h, std::vector<uint8_t>(rgba.size())};
        for (size_t i = 0; i < rgba.size(); ++i)
            img.rgba[i] = static_cast<uint8_t>(std::lround(std::clamp(rgba[i], 0.0f, 1.0f) * 255.0f));
        return img;
    }
    static SpriteRef SpriteOf(SpriteAtlas::Image img) {
        return Sprite::FromTexture(Texture::Create(img.width, img.height, std::move(img.rgba)), img.name);
    }
};

constexpr int kHandW = 260, kHandH = 330;
constexpr float kFingerTipX = 110, kFingerTipY = 8;  // where the index finger touches, from the top-left

// A hand with the index finger up, its tip at the top: the finger that touches the screen.
PaintedPictures::Images HandPicture() {
    Canvas32 c(kHandW, kHandH);
    const Color skin = Color::Hex(0xFFE3C8), ink = PopupKit::kInk, cuff = PopupKit::kAccent;
    const float rim = 9;
    c.Shape([](Px p) { return RoundBox(p, {160, 312}, 74, 22, 10); }, cuff, ink, rim);
    c.Shape([](Px p) { return RoundBox(p, {160, 232}, 80, 66, 42); }, skin, ink, rim);
    c.Shape([](Px p) { return Capsule(p, {84, 236}, {46, 176}, 25); }, skin, ink, rim);
    c.Shape([](Px p) { return Capsule(p, {226, 182}, {226, 200}, 20); }, skin, ink, rim);
    c.Shape([](Px p) { return Capsule(p, {192, 166}, {192, 188}, 23); }, skin, ink, rim);
    c.Shape([](Px p) { return Capsule(p, {154, 154}, {154, 178}, 25); }, skin, ink, rim);
    c.Shape([](Px p) { return Capsule(p, {110, 38}, {110, 186}, 29); }, skin, ink, rim);
    return {c.Picture("TutorialHand")};
}

// A ring that spreads from the fingertip while the screen is held.
PaintedPictures::Images RingPicture() {
    Canvas32 c(200, 200);
    c.Shape([](Px p) { return std::fabs(std::hypot(p.x - 100, p.y - 100) - 84) - 7; }, Color::White(), Color::White(), 0);
    return {c.Picture("TutorialRing")};
}

// An arrow pointing up: the finger leaves the screen.
PaintedPictures::Images LiftPicture() {
    Canvas32 c(120, 150);
    const Color ink = PopupKit::kInk;
    c.Shape([](Px p) { return Capsule(p, {60, 60}, {60, 128}, 14); }, Color::White(), ink, 7);
    c.Shape(
        [](Px p) {
            // The head: three half-planes around the apex (60, 14) and the base at y = 72.
            const float n = std::hypot(46.0f, 58.0f);
            float left = (-58 * (p.x - 60) - 46 * (p.y - 14)) / n;
            float right = (58 * (p.x - 60) - 46 * (p.y - 14)) / n;
            return std::max({left, right, p.y - 72});
        },
        Color::White(), ink, 7);
    return {c.Picture("TutorialLift")};
}

// Each pictogram is made once per process (painted ahead where it can be) and kept by its function:
// made after the first texture, it goes before the textures' registry at exit.
struct Pictogram {
    const char* key;
    PaintedPictures::Painter paint;
    bool made;
};
Pictogram g_pictograms[] = {{"TutorialHand", HandPicture, false}, {"TutorialRing", RingPicture, false},
                            {"TutorialLift", LiftPicture, false}};

SpriteRef Made(Pictogram& p) {
    p.made = true;
    return Canvas32::SpriteOf(PaintedPictures::Take(p.key, p.paint).front());
}
SpriteRef HandSprite() {
    static SpriteRef sprite = Made(g_pictograms[0]);
    return sprite;
}
SpriteRef RingSprite() {
    static SpriteRef sprite = Made(g_pictograms[1]);
    return sprite;
}
SpriteRef LiftSprite() {
    static SpriteRef sprite = Made(g_pictograms[2]);
    return sprite;
}

// The hand's fingertip: low on the right, where a right thumb rests, clear of the character.
constexpr float kHandX = 300, kHandY = -400;

// The instruction plate above the middle of the screen: below the owl, above the character.
UINode Plate(UINode parent, const char* name, Color color, const std::string& text, float height, int size) {
    UINode plate = PopupKit::Card(parent, name, Anchor::Center(960, height, 0, 170), color);
    plate.RaycastTarget(false);
    UINode label = plate.Child("Label", Anchor::Stretch(36, 18, 36, 12))
                       .Label(text, size, TextAnchor::MiddleCenter, Color::White())
                       .RaycastTarget(false);
    // Longer languages shrink to the plate instead of running out of it.
    if (Text* t = label.Get<Text>()) {
        t->ResizeTextMinSize(size * 2 / 3);
        t->ResizeTextMaxSize(size);
        t->ResizeTextForBestFit(true);
    }
    return plate;
}

} // namespace

void TutorialPopUp::PaintAhead() {
    for (const Pictogram& p : g_pictograms)
        if (!p.made) PaintedPictures::Ahead(p.key, p.paint);
}

TutorialPopUp* TutorialPopUp::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<TutorialPopUp>();
}

void TutorialPopUp::Open() {
    if (TutorialPopUp* p = Instance()) p->OpenPopUp();
}

void TutorialPopUp::Awake() {
    InstanceSlot() = this;
    Register(this, this);
    Build();
}

void TutorialPopUp::OnDestroy() {
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
    Unregister(this);
}

void TutorialPopUp::Build() {
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "TutorialCanvas");
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();

    // Hint 0: hold to run.
    UINode hold = f.group.Child("HoldHint", Anchor::Stretch());
    Plate(hold, "Plate", Color(0.14f, 0.11f, 0.09f, 0.92f), TextLookup::Get("TUTORIAL_HOLD"), 210, 66);
    const float tipX = kFingerTipX - kHandW / 2.0f, tipY = kHandY + kHandH / 2.0f - kFingerTipY;
    UINode ring = hold.Child("Ring", Anchor::Center(220, 220, kHandX, tipY)).Image(RingSprite(), ImageType::Simple, PopupKit::kGold);
    ring.RaycastTarget(false);
    _ripple = ring.GetTransform();
    UINode hand0 = hold.Child("Hand", Anchor::Center(kHandW, kHandH, kHandX - tipX, kHandY)).Image(HandSprite());
    hand0.RaycastTarget(false);
    _hand[0] = hand0.GetTransform();
    _tutorialGroup[0] = hold.Go();

    // Hint 1: let go now, the owl is about to look.
    UINode release = f.group.Child("ReleaseHint", Anchor::Stretch());
    Plate(release, "Plate", Color(PopupKit::kBad.r, PopupKit::kBad.g, PopupKit::kBad.b, 0.95f),
          TextLookup::Get("TUTORIAL_RELEASE"), 270, 58);
    UINode lift = release.Child("Lift", Anchor::Center(120, 150, kHandX, tipY + 70)).Image(LiftSprite());
    lift.RaycastTarget(false);
    UINode hand1 = release.Child("Hand", Anchor::Center(kHandW, kHandH, kHandX - tipX, kHandY - 60)).Image(HandSprite());
    hand1.RaycastTarget(false);
    _hand[1] = hand1.GetTransform();
    _tutorialGroup[1] = release.Go();

    // While the owl shows its turn: what to take from it.
    UINode watch = f.group.Child("WatchHint", Anchor::Stretch());
    Plate(watch, "Plate", Color(0.14f, 0.11f, 0.09f, 0.8f), TextLookup::Get("TUTORIAL_WATCH"), 170, 58);
    _watchGroup = watch.Go();

    // The whole screen takes the touches, above the hints. Each finger presses; the last one to
    // lift releases, so a second thumb does not stop the run.
    UINode area = f.group.Child("TouchArea", Anchor::Stretch()).Image(Color(0, 0, 0, 0)).RaycastTarget(true);
    area.OnClick([] {});
    Button* b = area.Get<Button>();
    b->OnDown() += Bound(this, [this](PointerEventData&) { FingerDown(); });
    b->OnUp() += Bound(this, [this](PointerEventData&) { FingerUp(); });
    _touchArea = area.Go();

    ShowHint(-1);
    ShowWatch(false);
}

void TutorialPopUp::FingerDown() {
    if (++_fingers == 1) OnButtonDown();
}

void TutorialPopUp::FingerUp() {
    if (_fingers == 0) return;
    if (--_fingers == 0) OnButtonUp();
}

bool TutorialPopUp::HintShown(int index) const {
    GameObject* g = index >= 0 && index < 2 ? _tutorialGroup[index].Get() : nullptr;
    return g && g->ActiveInHierarchy();
}

bool TutorialPopUp::WatchShown() const { return _watchGroup && _watchGroup->ActiveInHierarchy(); }

float TutorialPopUp::BackdropAlpha() const { return _bgImage ? _bgImage->Alpha() : 0; }

void TutorialPopUp::SetBackdropAlpha(float a) {
    if (Image* bg = _bgImage.Get()) bg->Alpha(a);
}

void TutorialPopUp::FinishOpening() {
    // A touch during the opening motion: the popup snaps open first, so the motion does not
    // overwrite the backdrop or bring back a hint afterwards.
    if (GameObject* g = _uiGroup.Get()) Tween::Kill(g, true);
}

void TutorialPopUp::ShowHint(int index) {
    for (int i = 0; i < 2; ++i) {
        GameObject* g = _tutorialGroup[i].Get();
        if (!g) continue;
        bool on = i == index;
        if (g->ActiveSelf() == on) continue;
        g->SetActive(on);
        Transform* hand = _hand[i].Get();
        if (hand) Tween::Kill(hand->GetGameObject());
        if (i == 0)
            if (Transform* ring = _ripple.Get()) Tween::Kill(ring->GetGameObject());
        auto* rt = hand ? hand->GetGameObject()->GetComponent<RectTransform>() : nullptr;
        if (!on || !rt) continue;
        // The hand presses down (hint 0) or lifts away (hint 1), over and over.
        Vector2 base = rt->AnchoredPosition();
        float travel = i == 0 ? -26.0f : 46.0f;
        Ref<RectTransform> r(rt);
        Tween::Value(0.0f, 1.0f, i == 0 ? 0.45f : 0.55f, [r, base, travel](float v) {
            if (RectTransform* t = r.Get()) t->AnchoredPosition({base.x, base.y + travel * v});
        })
            .SetTarget(hand->GetGameObject())
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Yoyo)
            .OnKill([r, base] {
                if (RectTransform* t = r.Get()) t->AnchoredPosition(base);
            });
        Transform* ring = i == 0 ? _ripple.Get() : nullptr;
        if (!ring) continue;
        Ref<Transform> rr(ring);
        Ref<Image> ri(ring->GetGameObject()->GetComponent<Image>());
        Tween::Value(0.0f, 1.0f, 0.9f, [rr, ri](float v) {
            float s = 0.45f + 0.85f * v;
            if (Transform* t = rr.Get()) t->LocalScale({s, s, s});
            if (Image* im = ri.Get()) im->Alpha(1 - v);
        })
            .SetTarget(ring->GetGameObject())
            .SetEase(Ease::OutQuad)
            .SetLoops(-1, LoopType::Restart);
    }
}

void TutorialPopUp::ShowWatch(bool on) {
    if (GameObject* g = _watchGroup.Get()) g->SetActive(on);
}

void TutorialPopUp::OpenPopUp() {
    _isButtonDownPossible = true;
    _isButtonUp = false;
    _fingers = 0;
    _open = true;
    AddPopUpIInterface();
    ShowHint(-1);
    ShowWatch(false);
    if (GameController* gc = GameController::Instance()) gc->Tutorial(Bound(this, [this] { ButtonUpNoti(); }));
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] {
        // A player who is already running keeps a clear view; the hint returns on letting go.
        if (_isButtonDownPossible && !_playerMoveCro.IsRunning()) ShowHint(0);
    }));
}

void TutorialPopUp::OnButtonDown() {
    if (!_open || !_isButtonDownPossible) return;
    FinishOpening();
    _playerMoveCro.Stop();
    _isButtonUp = false;
    ShowHint(-1);
    SetBackdropAlpha(0);
    GameController* gc = GameController::Instance();
    if (SurvivorObject* p = gc ? gc->Player() : nullptr) _playerMoveCro.Start(this, p->PlayerMove(), p);
}

void TutorialPopUp::OnButtonUp() {
    if (!_open) return;
    FinishOpening();
    GameController* gc = GameController::Instance();
    if (_isButtonDownPossible) {
        _playerMoveCro.Stop();
        ShowHint(0);
        SetBackdropAlpha(kWaitAlpha);
        if (SurvivorObject* p = gc ? gc->Player() : nullptr) p->PlayerStop();
        return;
    }
    if (_isButtonUp) return;
    _isButtonUp = true;
    ShowHint(-1);
    ShowWatch(true);
    SetBackdropAlpha(0);
    if (gc) gc->TutorialTaggerRotate(Bound(this, [this] { ClosePopUp(); }));
}

void TutorialPopUp::ButtonUpNoti() {
    FinishOpening();
    _isButtonDownPossible = false;
    _playerMoveCro.Stop();
    ShowHint(1);
    SetBackdropAlpha(kWaitAlpha);
    GameController* gc = GameController::Instance();
    if (SurvivorObject* p = gc ? gc->Player() : nullptr) p->PlayerStop();
}

void TutorialPopUp::ClosePopUp() {
    _playerMoveCro.Stop();
    AnalyticsManager::Instance()->LogEvent("tutorial_complete");
    _open = false;
    _fingers = 0;
    RemovePopUpIInterface();
    ShowHint(-1);
    ShowWatch(false);
    if (GameObject* g = _uiGroup.Get()) {
        Tween::Kill(g);
        g->SetActive(false);
    }
    if (Image* bg = _bgImage.Get()) bg->GetGameObject()->SetActive(false);
}

} // namespace Orvane
