/*
 * Builds the skin store's screen once, then keeps its preview, mission panel and the field camera
 * in step with the player's choices. OpenSkinStore starts the opening motion and the page list's
 * loading; the motion's end rests the field camera and previews the worn skin. Slots call back
 * into GetCharacter, which swaps the model and shows either the ownership badge or the mission
 * with its gauge. Closing restores the camera and, after its own motion, passes the worn skin to
 * the game. Ownership and progress are read from the save data at each preview.
 */
#include "popups/SkinStoreUI.h"

#include <algorithm>
#include <cstdio>

#include "core/CameraManager.h"
#include "data/CharacterSkinUtility.h"
#include "data/MissionUtility.h"
#include "gameplay/GameController.h"
#include "gameplay/MainUI.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Templates.h"
#include "platform/render/Camera.h"
#include "popups/ScrollDotGroup.h"
#include "popups/SkinScrollController.h"
#include "popups/SkinScrollItemGroup.h"
#include "popups/StoreIcons.h"
#include "save/OffLineDataManager.h"
#include "ui/TextLookup.h"
#include "ui/TweenAnimationUtility.h"
#include "util/CommonUtility.h"

namespace Orvane {

using namespace PopupLayout;
using namespace PopupKit;

namespace {
// Layout of an upright phone screen (1080 x 1920 reference).
constexpr float kHeader = 170;
// The bands are stacked by hand from the top: the preview ends at 190 + 520 = 710, the pages run
// from 730 to 1630, and the navigation starts at 1640. Changing one height means moving the bands
// below it.
constexpr float kPreviewTop = 190, kPreviewHeight = 520;
constexpr float kPagesTop = 730, kPageWidth = 1000, kPagesHeight = 900;
constexpr float kNavTop = 1640, kNavHeight = 110;
// BuildPage sizes its grid as a square from the column count alone, which fits because 16 slots in
// 4 columns make 4 rows. Change the two numbers together.
constexpr int kColumns = 4, kSlotsPerPage = 16;
constexpr float kSlot = 210, kSlotGap = 20;
const Color kSlotPlate = Color::Hex(0xF2DDBA);
const Color kStageColor = Color::Hex(0xFFE7B8);
const Color kGaugeBack = Color::Hex(0xE3CFAE);
const Color kDotOff = Color::Hex(0xD9C3A0);

struct Sprites {
    SpriteRef lock, play, check, dot, left, right;
};

// Pads to two digits, so 7 gives SKIN_NAME_07; the text table's keys must have the same form.
std::string SkinNameKey(int index) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "SKIN_NAME_%02d", index);
    return buf;
}

