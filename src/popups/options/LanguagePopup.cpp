/*
 * Shows a scrolling list of languages and switches the game to the one the player picks. Awake
 * registers the popup and builds its tree; OpenPopUp then plays the opening tween and fills the
 * list from the tween's callback, and the table hands an entry to a row through UpdateContent. A
 * tap on a row asks for confirmation, and only the confirm callback runs ChangeLanguage, which
 * saves the option and then starts the reload of the in-game scene.
 */
#include "popups/options/LanguagePopup.h"

#include "core/FadeInOut.h"
#include "core/PlayDataManager.h"
#include "core/SceneLoader.h"
#include "localization/CommonText.h"
#include "localization/FontUtility.h"
#include "localization/LanguageUtility.h"
#include "localization/LocalizedLabel.h"
#include "platform/engine/Log.h"
#include "platform/ui/UIBuilder.h"
#include "save/OptionDataManager.h"
#include "ui/PopupKit.h"
#include "popups/dialogs/MessageBox.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupKit;

namespace {
std::string LanguageName(LanguageType type) { return LanguagePopup::LanguageName(type); }
} // namespace

// ---- row ----

void LangauageScrollItem::UpdateContent(const LanguageType& currentData) { SetUI(currentData); }

// A recycled cell still carries the look of the language it showed before, so font, Han forms,
// text and colours are all set again on each call.
void LangauageScrollItem::SetUI(LanguageType currentData) {
    _currentData = currentData;
    if (Text* t = _languageButtonText.Get()) {
        // Each name in the font its own language is drawn with, with that language's Han forms.
        t->Font(FontUtility::Instance()->GetFontResourceFilePath(currentData));
        t->Language(LanguageTypes::HanForms(currentData));
        t->SetText(LanguageName(currentData));
    }
    // The row of the language in use gets _bgSprites[0] with white text, another row gets
    // _bgSprites[1] with ink text. The result is also kept for ShowsCurrent.
    _showsCurrent = currentData == LanguageUtility::CurrentLanguage();
    if (Image* bg = _bgImage.Get()) bg->Color(_bgSprites[_showsCurrent ? 0 : 1]);
    if (Text* t = _languageButtonText.Get()) t->Color(_showsCurrent ? Color::White() : kInk);
}

// Draws the stored language once more, which compares it with the current language again.
void LangauageScrollItem::RefreshContent() { UpdateContent(_currentData); }

void LangauageScrollItem::OnClickLanguage() {
    // Picking the language already in use would only cost a reload, so it is ignored.
    if (_currentData == LanguageUtility::CurrentLanguage()) return;
    // Copied out of the row, because the row can be refilled with another language or destroyed
    // while the question is open.
    LanguageType chosen = _currentData;
    std::string label = _languageButtonText ? _languageButtonText->GetText() : LanguageName(chosen);
    MessageBoxUtility::MessageBoxConfirmCancel(LanguageUtility::GetDescriptionFormat("OPTION_LANGUAGE_CHANGE", label),
                                               [chosen] { LanguagePopup::ChangeLanguage(chosen); }, {}, {},
                                               BtnStringType::Confirm_Cancel);
}

// ---- list ----

namespace {
// Makes one complete row; the list uses it for its template and for further cells. The tap sits on
// the background, and the label lets touches through so that it does not block them.
GameObject* BuildRow(Transform* parent, float height) {
    UINode row(GameObject::Create("Row", parent));
    row.Layout(Anchor::TopBand(height));
    UINode bg = row.Child("Background", Anchor::Stretch(10, 8, 10, 8)).Image(kRow);
    PopupKit::Round(bg);
    UINode label = bg.Child("Label", Anchor::Stretch(30, 0, 30, 0)).Label("", 64, TextAnchor::MiddleCenter, kInk);
    label.RaycastTarget(false);
    Text* t = label.Get<Text>();
    // A long name shrinks from size 64 down to 32 at the least.
    t->ResizeTextForBestFit(true);
    t->ResizeTextMaxSize(64);
    t->ResizeTextMinSize(32);
    LangauageScrollItem* item = row.Add<LangauageScrollItem>();
    item->_languageButtonText = t;
    item->_bgImage = bg.Get<Image>();
    item->_bgSprites = {kAccent, kRow};
    bg.OnClick(Bound(item, [item] { item->OnClickLanguage(); }));
    return row.Go();
}
} // namespace

void LangauageScrollController::Build() {
    ScrollRect* scroll = CachedScrollRect();
    if (!scroll || !scroll->Content()) return;
    _spacingHeight = 0;
    // Half a row beyond each edge is filled before it scrolls into sight.
    int margin = static_cast<int>(_baseHeight / 2);
    // With rows of 150 the margin is 150 / 2 = 75.
    VisibleRectPadding({0, 0, margin, margin});
    float height = _baseHeight;
    // The height is captured by value, so the factory does not reach back into this controller
    // when it makes a cell.
    auto factory = [height](Transform* parent) { return BuildRow(parent, height); };
    GameObject* templ = factory(scroll->Content()->GetTransform());
    // The template is only a pattern for cells; left active it would show as an empty row in the
    // content.
    templ->SetActive(false);
    CellTemplate(templ, factory);
}

