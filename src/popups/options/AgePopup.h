#pragma once
// The age gate: a wheel of ages 1 to 99 plus a not-chosen entry ("--"), a confirm button that works
// only for a real age; the age goes into the player record and to analytics. Nothing in the game
// opens it yet: Open(callback) is all a caller needs.
#include <array>
#include <functional>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/engine/Math.h"
#include "ui/PopupFrame.h"
#include "ui/table/TableViewController.h"

namespace Orvane {

class AgePopup;
class AgeScrollController;
class Button;
class Image;
class ScrollRect;
class Text;

// One cell of the wheel (a recycled table-view cell): the age it shows.
class AgeScrollItem : public TableViewCell<int> {
public:
    // Entry i shows age i + 1; the last entry (100) shows "--".
    void UpdateContent(const int& entry) override;
    void Highlight(bool selected);
    int CurrentIndex() const { return _currentIndex; }
    Text* AgeText() const { return _ageText.Get(); }

    Ref<Text> _ageText;
    Ref<AgeScrollController> _wheel;

private:
    int _currentIndex = 0;
    int _highlighted = -1;  // unknown until first shown
};

// The wheel: a snapping table view of cells of `_baseHeight`; the entry in the middle is the one
// chosen. Only the cells that reach into the view (and a margin) exist; scrolling refills them.
class AgeScrollController : public TableViewController<int> {
public:
    static constexpr int kEntryCount = 100;
    static constexpr int kNotChosen = 99;  // the entry of age value 100, "--"
    static constexpr float kFirstSnapSpeed = 70;
    static constexpr float kSnapSpeed = 7.5f;

    void LoadData();
    bool CheckAge() const { return SelectedIndex() + 1 != 100; }
    int GetAge() const { return SelectedIndex() + 1; }
    void ShowPop(int index);
    float CellHeightAtIndex(int) override { return _baseHeight; }
    void RefreshList();

    // The entry in the middle.
    int SelectedIndex() const { return _snap.CurrentTableDataIndex(); }
    // Where the wheel is going: the entry it glides to, else the one in the middle.
    int TargetIndex() const;
    // Glides to `entry`.
    void MoveTo(int entry);
    // One entry on (+1) or back (-1); taps while it glides add up.
    void Step(int delta);
    bool IsSettled() const;
    // Sets up the cell template in the scroll view's content (the component sits on the scroll view).
    void Build(AgePopup* owner);
    ScrollRect* Scroll() { return CachedScrollRect(); }
    // The live cells that show an entry, top first; the one showing `entry`, or null.
    std::vector<AgeScrollItem*> Items() const;
    AgeScrollItem* ItemFor(int entry) const;

    float _baseHeight = 280;
    Ref<AgePopup> _agePop;

protected:
    void OnUpdate() override { RefreshList(); }
};

class AgePopup : public CommonBehaviour, public IPopUp, public PopupFrame {
public:
    static constexpr const char* kName = "AgePopup";
    static AgePopup* Instance() { return InstanceSlot().Get(); }
    static AgePopup* Create(Transform* parent);
    AgePopup() : PopupFrame(0.75f) {}

    void Open(std::function<void(int)> onAgeResult = {});
    void Close();
    void UpdateCheckButtonState(int index);
    void OnClickUp();
    void OnClickDown();
    void OnClickCheckButton();
    void OnClickSkip();
    void AutoScrollStart();

    Component* PopUpComponent() override { return this; }
    std::vector<Component*> canvas() override { return {_canvas.Get()}; }
    // Closes only when everything is being closed, and then only with an age chosen.
    void ClosePopUp(bool isUnconditional) override;

    bool IsOpen() const { return _open; }
    bool ConfirmEnabled() const;
    AgeScrollController* Wheel() const { return _ageScrollController.Get(); }
    GameObject* ConfirmButton() const;
    GameObject* UpButton() const { return _upBtn.Get(); }
    GameObject* DownButton() const { return _downBtn.Get(); }

    // [0] the enabled look, [1] the disabled look.
    std::array<Color, 2> _confirmBtnSprite{};
    Color _outLineEnableColor, _outLineDisableColor;

    void Awake() override;

private:
    void Build();
    Task AutoScroll();

    Ref<AgeScrollController> _ageScrollController;
    Ref<Button> _confirmButton;
    Ref<Image> _confirmBtnImage;
    Ref<Text> _confirmBtnTextOutLine;  // the caption's outline, drawn under it
    std::function<void(int)> _onAgeResult;
    TaskSlot _autoScroll;
    Ref<GameObject> _upBtn, _downBtn;
    bool _open = false;
    // The live copy, kept by the run's game context.
    static Ref<AgePopup>& InstanceSlot() { return GameContext::Current().Own<Ref<AgePopup>>(); }
};

} // namespace Orvane
