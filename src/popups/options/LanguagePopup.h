#pragma once
// The language list of the settings: the fifteen languages, each named in itself and drawn in its
// own font. Choosing another one asks for confirmation, stores it and reloads the in-game scene, so
// that every text is built again in the new language.
#include <array>
#include <vector>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "localization/LanguageType.h"
#include "platform/engine/Math.h"
#include "ui/table/TableViewController.h"

namespace Orvane {

class Image;
class Text;
class ScrollRect;
class LanguagePopup;

// One row of the list (a recycled table-view cell).
class LangauageScrollItem : public TableViewCell<LanguageType> {
public:
    void UpdateContent(const LanguageType& currentData) override;
    void SetUI(LanguageType currentData);
    void RefreshContent() override;
    void OnClickLanguage();

    LanguageType CurrentData() const { return _currentData; }
    bool ShowsCurrent() const { return _showsCurrent; }
    Text* LabelText() const { return _languageButtonText.Get(); }

    Ref<Text> _languageButtonText;
    Ref<Image> _bgImage;
    // [0] the current language's row, [1] the others.
    std::array<Color, 2> _bgSprites{};

private:
    LanguageType _currentData = LanguageType::Max;
    bool _showsCurrent = false;
};

// The list: one row of `_baseHeight` per language, Korean first; only the rows that reach into the
// view (and a margin) exist, and scrolling refills them.
class LangauageScrollController : public TableViewController<LanguageType> {
public:
    void LoadData();
    // Sets up the row template in the scroll view's content (the component sits on the scroll view).
    void Build();

    const std::vector<LanguageType>& Data() const { return _tableData; }
    // The live rows, top first.
    std::vector<LangauageScrollItem*> Rows() const;
    ScrollRect* Scroll() { return CachedScrollRect(); }

    float _baseHeight = 150;

protected:
    float CellHeightAtIndex(int) override { return _baseHeight; }
};

class LanguagePopup : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "LanguagePopup";
    static LanguagePopup* Instance() { return InstanceSlot().Get(); }
    static LanguagePopup* Create(Transform* parent);

    void OpenPopUp();
    Component* PopUpComponent() override { return this; }
    std::vector<Component*> canvas() override { return {_canvas.Get()}; }
    // Closes always (the argument does not matter).
    void ClosePopUp(bool isUnconditional) override;

    bool IsOpen() const { return _open; }
    LangauageScrollController* List() const { return _langauageScrollController.Get(); }
    // The live row of `type`, or null while it is scrolled out of the list.
    LangauageScrollItem* Row(LanguageType type) const;
    GameObject* CloseButton() const { return _closeBtn.Get(); }

    // The language's name in itself ("OPTION_POP_LANGUAGE_BUTTON_00" ... "_14").
    static std::string LanguageName(LanguageType type);
    // The language change itself: store, tell the bus, fade out into the reload of the scene.
    static void ChangeLanguage(LanguageType type);

    void Awake() override;

private:
    void Build();

    Ref<GameObject> _uiGroup;
    Ref<Image> _bgImage;
    Ref<LangauageScrollController> _langauageScrollController;
    Ref<Component> _canvas;
    Ref<GameObject> _closeBtn;
    bool _open = false;
    // The live copy, kept by the run's game context.
    static Ref<LanguagePopup>& InstanceSlot() { return GameContext::Current().Own<Ref<LanguagePopup>>(); }
};

} // namespace Orvane