// Refills the list and returns it to the top. Movement is stopped first, since a fling left from
// the last showing would carry the list away again; position 1 is the top.
void LangauageScrollController::LoadData() {
    if (ScrollRect* s = CachedScrollRect()) {
        s->StopMovement();
        s->VerticalNormalizedPosition(1);
    }
    // Cleared first, so that opening the popup again does not list the languages twice. An entry's
    // index equals its enum value, and UpdateContents comes last because it works from the
    // finished data.
    _tableData.clear();
    for (int i = 0; i < LanguageTypes::Count; ++i) _tableData.push_back(static_cast<LanguageType>(i));
    UpdateContents();
}

// Inactive cells show no entry and are left out. The cast relies on BuildRow having put a
// LangauageScrollItem on the cell.
std::vector<LangauageScrollItem*> LangauageScrollController::Rows() const {
    std::vector<LangauageScrollItem*> rows;
    for (Cell* c : LiveCells())
        if (c->GetGameObject()->ActiveSelf()) rows.push_back(static_cast<LangauageScrollItem*>(c));
    return rows;
}

// ---- popup ----

LanguagePopup* LanguagePopup::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<LanguagePopup>();
}

void LanguagePopup::Awake() {
    InstanceSlot() = this;
    Build();
}

void LanguagePopup::Build() {
    Frame f = PopupKit::Build(GetGameObject(), "LanguageCanvas", kLanguageOrder);
    _canvas = f.canvas.Get<Canvas>();
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    UINode panel = PopupKit::Panel(f.group, Anchor::Center(920, 1640, 0, 20), "OPTION_LANGUAGE_TITLE");
    // Seven and a half rows show, so the list plainly goes on below.
    UINode view = panel.Child("List", Anchor::Stretch(30, 260, 30, 200));
    view.Image(Color::Hex(0xFBF1E2));
    PopupKit::Round(view);
    view.ScrollView(false, true, MovementType::Elastic);
    // Added after ScrollView has set up the scroll rect, because the controller's Build looks that
    // up and does nothing without it.
    LangauageScrollController* list = view.Add<LangauageScrollController>();
    list->Build();
    _langauageScrollController = list;
    UINode close = PopupKit::LocalizedButton(panel, "CloseButton", Anchor::Bottom(560, 160, 60), kInk, "CLOSE", 62);
    close.OnClick([this] { ClosePopUp(false); });
    _closeBtn = close.Go();
}

// Searches the live rows only, so the result is good for the moment: scrolling may give the same
// row another language.
LangauageScrollItem* LanguagePopup::Row(LanguageType type) const {
    LangauageScrollController* list = _langauageScrollController.Get();
    if (!list) return nullptr;
    for (LangauageScrollItem* r : list->Rows())
        if (r->CurrentData() == type) return r;
    return nullptr;
}

void LanguagePopup::OpenPopUp() {
    if (_open) return;
    _open = true;
    AddPopUpIInterface();
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] {
        // The popup may have been closed while the tween ran, so _open is checked again before the
        // rows are loaded.
        if (_open && _langauageScrollController) _langauageScrollController->LoadData();
    }));
}

// The _open check pairs one removal from the popup list with one OpenPopUp; a second close does
// nothing.
void LanguagePopup::ClosePopUp(bool) {
    if (!_open) return;
    _open = false;
    RemovePopUpIInterface();
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, nullptr);
}

std::string LanguagePopup::LanguageName(LanguageType type) {
    // D2 pads the number to two digits: the enum value 3 gives "OPTION_POP_LANGUAGE_BUTTON_03".
    std::string key = CompositeFormat::Format("OPTION_POP_LANGUAGE_BUTTON_{0:D2}", {FormatArg(static_cast<int>(type))});
    return LanguageUtility::GetDescription(key);
}

// The choice is set and saved before any reload begins, so the rebuilt scene comes up in the new
// language. Without a loader the choice stays stored, but the texts on screen are not rebuilt
// here.
void LanguagePopup::ChangeLanguage(LanguageType type) {
    OptionDataManager* o = OptionDataManager::Instance();
    o->LanguageType(type);
    o->SaveOptionData();
    if (CommonPlayDataProc* common = PlayDataManager::Instance()->Common()) common->ChangeLanguage();
    SceneLoader* loader = SceneLoader::Instance();
    FadeInOut* fade = FadeInOut::Instance();
    if (!loader) {
        Log::Warning("Language changed, but this scene has no loader to reload it");
        return;
    }
    // Set before the fade, because the end of the fade starts the loader, which must know its
    // target by then.
    loader->_loadsceneType = SceneType::Ingame;
    // The end of the fade-out starts the loader; without a fade, the scene reloads at once.
    if (fade) fade->FadeOut();
    else loader->SceneLoad();
}

} // namespace Orvane
