/*
 * Asks for the player's age with a scrolling wheel of numbers, saves it and passes it to the
 * caller. Entries count from 0 and stand for the age one higher; the number 100 is shown as "--"
 * and can't be confirmed. Open() plays the opening animation, whose end loads the wheel, and the
 * wheel then reports its entry back to switch the confirm button. Close() stores the age at once,
 * but the caller hears of it when the closing animation ends.
 */
#include "popups/options/AgePopup.h"

#include <algorithm>
#include <cmath>

#include "localization/LocalizedLabel.h"
#include "platform/ui/UIBuilder.h"
#include "save/OffLineDataManager.h"
#include "services/AnalyticsManager.h"
#include "ui/PopupKit.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupKit;

namespace {
constexpr int kVisibleCells = 3;

// Makes one row of the wheel. The text and wheel links are set here because UpdateContent() reads
// both.
GameObject* BuildCell(Transform* parent, float height, AgeScrollController* wheel) {
    UINode row(GameObject::Create("Entry", parent));
    row.Layout(Anchor::TopBand(height));
    UINode label = row.Child("Age", Anchor::Stretch()).Label("", 104, TextAnchor::MiddleCenter, kMuted);
    label.RaycastTarget(false);
    AgeScrollItem* item = row.Add<AgeScrollItem>();
    item->_ageText = label.Get<Text>();
    item->_wheel = wheel;
    return row.Go();
}
} // namespace

// ---- cell ----

void AgeScrollItem::UpdateContent(const int& entry) {
    // Entry 0 shows 1, entry 98 shows 99 and entry 99 shows "--".
    _currentIndex = entry + 1;
    if (Text* t = _ageText.Get()) t->SetText(_currentIndex == 100 ? "--" : std::to_string(_currentIndex));
    AgeScrollController* w = _wheel.Get();
    // Set along with the text, so that a cell given another entry doesn't keep the look of its
    // former one.
    Highlight(w && w->SelectedIndex() == entry);
}

void AgeScrollItem::Highlight(bool selected) {
    // Nothing to do if the look already fits, which lets RefreshList() call this freely on all
    // cells in use.
    if (_highlighted == (selected ? 1 : 0)) return;
    _highlighted = selected ? 1 : 0;
    if (Text* t = _ageText.Get()) {
        t->Color(selected ? kInk : kMuted);
        t->FontSize(selected ? 150 : 104);
    }
}

// ---- wheel ----

void AgeScrollController::Build(AgePopup* owner) {
    _agePop = owner;
    ScrollRect* scroll = CachedScrollRect();
    // Without a scroll view and its content there is nothing to build on, and the list stays
    // without a cell template.
    if (!scroll || !scroll->Content()) return;
    scroll->DecelerationRate(0.05f);
    _isSnap = true;
    _spacingHeight = 0;
    // Room above the first and below the last cell, so that each entry can stand in the middle.
    int pad = static_cast<int>(_baseHeight * (kVisibleCells - 1) / 2);
    // For cells of 280 the pad is 280 * (3 - 1) / 2 = 280, one whole cell on either side; the
    // margin below is 140.
    _padding = {0, 0, pad, pad};
    // Half a cell beyond each edge is filled before it scrolls into sight.
    int margin = static_cast<int>(_baseHeight / 2);
    VisibleRectPadding({0, 0, margin, margin});
    // Copied, since the factory outlives this call: later cells get the height of this build even
    // if `_baseHeight` changes.
    float height = _baseHeight;
    // The factory is kept by this list and used by it only.
    auto factory = [height, this](Transform* parent) { return BuildCell(parent, height, this); };
    GameObject* templ = factory(scroll->Content()->GetTransform());
    // The template is there to be copied and must not show up as a row of its own.
    templ->SetActive(false);
    CellTemplate(templ, factory);
}