// Places slot i in reading order with a step of 230 (210 plus the gap of 20): slot 6 is row 1,
// column 2, at x 460 and y -230. The decorations give up their raycasts so that taps land on the
// slot's own image.
UINode BuildSlot(UINode parent, int i, const Sprites& s) {
    int r = i / kColumns, c = i % kColumns;
    UINode slot = parent.Child("Slot" + std::to_string(i),
                               Anchor::TopLeft(kSlot, kSlot, c * (kSlot + kSlotGap), -r * (kSlot + kSlotGap)));
    // A rounded plate on a darker lip, the kit's look.
    slot.Image(PopupKit::Sprite("clear"), ImageType::Simple, kSlotPlate);
    slot.Child("Shade", Anchor::Stretch()).Image(PopupKit::Sprite("round"), ImageType::Sliced, Color::Hex(0xD4BC96)).RaycastTarget(false);
    slot.Child("Plate", Anchor::Stretch(0, 10, 0, 0)).Image(PopupKit::Sprite("round"), ImageType::Sliced, kSlotPlate).RaycastTarget(false);
    UINode thumb = slot.Child("Thumbnail", Anchor::Center(184, 184, 0, 5)).Image(Color::White()).RaycastTarget(false);
    // Not owned: dimmed, but the face still reads; locked: a badge in the corner, clear of the face.
    UINode dim = slot.Child("AlphaGuide", Anchor::Stretch()).Image(PopupKit::Sprite("round"), ImageType::Sliced,
                                                                    Color(0.10f, 0.07f, 0.05f, 0.4f)).RaycastTarget(false);
    UINode lock = slot.Child("Lock", Anchor::BottomLeft(78, 78, 8, 8)).Image(s.dot, ImageType::Simple, kInk).RaycastTarget(false);
    lock.Child("Icon", Anchor::Center(46, 46)).Image(s.lock, ImageType::Simple, Color::White()).RaycastTarget(false);
    UINode ad = slot.Child("Ad", Anchor::TopRight(78, 78, -8, -8)).Image(s.dot, ImageType::Simple, kAccent).RaycastTarget(false);
    ad.Child("Play", Anchor::Center(44, 44, 3, 0)).Image(s.play, ImageType::Simple, Color::White()).RaycastTarget(false);
    // The selection mark: a green frame with a check badge.
    UINode select = slot.Child("Select", Anchor::Stretch()).Image(Color(0, 0, 0, 0)).RaycastTarget(false);
    select.Child("Edge", Anchor::Stretch()).Image(PopupKit::Sprite("ring"), ImageType::Sliced, kGood).RaycastTarget(false);
    UINode badge = select.Child("Badge", Anchor::BottomRight(74, 74, -6, 6)).Image(s.dot, ImageType::Simple, kGood).RaycastTarget(false);
    badge.Child("Check", Anchor::Center(50, 50)).Image(s.check, ImageType::Simple, Color::White()).RaycastTarget(false);

    auto* item = slot.Add<SkinScrollItem>();
    SkinScrollItem::SceneData d;
    d.thumbnailImage = thumb.Get<Image>();
    d.lockImage = lock.Get<Image>();
    d.adImage = ad.Get<Image>();
    d.selectImage = select.Get<Image>();
    d.alphaGuide = dim.Get<Image>();
    item->Configure(d);
    // The handler keeps a Ref rather than the raw pointer and looks it up at each tap, so a tap
    // after the item is gone does nothing.
    Ref<SkinScrollItem> ref(item);
    slot.OnClick([ref] {
        if (SkinScrollItem* it = ref.Get()) it->OnClickItem();
    });
    return slot;
}

GameObject* BuildPage(Transform* parent, const Sprites& s) {
    UINode page(GameObject::Create("Page", parent));
    page.Layout(Anchor::LeftBand(kPageWidth));
    // 4 * 210 + 3 * 20 = 900, exactly the height of the pages band, with 50 left free on either
    // side of the 1000 wide page.
    float gridSide = kColumns * kSlot + (kColumns - 1) * kSlotGap;
    UINode grid = page.Child("Grid", Anchor::Center(gridSide, gridSide));
    std::vector<SkinScrollItem*> items;
    // The order of this list is the order in which SkinScrollItemGroup hands out a page's indexes,
    // so it has to match the slots' reading order.
    for (int i = 0; i < kSlotsPerPage; ++i) items.push_back(BuildSlot(grid, i, s).Get<SkinScrollItem>());
    page.Add<SkinScrollItemGroup>()->Configure(items);
    return page.Go();
}
} // namespace

SkinStoreUI* SkinStoreUI::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<SkinStoreUI>();
}

void SkinStoreUI::Awake() {
    InstanceSlot() = this;
    Build();
}

void SkinStoreUI::OnDestroy() {
    // A store torn down while open must not leave the field dark.
    SwitchFieldCamera(true);
}

