/*
 * Runs a queue of skins through a gift-box show, one at a time. ShowNext takes the front skin and
 * starts the box; the clip's last event sets a flag on SkinBoxAniEvent, which BoxOpenStay polls
 * each frame before it reveals the character and the buttons. Closing takes that skin off the
 * queue and either goes back to ShowNext or ends in CloseAll, which runs the caller's completion
 * after the closing tween. Pictures, UI tree and clip are all made in code, so the node names in
 * Build and the track paths in BoxOpenController have to agree.
 */
#include "popups/SkinBoxPopUp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "audio/SoundManager.h"
#include "data/CharacterSkinUtility.h"
#include "core/GameContext.h"
#include "gameplay/GameFlow.h"
#include "gameplay/RunnerAnimations.h"
#include "gameplay/SkinThumbnails.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Templates.h"
#include "platform/render/Texture.h"
#include "save/OffLineDataManager.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/PaintedPictures.h"
#include "ui/ShapePainter.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"
#include "util/CommonUtility.h"

namespace Orvane {

using namespace PopupLayout;
using namespace PopupKit;

namespace {
constexpr int kSkinBoxSortingOrder = PopupKit::kResultOrder + 10;  // over the result popups
constexpr int kStageSlot = 2;  // see the slots in PopupLayout.h
constexpr float kNextSkinDelay = 0.1f;
constexpr float kExitFadeDelay = 1.5f;
constexpr float kExitFadeTime = 0.3f;
constexpr int kConfettiCount = 18;
constexpr int kRayCount = 12;

const Color kNight = Color::Hex(0x141A33);
const Color kBoxRed = Color::Hex(0xE0433B);
const Color kBoxRedDark = Color::Hex(0xB32F2A);
const Color kRibbon = Color::Hex(0xFFD447);

// Pads the index to two digits: 7 gives SKIN_NAME_07.
std::string SkinNameKey(int index) {
    char key[32];
    std::snprintf(key, sizeof key, "SKIN_NAME_%02d", index);
    return key;
}

// The box's pictures, painted once at their size on screen (one pixel a canvas unit). The body's top
// corners stay square: the lid sits on them.
std::vector<SpriteAtlas::Image> BoxPictures() {
    std::vector<SpriteAtlas::Image> v;
    const Color lit(1, 1, 1, 0.3f), shade(0, 0, 0, 0.14f);
    const Color ribbonLit = Color::Hex(0xFFE58A), ribbonDark = Color::Hex(0xE0A91C);
    {
        ShapePainter p(420, 340);
        // The shape spans y = -40 to 340 on a picture 340 high, so its upper corners, radius 30,
        // end at -10 and are cut off by the edge.
        p.Gradient(Sdf::RoundBox({210, 150}, {210, 190}, 30), Color::Hex(0xE9524A), kBoxRedDark);
        p.Paint(Sdf::RoundBox({404, 150}, {16, 190}, 14), shade);  // the side turned from the light
        p.Paint(Sdf::Segment({34, 60}, {34, 270}, 9), lit);
        v.push_back(p.Picture("body"));
    }
    {
        // The lid's shade on the body.
        ShapePainter p(420, 40);
        // Larger than the picture on all sides (x from -30 to 450, y from -30 to 50), so no
        // outline shows, just the gradient.
        p.Gradient(Sdf::RoundBox({210, 10}, {240, 40}, 0), Color(0, 0, 0, 0.34f), Color(0, 0, 0, 0));
        v.push_back(p.Picture("shade"));
    }
    auto ribbon = [&](const std::string& name, int h) {
        ShapePainter p(80, h);
        // Overshoots the picture by 20 at top and bottom, so the ribbon runs right to the edge at
        // both ends.
        p.Paint(Sdf::RoundBox({40, h / 2.0f}, {40, h / 2.0f + 20}, 0), kRibbon);
        p.Paint(Sdf::RoundBox({74, h / 2.0f}, {8, h / 2.0f + 20}, 0), ribbonDark);
        p.Paint(Sdf::Segment({16, 8}, {16, h - 8.0f}, 4), Color(1, 1, 1, 0.45f));
        v.push_back(p.Picture(name));
    };
    ribbon("ribbon", 340);
    ribbon("lid-ribbon", 110);
    {
        ShapePainter p(480, 110);
        p.Gradient(Sdf::RoundBox({240, 55}, {239, 54}, 22), Color::Hex(0xF46A5F), kBoxRed);
        p.Paint(Sdf::RoundBox({240, 98}, {232, 10}, 10), shade);  // its lower rim
        p.Paint(Sdf::Segment({30, 20}, {450, 20}, 5), lit);
        v.push_back(p.Picture("lid"));
    }
    // One loop of the bow: a ring of ribbon round a shaded hollow; the right one mirrors the left.
    auto loop = [&](const std::string& name, bool right) {
        // Mirrors across the picture's width of 130: for the right loop x = 26 becomes 104, so
        // highlight and hollow change sides.
        auto at = [right](float x, float y) { return Vector2{right ? 130 - x : x, y}; };
        ShapePainter p(130, 100);
        p.Paint(Sdf::Ellipse(at(65, 50), {62, 46}), ribbonDark);
        p.Paint(Sdf::Ellipse(at(63, 47), {56, 40}), kRibbon);
        p.Paint(Sdf::Ellipse(at(70, 52), {30, 20}), Color::Hex(0xC98E10));
        p.Paint(Sdf::Segment(at(26, 30), at(48, 16), 5), Color(1, 1, 1, 0.5f));
        v.push_back(p.Picture(name));
    };
    loop("loop-l", false);
    loop("loop-r", true);
    {
        ShapePainter p(64, 64);
        p.Gradient(Sdf::RoundBox({32, 32}, {30, 30}, 18), ribbonLit, Color::Hex(0xF2B705));
        p.Paint(Sdf::Segment({18, 16}, {30, 12}, 4), Color(1, 1, 1, 0.55f));
        v.push_back(p.Picture("knot"));
    }
    {
        ShapePainter p(520, 90);
        p.Glow(Sdf::RoundBox({260, 45}, {180, 6}, 6), Color(0, 0, 0, 0.4f), 34);
        v.push_back(p.Picture("ground"));
    }
    {
        // A ray through the centre: narrow and bright there, wider and fading out to both ends.
        ShapePainter p(64, 512);
        p.Gradient(Sdf::Triangle({0, 0}, {64, 0}, {32, 256}), Color(1, 1, 1, 0), Color::White());
        p.Gradient(Sdf::Triangle({32, 256}, {64, 512}, {0, 512}), Color::White(), Color(1, 1, 1, 0));
        v.push_back(p.Picture("ray"));
    }
    return v;
}

constexpr const char* kBoxAtlas = "UI/SkinBox";

SpriteRef BoxSprite(const std::string& name) {
    // The weak reference finds the atlas again without keeping it alive; once its last owner is
    // gone, the next call asks PaintedPictures for it anew.
    static std::weak_ptr<SpriteAtlas> cached;
    auto a = cached.lock();
    if (!a) cached = a = PaintedPictures::Atlas(kBoxAtlas, BoxPictures);
    return a->GetSprite(name);
}

UINode Picture(UINode parent, const std::string& name, const Anchor& a, const std::string& picture) {
    return parent.Child(name, a).Image(BoxSprite(picture), ImageType::Simple, Color::White()).RaycastTarget(false);
}

// Fan of light rays around the centre of `parent`.
UINode BuildRays(UINode parent, const std::string& name, const Anchor& a, Color c, float length, float width) {
    UINode rays = parent.Child(name, a);
    for (int i = 0; i < kRayCount; ++i) {
        UINode r = rays.Child("Ray", Anchor::Center(width, length)).Image(BoxSprite("ray"), ImageType::Simple, c).RaycastTarget(false);
        // A ray runs through the centre and so points both ways, which is why the fan needs only
        // half a turn: 180 / 12 = 15 degrees apart, with ray 3 at 45.
        r.GetTransform()->LocalEulerAngles({0, 0, i * (180.0f / kRayCount)});
    }
    return rays;
}
} // namespace

// ---- the box's events ----

void SkinBoxAniEvent::Configure(GameObject* particle, GameObject* shine) {
    _particle = particle;
    _shoine = shine;
}

void SkinBoxAniEvent::OnEnable() {
    if (Animator* a = GetComponent<Animator>()) a->Play("Open", 0);
}

void SkinBoxAniEvent::OnAnimationEvent(const AnimationEvent& e) {
    // The names must match the events BoxOpenController puts on the clip; any other name is
    // silently ignored.
    if (e.functionName == "ShineOn") ShineOn();
    else if (e.functionName == "OpenParticle") OpenParticle();
    else if (e.functionName == "CloseParticle") CloseParticle();
}

void SkinBoxAniEvent::ShineOn() {
    if (GameObject* s = _shoine.Get()) s->SetActive(true);
}

void SkinBoxAniEvent::OpenParticle() {
    if (GameObject* p = _particle.Get()) p->SetActive(true);
}

void SkinBoxAniEvent::CloseParticle() {
    // This flag ends the wait in BoxOpenStay. It stays set until ShowNext's callback clears it for
    // the next box.
    IsBoxOpenAniEnd(true);
    if (GameObject* p = _particle.Get()) p->SetActive(false);
    if (GameObject* s = _shoine.Get()) s->SetActive(false);
}

// Shown by the clip's event at 1.0 and lasting 0.7, the burst is over at 1.7, just when
// CloseParticle hides the pieces.
void SkinBoxConfetti::OnEnable() {
    // Pieces fly out along fixed directions (no draw from the game's generator) and fall as they fade.
    _burst = Tween::Value(0.0f, 1.0f, 0.7f, Bound(this, [this](float v) {
                 Transform* parent = GetTransform();
                 for (int i = 0; i < parent->ChildCount(); ++i) {
                     Transform* piece = parent->GetChild(i);
                     auto* rt = piece->GetGameObject()->GetComponent<RectTransform>();
                     if (!rt) continue;
                     float angle = static_cast<float>(i) * 2.39996f;  // golden angle: an even spread
                     // Three rings by index: 330, 470 and 610 units.
                     float reach = 330.0f + 140.0f * static_cast<float>(i % 3);
                     // Fast at first, then slowing: at v = 0.5 a piece has covered 0.75 of its
                     // reach, while the fall, 160 * v * v, has pulled it down by only 40.
                     float out = 1.0f - (1.0f - v) * (1.0f - v);
                     rt->AnchoredPosition({std::cos(angle) * reach * out, std::sin(angle) * reach * out - 160.0f * v * v});
                     piece->LocalEulerAngles({0, 0, 540.0f * v * (i % 2 ? 1.0f : -1.0f)});
                     // Turning over as it flies: narrower and wider, each piece at its own pace.
                     float flutter = std::cos(static_cast<float>(i) * 1.7f + v * (9.0f + static_cast<float>(i % 4) * 2.5f));
                     // The floor of 0.2 keeps a piece visible as a thin strip when the cosine
                     // passes through zero.
                     piece->LocalScale({std::max(0.2f, std::fabs(flutter)), 1, 1});
                     // Opaque up to v = 0.6, then fading to nothing: v = 0.8 gives 0.2 / 0.4 =
                     // 0.5.
                     if (auto* g = piece->GetGameObject()->GetComponent<Image>()) g->Alpha(v < 0.6f ? 1.0f : (1.0f - v) / 0.4f);
                 }
             })).SetTarget(GetGameObject());
}

void SkinBoxConfetti::OnDisable() {
    if (_burst) _burst.Kill();
}

// ---- the popup ----

void SkinGetPopUp::PaintAhead() { PaintedPictures::AheadAtlas(kBoxAtlas, BoxPictures); }

SkinGetPopUp* SkinGetPopUp::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<SkinGetPopUp>();
}