void AgeScrollController::LoadData() {
    // The first move is a jump; its end hands over to the everyday wheel. The snap is a member, so
    // its callbacks end with this list.
    _snap.SetEventCallback(nullptr, [this](int index) { ShowPop(index); }, nullptr, kFirstSnapSpeed);
    _tableData.clear();
    // Each value equals its position, which is why the code can compare entries with
    // SelectedIndex() directly.
    for (int i = 0; i < kEntryCount; ++i) _tableData.push_back(i);
    UpdateContents();
    // Needs the table filled, as MoveTo() does nothing on an empty one, and the callbacks set, so
    // that the end of the jump reaches ShowPop().
    MoveTo(kNotChosen);
    // The callbacks for the first move don't touch the confirm button, so it is set by hand.
    if (AgePopup* p = _agePop.Get()) p->UpdateCheckButtonState(kNotChosen);
}

// Runs at the end of the first jump. It swaps in the everyday speed and the callback that updates
// the confirm button, and drops itself, so it isn't called again until the next LoadData().
void AgeScrollController::ShowPop(int) {
    _snap.SetEventCallback(
        nullptr, nullptr,
        [this](int entry) {
            if (AgePopup* p = _agePop.Get()) p->UpdateCheckButtonState(entry);
        },
        kSnapSpeed);
}

void AgeScrollController::RefreshList() {
    int selected = SelectedIndex();
    for (AgeScrollItem* c : Items()) c->Highlight(c->DataIndex() == selected);
}

// The cast relies on BuildCell(), which puts an AgeScrollItem on each row. Inactive cells are left
// out, as they show no entry.
std::vector<AgeScrollItem*> AgeScrollController::Items() const {
    std::vector<AgeScrollItem*> items;
    for (Cell* c : LiveCells())
        if (c->GetGameObject()->ActiveSelf()) items.push_back(static_cast<AgeScrollItem*>(c));
    return items;
}

// Gives null for an entry that has no active cell at the moment, such as one far out of sight.
AgeScrollItem* AgeScrollController::ItemFor(int entry) const {
    for (AgeScrollItem* c : Items())
        if (c->DataIndex() == entry) return c;
    return nullptr;
}

int AgeScrollController::TargetIndex() const {
    float interval = _snap.ItemInterval();
    // Written as !(interval > 0) so that zero and NaN both fall back to the selection instead of
    // reaching the division.
    if (!_snap.IsMoving() || !(interval > 0)) return SelectedIndex();
    int n = static_cast<int>(_tableData.size());
    // With an interval of 280, a target of 5700 gives 20.36 and so entry 20. The inner max keeps
    // the upper bound at 0 for an empty table, as std::clamp needs bounds in order.
    return std::clamp(static_cast<int>(std::nearbyint(_snap.LerpTarget() / interval)), 0, std::max(0, n - 1));
}

void AgeScrollController::MoveTo(int entry) {
    // An empty table would give std::clamp an upper bound of -1, below its lower one.
    if (_tableData.empty()) return;
    if (ScrollRect* s = CachedScrollRect()) s->StopMovement();
    _snap.SelectTableData(std::clamp(entry, 0, static_cast<int>(_tableData.size()) - 1));
}

void AgeScrollController::Step(int delta) {
    // Quick taps add up: while gliding, each goes an entry beyond where the wheel is heading.
    if (_snap.IsMoving()) {
        // Heading for entry 20 while passing 17, a step of 1 aims at 21, not 18. MoveTo() clamps
        // the sum at both ends.
        MoveTo(TargetIndex() + delta);
        return;
    }
    if (ScrollRect* s = CachedScrollRect()) s->StopMovement();
    if (delta > 0) _snap.NextTableData();
    else if (delta < 0) _snap.PreviousTableData();
}

// A wheel held still under a finger doesn't count as settled, even though the snap is at rest.
bool AgeScrollController::IsSettled() const {
    ScrollRect* s = cachedScrollRect.Get();
    return !_snap.IsMoving() && !(s && s->IsDragging());
}

// ---- popup ----

AgePopup* AgePopup::Create(Transform* parent) { return GameObject::Create(kName, parent)->AddComponent<AgePopup>(); }