// Creates the tree from top to bottom and keeps handles to the parts that change later. Names,
// mission texts and the gauge start blank or with default captions, because GetCharacter fills
// them at each preview.
void SkinStoreUI::Build() {
    Sprites s{StoreIcons::Lock(), StoreIcons::Play(), StoreIcons::Check(), StoreIcons::Dot(),
              StoreIcons::Arrow(false), StoreIcons::Arrow(true)};
    PopupKit::Frame f = PopupKit::Build(GetGameObject(), "SkinStoreCanvas");
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    // The store covers the whole field, so the field camera can rest while it is open.
    UINode panel = f.group.Child("Panel", Anchor::Stretch()).Image(kPanel).RaycastTarget(true);
    UINode safe = UIBuilder::SafeArea(panel, "Safe");

    UINode header = safe.Child("Header", Anchor::TopBand(kHeader)).Image(kAccent);
    header.Child("Title", Anchor::Stretch(260, 0, 260, 0)).Label(TextLookup::Get("SKINSTORE_TITLE"), 72);
    UINode close = TextButton(header, "CloseButton", Anchor::Right(220, 110, -24), Color::Hex(0x8A4A17),
                              TextLookup::Get("CLOSE"), 46);
    close.OnClick([this] { OnClickClosePopup(); });
    _closeButton = close.Go();

    // The preview: the model on its stage at the left, its name and state at the right.
    UINode preview = safe.Child("Preview", Anchor::Top(1040, kPreviewHeight, -kPreviewTop));
    UINode stageBack = preview.Child("Stage", Anchor::Left(440, kPreviewHeight)).Image(kStageColor);
    PopupKit::Round(stageBack);
    // The texture is 412 x 488, the same size as the CharacterView below, so the model is drawn
    // without scaling. The margin of 14 at the left is half of what the 440 wide stage leaves
    // over.
    _stage = PopupLayout::CharacterStage::Build(3, kStageColor, 412, static_cast<int>(kPreviewHeight) - 32);
    // A little wider than the other stages: hats and hair stay inside the upright frame.
    if (Camera* cam = _stage.camera.Get()) cam->FieldOfView(36);
    _characterParent = _stage.root;
    // Inset so that the stage's rounded corners show around it (the texture keeps its aspect).
    preview.Child("CharacterView", Anchor::Left(412, kPreviewHeight - 32, 14))
        .Raw(_stage.texture ? _stage.texture->Id() : 0)
        .RaycastTarget(false);
    UINode info = preview.Child("Info", Anchor::Right(570, kPreviewHeight));
    UINode name = info.Child("SkinName", Anchor::Top(570, 100, -10)).Label("", 60, TextAnchor::MiddleLeft, kInk);
    _skinNameText = name.Get<Text>();
    // A long translated name shrinks from 60 down to 36 to stay within its single line's box.
    name.Get<Text>()->ResizeTextForBestFit(true);
    name.Get<Text>()->ResizeTextMinSize(36);
    name.Get<Text>()->ResizeTextMaxSize(60);

    // A badge, not a button: a rounded card on its soft shadow with a tick.
    UINode owned = PopupKit::Card(info, "OwnedGroup", Anchor::Top(360, 110, -140, -105), kGood);
    owned.RaycastTarget(false);
    PopupKit::Icon(owned, "check", 56, -130, 0);
    UINode ownedLabel = owned.Child("Label", Anchor::Stretch(80, 0, 16, 0))
                            .Label(TextLookup::Get("SKINSTORE_IN_USE"), kOptionButtonSize);
    ownedLabel.Get<Text>()->ResizeTextForBestFit(true);
    ownedLabel.Get<Text>()->ResizeTextMaxSize(kOptionButtonSize);
    ownedLabel.Get<Text>()->ResizeTextMinSize(30);
    _ownedText = ownedLabel.Get<Text>();
    // Entry 0 is the ownership badge and entry 1 the mission panel. They overlap in the info area,
    // so GetCharacter activates exactly one of them.
    _itemGetGroup[0] = owned.Go();

    UINode mission = info.Child("MissionGroup", Anchor::Top(570, 390, -120));
    UINode caption = mission.Child("Caption", Anchor::Top(570, 64, 0)).Label(TextLookup::Get("SKINSTORE_MISSION"), 44,
                                                                            TextAnchor::MiddleLeft, kAccent);
    _missionCaption = caption.Get<Text>();
    UINode text = mission.Child("MissionText", Anchor::Top(570, 150, -70)).Label("", 46, TextAnchor::UpperLeft, kInk);
    text.Get<Text>()->ResizeTextForBestFit(true);
    text.Get<Text>()->ResizeTextMinSize(30);
    text.Get<Text>()->ResizeTextMaxSize(46);
    _missionText = text.Get<Text>();
    UINode gauge = mission.Child("Gauge", Anchor::Top(570, 110, -236));
    gauge.Child("Back", Anchor::Top(570, 46, 0)).Image(kGaugeBack);
    UINode fill = gauge.Child("Fill", Anchor::Top(570, 46, 0));
    UINode fillBar = fill.Child("Bar", Anchor::Stretch()).Image(kGood);
    // The bar's width is its right anchor, a fraction of the 570 wide parent: 0 is empty, 0.5
    // covers 285. SetGauge moves only this value.
    fillBar.Rect()->AnchorMax({0, 1});
    _missionGaugeTr = fillBar.Rect();
    UINode count = gauge.Child("Count", Anchor::Bottom(570, 60, 0)).Label("", 44, TextAnchor::MiddleRight, kInk);
    _missionCountText = count.Get<Text>();
    _gaugeGroup = gauge.Go();
    _itemGetGroup[1] = mission.Go();

    // The pages of slots.
    UINode pagesView = safe.Child("Pages", Anchor::Top(kPageWidth, kPagesHeight, -kPagesTop));
    UINode content = pagesView.ScrollView(true, false, MovementType::Elastic);
    auto* list = pagesView.Add<SkinScrollController>();
    // Captures the sprites by value, since the list keeps the factory and may call it after Build
    // has returned and its local set is gone.
    auto factory = [s](Transform* parent) { return BuildPage(parent, s); };

    // Page dots and arrows.
    UINode nav = safe.Child("PageNav", Anchor::Top(kPageWidth, kNavHeight, -kNavTop));
    UINode prev = nav.Child("PrevButton", Anchor::Left(150, kNavHeight)).Image(kAccent);
    PopupKit::Round(prev);
    prev.Child("Arrow", Anchor::Center(72, 72)).Image(s.left, ImageType::Simple, Color::White()).RaycastTarget(false);
    UINode next = nav.Child("NextButton", Anchor::Right(150, kNavHeight)).Image(kAccent);
    PopupKit::Round(next);
    next.Child("Arrow", Anchor::Center(72, 72)).Image(s.right, ImageType::Simple, Color::White()).RaycastTarget(false);
    const CharacterSkinTable* skins = CharacterSkinUtility::CharacterSkinInfoList();
    // Rounds up: 35 skins give (35 + 15) / 16 = 3 pages, 32 give 2. An empty or absent table still
    // gets one dot. The dots are made once here, while LoadData cuts the real pages from the same
    // table, so both must use kSlotsPerPage.
    int pages = std::max(1, skins ? (static_cast<int>(skins->size()) + kSlotsPerPage - 1) / kSlotsPerPage : 1);
    std::vector<Image*> dots;
    // Centres the row whatever its length: three dots sit at -58, 0 and 58, two at -29 and 29.
    for (int i = 0; i < pages; ++i)
        dots.push_back(nav.Child("Dot" + std::to_string(i), Anchor::Center(34, 34, (i - (pages - 1) * 0.5f) * 58, 0))
                           .Image(s.dot, ImageType::Simple, kDotOff)
                           .RaycastTarget(false)
                           .Get<Image>());
    auto* dotGroup = nav.Add<ScrollDotGroup>();
    // Both states share one sprite, so the colour alone marks the current page.
    dotGroup->Configure(dots, {s.dot, s.dot}, {kDotOff, kAccent});
    _scrollDotGroup = dotGroup;

    SkinScrollController::SceneData sd;
    // A cell as wide as the viewport makes each snap stop show one whole page.
    sd.baseWidth = kPageWidth;
    sd.scrollDotGroup = dotGroup;
    sd.pageMoveButton = {prev.Go(), next.Go()};
    sd.itemCount = kSlotsPerPage;
    list->Configure(sd);
    list->CellTemplate(factory(content.GetTransform()), factory);
    _skinScrollController = list;
    Ref<SkinScrollController> ref(list);
    prev.OnClick([ref] {
        if (SkinScrollController* l = ref.Get()) l->OnClickPrevScroll();
    });
    next.OnClick([ref] {
        if (SkinScrollController* l = ref.Get()) l->OnClickNextScroll();
    });
}