// Built on the first call and shared from then on. Track paths start at the object that carries
// the Animator, BoxGroup in Build, so renaming its Box or Lid child would leave a track without
// its target.
std::shared_ptr<const AnimatorController> SkinGetPopUp::BoxOpenController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "GiftBoxOpen";
        clip->length = kBoxOpenLength;
        // The box shakes harder and harder, squashes, and the lid flies up on its hinge...
        clip->AddTrack("Box", CurveChannel::Rotation,
                       {{0.0f, {0, 0, 0}}, {0.1f, {0, 0, -5}}, {0.2f, {0, 0, 5}}, {0.3f, {0, 0, -7}},
                        {0.4f, {0, 0, 7}}, {0.5f, {0, 0, -10}}, {0.6f, {0, 0, 10}}, {0.7f, {0, 0, -13}},
                        {0.8f, {0, 0, 13}}, {0.9f, {0, 0, 0}}});
        // The squash is deepest at 0.85, just before the lid starts to lift at 0.9. Full size
        // holds from 1.25 to 1.45, then the box shrinks to zero at 1.7, the clip's end, so
        // switching it off afterwards makes no visible jump.
        clip->AddTrack("Box", CurveChannel::Scale,
                       {{0.0f, {1, 1, 1}}, {0.45f, {1.05f, 0.96f, 1}}, {0.85f, {1.16f, 0.82f, 1}},
                        {1.0f, {0.94f, 1.12f, 1}}, {1.25f, {1, 1, 1}}, {1.45f, {1, 1, 1}}, {1.7f, {0, 0, 1}}},
                       Interpolation::Smooth);
        clip->AddTrack("Box/Lid", CurveChannel::Rotation,
                       {{0.0f, {0, 0, 0}}, {0.9f, {0, 0, 0}}, {1.1f, {0, 0, 36}}, {1.7f, {0, 0, 44}}},
                       Interpolation::Smooth);
        // ...then the light comes out of it, the confetti bursts, and the box is gone.
        clip->AddEvent(0.9f, "ShineOn");
        clip->AddEvent(1.0f, "OpenParticle");
        // BoxOpenStay depends on this event: without it the wait would not end and neither the
        // character nor the buttons would come up.
        clip->AddEvent(kBoxOpenLength, "CloseParticle");
        clip->Finish();
        auto c = std::make_shared<AnimatorController>();
        c->name = "GiftBox";
        // SkinBoxAniEvent::OnEnable plays the state by this name.
        c->AddState("Open", clip, 1, false);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