void AgePopup::Awake() {
    InstanceSlot() = this;
    // Despite its name this holds two colours, enabled first and disabled second. It and the
    // outline colours must be set before Build(), which reads them.
    _confirmBtnSprite = {kOn, kDisabled};
    _outLineEnableColor = Color::Hex(0x1F5F33);
    _outLineDisableColor = Color::Hex(0x8F857B);
    Build();
}

void AgePopup::Build() {
    Frame f = BuildFrame(GetGameObject(), "AgeCanvas", kAgeOrder);
    UINode panel = PopupKit::Panel(f.group, Anchor::Center(920, 1660, 0, 0), "AGE_TITLE");
    LocalizedLabelOptions o;
    o.size = 52;
    o.color = kInk;
    LocalizedLabel(panel.Child("Desc", Anchor::Top(820, 120, -190)), "AGE_DESC", o);

    const float cell = 280;
    UINode up = panel.Child("UpButton", Anchor::Top(560, 100, -330)).Image(kRow);
    PopupKit::Round(up);
    up.Child("Arrow", Anchor::Stretch()).Label("▲", 64, TextAnchor::MiddleCenter, kAccent).RaycastTarget(false);
    up.OnClick([this] { OnClickUp(); });
    _upBtn = up.Go();

    UINode wheel = panel.Child("Wheel", Anchor::Top(560, cell * kVisibleCells, -440)).Image(Color::Hex(0xFBF1E2));
    PopupKit::Round(wheel);
    // The band that marks the chosen entry, behind the numbers.
    UINode selection = wheel.Child("Selection", Anchor::Center(560, cell - 40)).Image(Color::Hex(0xFFE3BF)).RaycastTarget(false);
    PopupKit::Round(selection);
    // The order matters: the controller's Build() gives up without a scroll view, and it measures
    // the padding and cells from `_baseHeight`.
    wheel.ScrollView(false, true, MovementType::Elastic);
    AgeScrollController* controller = wheel.Add<AgeScrollController>();
    controller->_baseHeight = cell;
    controller->Build(this);
    _ageScrollController = controller;

    // The offset is -450 - 840 = -1290, or 850 beyond the wheel's -440: the wheel's height of 840
    // and a gap of 10.
    UINode down = panel.Child("DownButton", Anchor::Top(560, 100, -450 - cell * kVisibleCells)).Image(kRow);
    PopupKit::Round(down);
    down.Child("Arrow", Anchor::Stretch()).Label("▼", 64, TextAnchor::MiddleCenter, kAccent).RaycastTarget(false);
    down.OnClick([this] { OnClickDown(); });
    _downBtn = down.Go();

    UINode confirm = panel.Child("ConfirmButton", Anchor::Bottom(560, 150, 70)).Image(_confirmBtnSprite[0]);
    confirm.Child("Shade", Anchor::BottomBand(12)).Image(Color(0, 0, 0, 0.18f)).RaycastTarget(false);
    LocalizedLabelOptions c;
    c.size = 62;
    c.bestFit = true;
    // The caption's outline: the caption drawn a little larger underneath, in the outline colour.
    c.color = _outLineEnableColor;
    // Kept in a member because UpdateCheckButtonState() recolours it; the white caption on top
    // stays as it is.
    _confirmBtnTextOutLine = LocalizedLabel(confirm.Child("Outline", Anchor::Stretch(20, 8, 16, 0)), "CONFIRM", c);
    c.color = Color::White();
    LocalizedLabel(confirm.Child("Label", Anchor::Stretch(20, 12, 20, 0)), "CONFIRM", c);
    confirm.OnClick([this] { OnClickCheckButton(); });
    _confirmButton = confirm.Get<Button>();
    _confirmBtnImage = confirm.Get<Image>();
}

GameObject* AgePopup::ConfirmButton() const { return _confirmButton ? _confirmButton->GetGameObject() : nullptr; }

bool AgePopup::ConfirmEnabled() const { return _confirmButton && _confirmButton->Interactable(); }