// Opens the store unless it is open already. The stage is shown first, the model and the camera
// switch wait for the end of the motion, and the page list loads on its own delay alongside it.
void SkinStoreUI::OpenSkinStore() {
    if (IsOpen()) return;
    AddPopUpIInterface();
    _stage.Show(true);
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), _bgAlpha, Bound(this, [this] {
        // The store may have been closed while the motion ran; going on would rest the field
        // camera with nothing left to restore it.
        if (!IsOpen()) return;
        SwitchFieldCamera(false);
        LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
        // Without save data the preview falls back to skin 0.
        GetCharacter(skins ? skins->CurrentSkinIndex() : 0);
    }));
    // After the tween has shown the group: the page list hosts its delayed build.
    if (SkinScrollController* list = _skinScrollController.Get()) list->LoadData();
}

void SkinStoreUI::OnClickClosePopup() {
    if (!IsOpen()) return;
    // Closed during its opening motion (the back key reaches it at once): that motion's completion
    // would switch the field camera off again and build a preview for a closed store.
    Tween::Kill(_uiGroup.Get());
    RemovePopUpIInterface();
    SwitchFieldCamera(true);
    // Drops the templates gathered while browsing, so the next opening looks them up again. The
    // last model stays in _character until the next GetCharacter replaces it.
    _characterContainer.clear();
    _stage.Show(false);
    // Captures nothing of the store, so the callback does not depend on it. The worn skin is read
    // at the end of the motion, and the game receives it before the ready popup opens.
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), _bgAlpha, [] {
        LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
        if (GameController* gc = GameController::Instance(); gc && skins) gc->SetSkinChange(skins->CurrentSkinIndex());
        if (MainUI* ui = MainUI::Instance()) ui->OpenGameReadyPopUp();
    });
}