void SkinGetPopUp::Awake() {
    InstanceSlot() = this;
    Build();
}

void SkinGetPopUp::OnDestroy() {
    // A newer copy may have taken the slot in its own Awake; destroying the older one must not
    // clear it.
    if (InstanceSlot().Get() != this) return;
    InstanceSlot() = nullptr;
}

// Builds the whole tree once with its parts switched off; the later steps just toggle and fill
// them. Siblings added later are drawn over earlier ones, so shine, reveal, box, title and buttons
// stack in that order.
void SkinGetPopUp::Build() {
    UINode canvas = UIBuilder::Canvas("SkinBoxCanvas", kSkinBoxSortingOrder, GetGameObject()->GetTransform());
    // Takes the touches, so that they do not reach the interface underneath while the box is open.
    UINode bg = canvas.Child("Backdrop", Anchor::Stretch()).Image(kNight).RaycastTarget(true);
    bg.Active(false);
    _bgImage = bg.Get<Image>();
    UINode group = canvas.Child("UIGroup", Anchor::Stretch());
    group.Active(false);
    _uiGroup = group.Go();

    // The shine of the opening box: bright rays, hidden until the lid lifts.
    UINode shine = BuildRays(group, "Shine", Anchor::Center(10, 10, 0, 110), Color(1, 0.88f, 0.54f, 0.8f), 1000, 44);
    shine.Active(false);

    // The won character, on its own stage; a slow fan of light behind it.
    UINode reveal = group.Child("Reveal", Anchor::Stretch());
    UINode glow = BuildRays(reveal, "Glow", Anchor::Center(10, 10, 0, 220), Color::Hex(0x252F5C), 1300, 80);
    // The texture is 0.6 of the CharacterView's 760 x 840 on both axes (456 x 504). Keep the ratio
    // when changing either, or the figure is stretched. The clear colour is transparent, so the
    // glow behind shows through.
    _stage = CharacterStage::Build(kStageSlot, Color(0, 0, 0, 0), 456, 504);
    _characterParent = _stage.root;
    // A little further back than the result popups' stages: the cheering arms stay in the picture.
    if (Camera* cam = _stage.camera.Get()) {
        Transform* ct = cam->GetTransform();
        ct->LocalPosition({0, 1.1f, -5.3f});
        // The target is a world position, so the stage's own place is added to the aiming height
        // of 1.
        ct->LookAt(_stage.root->GetTransform()->Position() + Vector3{0, 1.0f, 0});
    }
    reveal.Child("CharacterView", Anchor::Center(760, 840, 0, 220)).Raw(_stage.texture ? _stage.texture->Id() : 0).RaycastTarget(false);
    UINode plate = reveal.Child("NamePlate", Anchor::Center(780, 140, 0, -270)).Image(Color(1, 1, 1, 0.1f));
    PopupKit::Round(plate);
    _thumbnail = plate.Child("Thumbnail", Anchor::Left(120, 120, 10)).Image(Color::White()).RaycastTarget(false).Get<Image>();
    _nameText = plate.Child("Name", Anchor::Stretch(150, 0, 20, 0)).Label("", 64, TextAnchor::MiddleCenter, Color::White())
                    .RaycastTarget(false).Get<Text>();
    reveal.Child("Desc", Anchor::Center(980, 150, 0, -420))
        .Label(TextLookup::Get("SKINBOX_DESC"), 44, TextAnchor::MiddleCenter, Color::Hex(0xD8DCF0)).RaycastTarget(false);
    reveal.Active(false);
    _revealGroup = reveal.Go();
    _glow = glow.Go();

    // The gift box: a body with a ribbon and a lid hinged at its left edge.
    UINode boxGroup = group.Child("BoxGroup", Anchor::Center(10, 10, 0, 110));
    UINode box = boxGroup.Child("Box", Anchor::Center(10, 10, 0, -60));
    Picture(box, "Ground", Anchor::Center(520, 90, 0, -212), "ground");
    Picture(box, "Body", Anchor::Center(420, 340, 0, -40), "body");
    Picture(box, "BodyShade", Anchor::Center(420, 40, 0, 110), "shade");
    Picture(box, "RibbonV", Anchor::Center(80, 340, 0, -40), "ribbon");
    UINode lid = box.Child("Lid", Anchor::Center(480, 110, 0, 185));
    lid.Rect()->Pivot({0, 0});  // the hinge
    // With the pivot in the lower left corner the position has to be given for that corner: the
    // centre (0, 185) less half of 480 x 110 is (-240, 130), which leaves the closed lid where it
    // was.
    lid.Rect()->AnchoredPosition({-240, 130});
    Picture(lid, "LidPlate", Anchor::Stretch(), "lid");
    Picture(lid, "LidRibbon", Anchor::Center(80, 110), "lid-ribbon");
    UINode bowL = Picture(lid, "BowL", Anchor::Center(130, 100, -58, 92), "loop-l");
    bowL.GetTransform()->LocalEulerAngles({0, 0, -22});
    UINode bowR = Picture(lid, "BowR", Anchor::Center(130, 100, 58, 92), "loop-r");
    bowR.GetTransform()->LocalEulerAngles({0, 0, 22});
    Picture(lid, "Knot", Anchor::Center(64, 64, 0, 78), "knot");
    UINode confetti = boxGroup.Child("Particle", Anchor::Center(10, 10, 0, 40));
    const std::vector<Color> colours = {kGold, kGood, kAccent, Color::Hex(0x3B82C4), Color::Hex(0xEC4899), Color::White()};
    // The kit's strips, dots and stars: all from one atlas, so one batch.
    const std::vector<std::string>& pieces = PopupKit::ConfettiPieces();
    // Shapes and colours cycle by index; 18 pieces go through the six colours three times.
    // SkinBoxConfetti uses the same child order to pick direction, reach and spin.
    for (int i = 0; i < kConfettiCount; ++i) {
        const std::string& piece = pieces[static_cast<size_t>(i) % pieces.size()];
        float size = piece == "dot" ? 30.0f : 48.0f;
        confetti.Child("Piece", Anchor::Center(size, size))
            .Image(PopupKit::Sprite(piece), ImageType::Simple, colours[static_cast<size_t>(i) % colours.size()])
            .RaycastTarget(false);
    }
    confetti.Add<SkinBoxConfetti>();
    // Left on, the confetti would burst as soon as the box is shown, ahead of its OpenParticle
    // event.
    confetti.Active(false);
    auto* animator = boxGroup.Add<Animator>();
    animator->Controller(BoxOpenController());
    // Has to sit on the same object as the Animator, because OnEnable looks it up with
    // GetComponent.
    _boxEvent = boxGroup.Add<SkinBoxAniEvent>();
    _boxEvent->Configure(confetti.Go(), shine.Go());
    boxGroup.Active(false);
    _boxGroup = boxGroup.Go();

    // Over the shine and the box, so the light never covers it.
    group.Child("Title", Anchor::Top(1000, 170, -200)).Label(TextLookup::Get("SKINBOX_TITLE"), 104, TextAnchor::MiddleCenter, kGold);

    // Take the skin for an ad, or leave it for now.
    UINode buttons = group.Child("ButtonGroup", Anchor::Stretch());
    UINode get = TextButton(buttons, "Get", Anchor::Bottom(660, 170, 290), kGood, TextLookup::Get("SKINBOX_GET"), 70);
    UINode tag = get.Child("AdTag", Anchor::Left(110, 70, 26)).Image(Color(0, 0, 0, 0.28f)).RaycastTarget(false);
    PopupKit::Round(tag);
    tag.Child("Label", Anchor::Stretch()).Label("AD", 40, TextAnchor::MiddleCenter, kGold).RaycastTarget(false);
    get.OnClick([this] { OnClickGetCharacter(); });
    _getButton = get.Go();
    // An invisible image that gives the exit a touch area larger than its words, as label and line
    // take no touches themselves.
    UINode exit = buttons.Child("Exit", Anchor::Bottom(460, 100, 150)).Image(Color(0, 0, 0, 0));
    _exitButtonText = exit.Child("Label", Anchor::Stretch()).Label(TextLookup::Get("SKINBOX_EXIT"), 50, TextAnchor::MiddleCenter, Color::Hex(0xC9CEE6))
                          .RaycastTarget(false).Get<Text>();
    _lineImage = exit.Child("Line", Anchor::Bottom(280, 4, 12)).Image(Color::Hex(0xC9CEE6)).RaycastTarget(false).Get<Image>();
    exit.OnClick([this] { OnClickClose(); });
    _exitButton = exit.Go();
    buttons.Active(false);
    _buttonGroup = buttons.Go();

    // The first win controller of the female set, or null when there is none; models then keep the
    // controller of their prefab.
    _girlAnimatorController = RunnerControllers::Female().win.empty() ? nullptr : RunnerControllers::Female().win.front();
}

