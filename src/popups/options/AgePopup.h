#pragma once
// The age gate: a wheel of ages 1 to 99 plus a not-chosen entry ("--"), a confirm button that works
// only for a real age; the age goes into the player record and to analytics. Nothing in the game
// opens it yet: Open(callback) is all a caller needs.
#include <array>
#include <functional>
#include <vector>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "platform/engine/Math.h"

namespace Orvane {

class AgePopup;
class Button;
class Image;
class ScrollRect;
class Text;

// One cell of the wheel: the age it shows.
class AgeScrollItem : public CommonBehaviour {
public:
    // Entry i shows age i + 1; the last entry (100) shows "--".
    void UpdateContent(int entry);
    void Highlight(bool selected);
    int CurrentIndex() const { return _currentIndex; }
    Text* AgeText() const { return _ageText.Get(); }

    Ref<Text> _ageText;

private:
    int _currentIndex = 0;
};

// The wheel: cells of `_baseHeight` in a vertical scroll view that settles on one entry.
class AgeScrollController : public CommonBehaviour {
public:
    static constexpr int kEntryCount = 100;
    static constexpr int kNotChosen = 99;  // the entry of age value 100, "--"
    static constexpr float kFirstSnapSpeed = 70;
    static constexpr float kSnapSpeed = 7.5f;

    void LoadData();
    bool CheckAge() const { return SelectedIndex() + 1 != 100; }
    int GetAge() const { return SelectedIndex() + 1; }
    void ShowPop(int index);
    float CellHeightAtIndex(int) const { return _baseHeight; }
    void RefreshList();

    // The entry at the wheel's centre.
    int SelectedIndex() const { return _selected; }
    // Where the wheel is going: the entry it glides to, else the one in the middle.
    int TargetIndex() const { return _moving ? _target : _selected; }
    // Moves the wheel to `entry` (it glides there at the snap speed).
    void MoveTo(int entry);
    bool IsSettled() const { return !_moving; }
    void Build(ScrollRect* scroll, AgePopup* owner);
    ScrollRect* Scroll() const { return _scroll.Get(); }
    const std::vector<Ref<AgeScrollItem>>& Cells() const { return _cells; }

    void LateUpdate() override;

    float _baseHeight = 280;
    Ref<AgePopup> _agePop;

private:
    float Position() const;
    void SetPosition(float y);
    int EntryAt(float y) const;
    void Select(int entry);

    std::vector<int> _data;
    std::vector<Ref<AgeScrollItem>> _cells;
    Ref<ScrollRect> _scroll;
    int _selected = 0;
    int _target = 0;
    bool _moving = false;
    float _snapSpeed = kFirstSnapSpeed;
    bool _reportChanges = false;  // after ShowPop
    std::function<void()> _onSnapEnd;
};

class AgePopup : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "AgePopup";
    static AgePopup* Instance() { return _instance.Get(); }
    static AgePopup* Create(Transform* parent);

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

    float _popUpAlphaValue = 0.75f;
    // [0] the enabled look, [1] the disabled look.
    std::array<Color, 2> _confirmBtnSprite{};
    Color _outLineEnableColor, _outLineDisableColor;

    void Awake() override;

private:
    void Build();
    Task AutoScroll();

    Ref<GameObject> _objMainUIGroup;
    Ref<Image> _imageMainUIBg;
    Ref<AgeScrollController> _ageScrollController;
    Ref<Button> _confirmButton;
    Ref<Image> _confirmBtnImage;
    Ref<Text> _confirmBtnTextOutLine;  // the caption's outline, drawn under it
    std::function<void(int)> _onAgeResult;
    TaskHandle _autoScroll;
    Ref<Component> _canvas;
    Ref<GameObject> _upBtn, _downBtn;
    bool _open = false;
    static inline Ref<AgePopup> _instance;
};

} // namespace Orvane
