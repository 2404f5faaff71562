#pragma once
// The language list of the settings: the fifteen languages, each named in itself and drawn in its
// own font. Choosing another one asks for confirmation, stores it and reloads the in-game scene, so
// that every text is built again in the new language.
#include <array>
#include <vector>

#include "core/CommonBehaviour.h"
#include "core/PopUpInterfaces.h"
#include "localization/LanguageType.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Image;
class Text;
class ScrollRect;
class LanguagePopup;

// One row of the list.
class LangauageScrollItem : public CommonBehaviour {
public:
    void UpdateContent(LanguageType currentData);
    void SetUI(LanguageType currentData);
    void RefreshContent();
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

// The list: one row of `_baseHeight` per language, Korean first.
class LangauageScrollController : public CommonBehaviour {
public:
    float CellHeightAtIndex(int) const { return _baseHeight; }
    void LoadData();
    // Builds the rows (once) into the scroll view's content.
    void Build(ScrollRect* scroll);

    const std::vector<LanguageType>& Data() const { return _data; }
    const std::vector<Ref<LangauageScrollItem>>& Cells() const { return _cells; }
    ScrollRect* Scroll() const { return _scroll.Get(); }

    float _baseHeight = 150;

private:
    void UpdateContents();
    std::vector<LanguageType> _data;
    std::vector<Ref<LangauageScrollItem>> _cells;
    Ref<ScrollRect> _scroll;
};

class LanguagePopup : public CommonBehaviour, public IPopUp {
public:
    static constexpr const char* kName = "LanguagePopup";
    static LanguagePopup* Instance() { return _instance.Get(); }
    static LanguagePopup* Create(Transform* parent);

    void OpenPopUp();
    Component* PopUpComponent() override { return this; }
    std::vector<Component*> canvas() override { return {_canvas.Get()}; }
    // Closes always (the argument does not matter).
    void ClosePopUp(bool isUnconditional) override;

    bool IsOpen() const { return _open; }
    LangauageScrollController* List() const { return _langauageScrollController.Get(); }
    // The row of `type`, or null.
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
    static inline Ref<LanguagePopup> _instance;
};

} // namespace Orvane