// Asks for the whole hierarchy, so the buttons also count as hidden when the group above them is
// switched off.
bool SkinGetPopUp::ButtonsShown() const { return _buttonGroup && _buttonGroup->ActiveInHierarchy(); }
bool SkinGetPopUp::BoxShown() const { return _boxGroup && _boxGroup->ActiveInHierarchy(); }
const std::string& SkinGetPopUp::ShownName() const { return _nameText->GetText(); }
float SkinGetPopUp::ExitAlpha() const { return _exitButtonText->Alpha(); }

void SkinGetPopUp::GetSkin(int index) {
    if (std::find(_getSkinList.begin(), _getSkinList.end(), index) == _getSkinList.end()) _getSkinList.push_back(index);
}

void SkinGetPopUp::DropOwned() {
    // A skin taken elsewhere (the store) since it was queued is no longer on offer.
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    // Without skin data ownership cannot be judged, so the queue stays as it is.
    if (!skins) return;
    _getSkinList.erase(std::remove_if(_getSkinList.begin(), _getSkinList.end(), [skins](int i) { return skins->IsGetSkin(i); }),
                       _getSkinList.end());
}

void SkinGetPopUp::RunAllClosePop() {
    // Each completion runs once: a later box point passes its own.
    std::function<void()> done = std::move(AllClosePop);
    // A moved-from std::function is not guaranteed to be empty, hence the explicit null. Doing
    // this before the call leaves a completion that opens the box again free to store its own.
    AllClosePop = nullptr;
    if (done) done();
}