void AgePopup::Open(std::function<void(int)> onAgeResult) {
    if (_open) {
        // Asked again while shown: both callers get the age.
        if (onAgeResult)
            _onAgeResult = [earlier = std::move(_onAgeResult), later = std::move(onAgeResult)](int age) {
                if (earlier) earlier(age);
                later(age);
            };
        return;
    }
    _open = true;
    GetGameObject()->SetActive(true);
    AddPopUpIInterface();
    // Doesn't lose the callback of a showing still fading out, since Close() has already moved
    // that one into its own closure.
    _onAgeResult = std::move(onAgeResult);
    OpenFrame(Bound(this, [this] {
        if (_open && _ageScrollController) _ageScrollController->LoadData();
    }));
    // Until the wheel has its data the confirm button waits.
    UpdateCheckButtonState(AgeScrollController::kNotChosen);
}

void AgePopup::UpdateCheckButtonState(int index) {
    // Entry 98 is age 99 and can be confirmed; entry 99 turns the button off and greys its
    // outline.
    bool real = index + 1 != 100;
    if (Button* b = _confirmButton.Get()) b->Interactable(real);
    if (Image* img = _confirmBtnImage.Get()) img->Color(_confirmBtnSprite[real ? 0 : 1]);
    if (Text* t = _confirmBtnTextOutLine.Get()) t->Color(real ? _outLineEnableColor : _outLineDisableColor);
}

void AgePopup::OnClickUp() {
    if (AgeScrollController* w = _ageScrollController.Get()) w->Step(-1);
}

void AgePopup::OnClickDown() {
    if (AgeScrollController* w = _ageScrollController.Get()) w->Step(1);
}

void AgePopup::OnClickCheckButton() {
    AgeScrollController* w = _ageScrollController.Get();
    if (!_open || !w) return;
    int age = w->SelectedIndex() + 1;
    // Tests the selection itself rather than relying on the button's state.
    if (age == 100) return;
    AnalyticsManager::Instance()->LogEvent("Age_Selected", "Age", age);
    Close();
}

void AgePopup::OnClickSkip() {
    // Entry 0, which is age 1.
    if (AgeScrollController* w = _ageScrollController.Get()) w->MoveTo(0);
}

void AgePopup::Close() {
    AgeScrollController* w = _ageScrollController.Get();
    if (!_open || !w) return;
    // When the wheel's age is refused, the popup stays open, nothing is saved and the wheel moves
    // to the first entry.
    if (!w->CheckAge()) {
        OnClickSkip();
        return;
    }
    _open = false;
    RemovePopUpIInterface();
    OffLineDataManager* data = OffLineDataManager::Instance();
    // Without game data the age isn't saved, but the caller still gets it.
    if (LocalGameData* g = data->PlayGameData()) {
        g->GetUserInfoData().UserAge = w->GetAge();
        data->SaveGameData();
    }
    // The age goes to whoever opened this showing, even when the popup is opened again before the
    // animation ends; a new showing is not stopped or hidden by the old one's end.
    CloseFrame([hide = Bound(this,
                             [this] {
                                 if (_open) return;
                                 _autoScroll.Stop();
                                 GetGameObject()->SetActive(false);
                             }),
                age = w->GetAge(), cb = std::move(_onAgeResult)] {
        // The caller goes first: if it opens the popup again, `_open` is true by the time `hide`
        // runs, and the new showing stays.
        if (cb) cb(age);
        hide();
    });
}

void AgePopup::ClosePopUp(bool isUnconditional) {
    // Ordinary close requests are ignored, so the question can't be waved away. Even an
    // unconditional one goes through the age check in Close().
    if (isUnconditional) Close();
}

void AgePopup::AutoScrollStart() {
    _autoScroll.Start(this, AutoScroll());
}

Task AgePopup::AutoScroll() {
    // Has no end of its own: one step down per second until the slot is stopped, as the end of the
    // closing animation does.
    while (true) {
        co_await WaitForSeconds(1.0f);
        OnClickDown();
    }
}

} // namespace Orvane