// Turning off remembers the camera it disabled, and turning on restores that one alone. With
// nothing remembered, turning on has no effect, so closing and then destroying the store can both
// ask for it.
void SkinStoreUI::SwitchFieldCamera(bool on) {
    if (on) {
        if (Camera* c = _switchedOffCamera.Get()) c->Enabled(true);
        _switchedOffCamera = nullptr;
        return;
    }
    // The camera manager's object camera when the scene gave it one, else the camera on the field.
    Camera* cam = nullptr;
    if (CameraManager* m = CameraManager::Instance()) cam = m->GetCamera(UICameraType::ObjectCamera);
    if (!cam) cam = Camera::Main();
    // A camera found already off is not remembered; otherwise closing the store would switch on a
    // camera that something else had turned off.
    if (cam && cam->Enabled()) {
        cam->Enabled(false);
        _switchedOffCamera = cam;
    }
}

// Rebuilds the preview for one skin, owned or not, without changing which skin is worn. It reads
// the save data as it stands, so a caller that changes the worn skin must do so first for the
// badge to be right.
void SkinStoreUI::GetCharacter(int index) {
    if (GameObject* old = _character.Get()) {
        // Hidden at once, so the old model cannot appear beside the new one whenever Destroy takes
        // effect.
        old->SetActive(false);
        Destroy(old);
    }
    _character = nullptr;
    _previewIndex = index;
    const CharacterSkinCSVData* skin = CharacterSkinUtility::GetCharacterSkinInfo(index);
    if (_skinNameText) _skinNameText->SetText(skin ? TextLookup::Get(SkinNameKey(index)) : "");
    if (skin) {
        // Keeps one template per skin index while the store is open, so going back to a skin skips
        // the lookup. A path without a template is not stored; the preview then has a name and
        // state but no model.
        auto it = _characterContainer.find(index);
        if (it == _characterContainer.end()) {
            std::string path = "Prefabs/" + skin->ThumbnailFileName();
            if (Templates::Has(path)) it = _characterContainer.emplace(index, path).first;
        }
        GameObject* parent = _characterParent.Get();
        GameObject* model = it != _characterContainer.end() && parent ? Instantiate(it->second, parent->GetTransform()) : nullptr;
        if (model) {
            Transform* t = model->GetTransform();
            t->LocalPosition({0, -0.2f, 0});
            t->LocalRotation(Quaternion::Euler(0, 180, 0));  // facing the viewer
            t->LocalScale(Vector3::One());
            if (Animator* anim = model->GetComponentInChildren<Animator>(true)) {
                const RunnerControllers& rc = RunnerControllers::For(skin->SkinGender() == SkinGender::Female);
                if (!rc.idle.empty()) anim->Controller(rc.idle.front());
            }
            CommonUtility::ChangeLayer(t, PopupLayout::CharacterStage::kLayer);
            _character = model;
        }
    }
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    // True only when the save data exists, which is why the owned branch below uses skins without
    // another null check.
    bool owned = skins && skins->IsGetSkin(index);
    if (GameObject* g = _itemGetGroup[0].Get()) g->SetActive(owned);
    if (GameObject* g = _itemGetGroup[1].Get()) g->SetActive(!owned);
    if (owned) {
        bool current = skins->CurrentSkinIndex() == index;
        if (_ownedText) _ownedText->SetText(TextLookup::Get(current ? "SKINSTORE_IN_USE" : "SKINSTORE_OWNED"));
    } else {
        // Mission done but skin not taken: the caption offers the ad instead, while the mission's
        // text and gauge are still filled in beneath it.
        bool takeable = skins && skins->IsMissionComplete(index);
        if (_missionCaption) _missionCaption->SetText(TextLookup::Get(takeable ? "SKINSTORE_AD_UNLOCK" : "SKINSTORE_MISSION"));
        SetCharacterInfo(index);
    }
}