void SkinGetPopUp::OpenSkinBox(std::function<void()> doneCallback) {
    if (doneCallback) {
        if (_open && AllClosePop) {
            // Asked again while skins are still showing: both callers go on when the queue is done.
            AllClosePop = [first = std::move(AllClosePop), then = std::move(doneCallback)] {
                first();
                then();
            };
        } else {
            AllClosePop = std::move(doneCallback);
        }
    }
    if (_open) return;  // the running box works off whatever is queued
    _isOpenSkinStore = false;
    ShowNext();
}

void SkinGetPopUp::ShowNext() {
    DropOwned();
    // Nothing was queued, or all of it has been taken since. An open box must close first, and
    // CloseAll then runs the completion; with no box on screen it runs at once.
    if (_getSkinList.empty()) {
        if (_open) CloseAll();
        else RunAllClosePop();
        return;
    }
    if (GameObject* c = _character.Get()) Destroy(c);
    _character = nullptr;
    IGameFlow& flow = GameContext::Current().Flow();
    if (flow.IsSkinStoreOpen()) {
        flow.CloseSkinStore();
        // Stays set for the rest of the run: for later skins the store is already closed, yet
        // CloseAll must still know to open it again.
        _isOpenSkinStore = true;
    }
    _currentData = _getSkinList.front();
    _open = true;
    AddPopUpIInterface();
    _bgImage->Alpha(1);
    _bgImage->GetGameObject()->SetActive(true);
    _boxOpenCor.Stop();
    // A fade left over from the previous skin would set _enableExitBtn when it completes, letting
    // the player close the new box while it is still opening.
    if (_exitFade) _exitFade.Kill();
    _buttonGroup->SetActive(false);
    _boxGroup->SetActive(false);  // showing it again is what restarts its clip
    ShowReveal(false);
    _enableExitBtn = false;
    _stage.Show(true);
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), nullptr, 0, Bound(this, [this] {
        SoundManager::Instance()->Play(FXSound::GiftBox_Open, AudioType::Effect, 1, false);
        // Still true from the previous skin. It has to be cleared before BoxOpenStay starts, or
        // the wait there would end at once and skip the show.
        _boxEvent->IsBoxOpenAniEnd(false);
        _boxGroup->SetActive(true);
        _boxOpenCor.Start(this, BoxOpenStay());
    }));
}

// Waits for the clip's end, then shows the skin with its buttons. It is held in _boxOpenCor so
// that ShowNext and OnClickClose can stop it.
Task SkinGetPopUp::BoxOpenStay() {
    auto showExit = Bound(this, [this](float a) {
        _exitButtonText->Alpha(a);
        _lineImage->Alpha(a);
    });
    auto enableExit = Bound(this, [this] { _enableExitBtn = true; });
    while (!_boxEvent->IsBoxOpenAniEnd()) co_await NextFrame{};
    GetCharacter(_currentData);
    SoundManager::Instance()->Play(FXSound::Get_Skin, AudioType::Effect, 1, false);
    _buttonGroup->SetActive(true);
    _enableExitBtn = false;
    // From the second skin on, label and line still carry the full alpha of the last fade.
    _exitButtonText->Alpha(0);
    _lineImage->Alpha(0);
    if (_exitFade) _exitFade.Kill();
    // The get button works at once, the exit only later: it waits 1.5 seconds, fades in over 0.3
    // and takes clicks when the fade is complete, 1.8 seconds after the reveal.
    _exitFade = Tween::Value(0.0f, 1.0f, kExitFadeTime, showExit)
                    .SetDelay(kExitFadeDelay)
                    .SetTarget(_exitButtonText.Get())
                    .OnComplete(enableExit);
    _boxGroup->SetActive(false);
}