// Goes from the skin index to its table row, and from that row's MissionIndex to the mission to
// display.
void SkinStoreUI::SetCharacterInfo(int index) {
    const CharacterSkinCSVData* skin = CharacterSkinUtility::GetCharacterSkinInfo(index);
    if (!skin) return;
    const MissionCSVData* mission = MissionUtility::GetMissionInfo(skin->MissionIndex());
    if (!mission) return;
    SetMissionInfo(*mission);
}

// Picks the saved counter that belongs to the mission's type and shows it against the goal. Absent
// save data counts as 0, so a goal of 10 reads 0/10.
void SkinStoreUI::SetMissionInfo(const MissionCSVData& missionInfo) {
    LocalGameData* game = OffLineDataManager::Instance()->PlayGameData();
    LocalSkinData* skins = OffLineDataManager::Instance()->SkinData();
    int goal = missionInfo.MissionComplete();
    // Puts the goal into the description's placeholder. It runs after the switch, so types that
    // return early never format a text.
    auto format = [&] { return TextLookup::Format(missionInfo.MissinoDesc(), {std::to_string(goal)}); };
    int current = 0;
    switch (missionInfo.MissionType()) {
    case MissionType::None: return;
    case MissionType::AD:
        // Nothing to count: the ad itself is the mission, so the gauge stays out of the way.
        if (_missionText) _missionText->SetText(TextLookup::Get(missionInfo.MissinoDesc()));
        if (GameObject* g = _gaugeGroup.Get()) g->SetActive(false);
        return;
    case MissionType::Continue: current = game ? game->ContinueCount() : 0; break;
    case MissionType::Alive: current = game ? game->AliveSec() : 0; break;
    case MissionType::GameOut: current = game ? game->GameOutCount() : 0; break;
    case MissionType::GameWin: current = game ? game->GameWinCount() : 0; break;
    case MissionType::GamePass: current = game ? game->GamePassCount() : 0; break;
    case MissionType::GameShare: current = game ? game->GameShareCount() : 0; break;
    case MissionType::HaveSkin: current = skins ? skins->GetSkinCount() : 0; break;
    default: return;
    }
    if (_missionText) _missionText->SetText(format());
    // An ad mission previewed earlier may have hidden the gauge, so a counted mission has to bring
    // it back.
    if (GameObject* g = _gaugeGroup.Get()) g->SetActive(true);
    SetGauge(current, goal);
}

// Caps the progress at the goal in both the text and the bar: 3 of 10 gives 3/10 and 0.3, while 12
// of 10 gives 10/10 and a full bar.
void SkinStoreUI::SetGauge(int currentValue, int maxValue) {
    if (_missionCountText)
        _missionCountText->SetText(std::to_string(std::min(currentValue, maxValue)) + "/" + std::to_string(maxValue));
    // A goal of 0 (or less) is reached by anything: a full gauge, never a division by zero.
    float f = maxValue > 0 ? std::min(static_cast<float>(currentValue) / static_cast<float>(maxValue), 1.0f) : 1.0f;
    if (f < 0) f = 0;
    // Lifts small progress to a visible stub: 1 of 100 would be 0.01 and is drawn as 0.15. Zero
    // stays empty, so a started mission can be told from an untouched one.
    if (f > 0 && f < 0.15f) f = 0.15f;
    if (RectTransform* rt = _missionGaugeTr.Get()) rt->AnchorMax({f, rt->AnchorMax().y});
}

// Returns a reference, so the fallback is a static string that outlives the call; a local one
// would leave the caller with a dangling reference.
const std::string& SkinStoreUI::MissionText() const {
    static const std::string empty;
    return _missionText ? _missionText->GetText() : empty;
}

const std::string& SkinStoreUI::MissionCountText() const {
    static const std::string empty;
    return _missionCountText ? _missionCountText->GetText() : empty;
}

const std::string& SkinStoreUI::OwnedText() const {
    static const std::string empty;
    return _ownedText ? _ownedText->GetText() : empty;
}

// Reads the bar as drawn, after clamping and the minimum: 1 of 100 reports 0.15, not 0.01.
float SkinStoreUI::GaugeFill() const { return _missionGaugeTr ? _missionGaugeTr->AnchorMax().x : 0; }

} // namespace Orvane