void SkinGetPopUp::ShowReveal(bool on) {
    _revealGroup->SetActive(on);
    // Killed in both cases: hiding stops the endless turn, and showing twice in a row must not
    // leave two tweens on one transform.
    if (_spin) _spin.Kill();
    if (!on) return;
    // Turning by a multiple of the rays' spacing, so each restart is seamless.
    Transform* t = _glow->GetTransform();
    t->LocalEulerAngles(Vector3::Zero());
    // With 12 rays 15 degrees apart, -90 is exactly six spacings. With a kRayCount of 7 it would
    // be 3.5 spacings, and the fan would jump at each restart.
    _spin = Tween::LocalRotate(t, {0, 0, -90}, 6.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

// Only shows the skin; it is granted in OnClickGetCharacter. Missing data costs just its own part:
// an unknown skin still gets the name line and the light but no thumbnail or model, and a skin
// without a thumbnail still gets its model.
void SkinGetPopUp::GetCharacter(int index) {
    if (GameObject* old = _character.Get()) Destroy(old);
    _character = nullptr;
    const CharacterSkinCSVData* skin = CharacterSkinUtility::GetCharacterSkinInfo(index);
    _nameText->SetText(TextLookup::Get(SkinNameKey(index)));
    ShowReveal(true);
    SpriteRef thumb;
    if (skin) {
        if (auto atlas = SpriteAtlas::Load(SkinThumbnails::kAtlasPath)) thumb = atlas->GetSprite(skin->ThumbnailFileName());
    }
    _thumbnail->Sprite(thumb);
    // An image without a sprite is drawn as a plain area of its colour, here a white square, so it
    // is switched off.
    _thumbnail->GetGameObject()->SetActive(thumb != nullptr);
    if (!skin) return;
    // The prefab goes by the same name as the thumbnail, so renaming one means renaming the other.
    GameObject* model = Instantiate("Prefabs/" + skin->ThumbnailFileName(), _characterParent->GetTransform());
    if (!model) return;
    _character = model;
    // On the popup's own stage: the stage camera frames a figure of natural size at its origin.
    Transform* t = model->GetTransform();
    t->LocalPosition(Vector3::Zero());
    t->LocalRotation(Quaternion::Euler(0, 180, 0));  // facing the viewer
    t->LocalScale(Vector3::One());
    // Female models switch to the win controller picked in Build; the others keep what their
    // prefab brings.
    if (skin->SkinGender() == SkinGender::Female && _girlAnimatorController) {
        if (Animator* a = model->GetComponentInChildren<Animator>(true)) a->Controller(_girlAnimatorController);
    }
    // The stage camera draws this layer alone, so on its prefab's layer the model would be missing
    // from the view.
    CommonUtility::ChangeLayer(t, CharacterStage::kLayer);
}

void SkinGetPopUp::OnClickGetCharacter() {
    if (!ButtonsShown()) return;
    // The ad answers later, when the box may have closed or moved on to another skin. The callback
    // compares against this copy and drops an answer that no longer fits, so no other skin is
    // granted by it.
    int shown = _currentData;
    ADManager::Instance()->ShowAd(
        AdFormat::REWARDED_VIDEO, RewardAdType::GET_SKIN,
        Bound(this, [this, shown](bool isComplete, RewardAdType type) {
            if (!isComplete || type != RewardAdType::GET_SKIN) return;  // closed early: nothing
            if (!_open || _currentData != shown) return;
            OffLineDataManager* data = OffLineDataManager::Instance();
            data->SkinData()->GetSkin(_currentData);
            data->SaveSkinData();
            AnalyticsManager::Instance()->LogEvent("character_get", "index", _currentData);
            // The exit may still be fading in, and OnClickClose does nothing without this flag; a
            // finished ad closes the skin right away.
            _enableExitBtn = true;
            OnClickClose();
        }),
        [](const std::string& message) {
            MessageBoxUtility::MessageBoxConfirm(message, [] {}, [] {}, BtnStringType::Confirm_Cancel);
        });
}

void SkinGetPopUp::OnClickClose() {
    if (!_enableExitBtn || !_open) return;
    // Cleared at once, so a second click, also one in the pause before the next skin, finds the
    // exit disabled and cannot remove another entry.
    _enableExitBtn = false;
    if (_exitFade) _exitFade.Kill();
    if (GameObject* c = _character.Get()) Destroy(c);
    _character = nullptr;
    _boxGroup->SetActive(false);
    _boxOpenCor.Stop();
    // The skin leaves the queue whether it was taken or declined; it is looked up by value, and a
    // missing entry is no error.
    auto it = std::find(_getSkinList.begin(), _getSkinList.end(), _currentData);
    if (it != _getSkinList.end()) _getSkinList.erase(it);
    DropOwned();
    if (!_getSkinList.empty()) {
        _buttonGroup->SetActive(false);
        ShowReveal(false);
        // _open stays true through the pause, so an OpenSkinBox call arriving now only adds its
        // completion instead of starting a second run.
        _nextCor.Start(this, InvokeAfter(kNextSkinDelay, [this] { ShowNext(); }));
        return;
    }
    CloseAll();
}

void SkinGetPopUp::CloseAll() {
    _open = false;
    RemovePopUpIInterface();
    _buttonGroup->SetActive(false);
    ShowReveal(false);
    _stage.Show(false);
    _bgImage->GetGameObject()->SetActive(false);
    // The completion waits for the closing tween, so what follows does not start under a box that
    // is still on screen.
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), nullptr, 0, Bound(this, [this] {
        bool reopenStore = _isOpenSkinStore;
        // Read and cleared before the completion runs, because that may call OpenSkinBox, which
        // writes the same flag.
        _isOpenSkinStore = false;
        RunAllClosePop();
        if (reopenStore) GameContext::Current().Flow().OpenSkinStore();
    }));
}

} // namespace Orvane
