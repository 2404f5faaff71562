/*
 * Shows the sound, notification and language options and applies what the player changes.
 * OpenPopup fills the controls from OptionDataManager and then plays the opening tween. Sound
 * changes take effect at the tap, while the notification choice only changes the stored option
 * until the popup closes. AfterClose then brings permission and scheduled notifications in line
 * and saves the options; it is reached from the closing tween or, when the scene goes while the
 * popup is open, from OnDestroy.
 */
#include "popups/options/SettingPopup.h"

#include "audio/SoundManager.h"
#include "localization/CommonText.h"
#include "localization/FontUtility.h"
#include "popups/options/LanguagePopup.h"
#include "localization/LanguageUtility.h"
#include "localization/LocalizedLabel.h"
#include "platform/engine/Log.h"
#include "save/OptionDataManager.h"
#include "services/NotificationManager.h"
#include "ui/PopupKit.h"
#include "ui/TweenAnimationUtility.h"

namespace Orvane {

using namespace PopupKit;

SettingPopup* SettingPopup::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<SettingPopup>();
}

void SettingPopup::Awake() {
    InstanceSlot() = this;
    Build();
}

void SettingPopup::Build() {
    Frame f = PopupKit::Build(GetGameObject(), "SettingCanvas", kSettingOrder);
    _canvas = f.canvas.Get<Canvas>();
    _bgImage = f.backdrop.Get<Image>();
    _uiGroup = f.group.Go();
    UINode panel = PopupKit::Panel(f.group, Anchor::Center(920, 1080, 0, 40), "OPTION_TITLE");

    // One row per option: its name on the left, its control on the right.
    auto row = [&](const char* name, float y, const char* key) {
        UINode r = panel.Child(name, Anchor::Top(840, 170, y)).Image(kRow);
        PopupKit::Round(r);
        LocalizedLabelOptions o;
        o.size = kOptionButtonSize;
        o.align = TextAnchor::MiddleLeft;
        o.color = kInk;
        o.bestFit = true;
        // One line high, so that a long name shrinks instead of wrapping.
        LocalizedLabel(r.Child("Label", Anchor::Left(440, 90, 40)), key, o);
        return r;
    };
    // Switch hands back its "off" marker through this one variable, so it has to be stored in
    // _moOffGroups before the next Switch call overwrites it.
    GameObject* off = nullptr;
    UINode sound = row("SoundRow", -230, "OPTION_SOUND");
    UINode soundSwitch = PopupKit::Switch(sound, Anchor::Right(300, 116, -30), &off);
    soundSwitch.OnClick([this] { OnClickSoundOption(); });
    _soundBtn = soundSwitch.Go();
    _moOffGroups[static_cast<size_t>(MainOption::MA_SOUND)] = off;

    UINode noti = row("NotiRow", -430, "OPTION_NOTIFICATION");
    UINode notiSwitch = PopupKit::Switch(noti, Anchor::Right(300, 116, -30), &off);
    notiSwitch.OnClick([this] { OnClickNotiOption(); });
    _notiBtn = notiSwitch.Go();
    _moOffGroups[static_cast<size_t>(MainOption::MA_LOCAL_PUSH)] = off;

    UINode lang = row("LanguageRow", -630, "OPTION_LANGUAGE");
    UINode langBtn = PopupKit::Plate(lang, "LanguageButton", Anchor::Right(380, 116, -30), kAccent);
    // The language's own name in its own font; set by Init.
    UINode langText = langBtn.Child("Label", Anchor::Stretch(20, PlateLook::kLip, 20, 0)).Label("", kOptionButtonSize);
    langText.RaycastTarget(false);
    // A language name that is too wide for the button shrinks, down to size 26.
    langText.Get<Text>()->ResizeTextForBestFit(true);
    langText.Get<Text>()->ResizeTextMaxSize(kOptionButtonSize);
    langText.Get<Text>()->ResizeTextMinSize(26);
    _languageBtnText = langText.Get<Text>();
    langBtn.OnClick([this] { OnClickLanguage(); });
    _languageBtn = langBtn.Go();

    UINode close = PopupKit::LocalizedButton(panel, "CloseButton", Anchor::Bottom(560, 160, 70), kInk, "CLOSE", 62);
    close.OnClick([this] { ClosePopUp(true); });
    _closeBtn = close.Go();
}

void SettingPopup::OpenPopup() {
    if (_open) return;
    _open = true;
    // The controls are filled before the tween starts, so the popup never slides in with values
    // from its last showing.
    Init();
    // The back key reaches the popup only once it is fully open.
    TweenAnimationUtility::OpenPopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] {
        // If the popup was closed during the tween, registering it now would leave a closed popup
        // in the list.
        if (_open) AddPopUpIInterface();
    }));
}

void SettingPopup::Init() {
    OptionDataManager* o = OptionDataManager::Instance();
    LanguageType lang = LanguageUtility::CurrentLanguage();
    if (Text* t = _languageBtnText.Get()) {
        t->Font(FontUtility::Instance()->GetFontResourceFilePath(lang));
        t->Language(LanguageTypes::HanForms(lang));
        t->SetText(LanguagePopup::LanguageName(lang));
    }
    // The markers stand for "off", hence the negations: an effect volume of 0 shows the sound
    // marker, 0.5 hides it.
    ShowOffMarker(MainOption::MA_SOUND, !(o->EffectVloume() > 0));
    ShowOffMarker(MainOption::MA_LOCAL_PUSH, !o->LocalPush());
}

void SettingPopup::ShowOffMarker(MainOption option, bool on) {
    if (GameObject* g = _moOffGroups[static_cast<size_t>(option)].Get()) g->SetActive(on);
}

// A marker that no longer exists counts as not shown.
bool SettingPopup::OffMarkerShown(MainOption option) const {
    GameObject* g = _moOffGroups[static_cast<size_t>(option)].Get();
    return g && g->ActiveSelf();
}

const std::string& SettingPopup::LanguageButtonText() const {
    // The function returns a reference, so the empty fallback has to outlive the call.
    static const std::string empty;
    return _languageBtnText ? _languageBtnText->GetText() : empty;
}

// The marker is read back from the option after the toggle instead of being flipped by itself, so
// the two cannot drift apart. Both volumes go to the SoundManager at once, so the change is heard
// while the popup is still open.
void SettingPopup::OnClickSoundOption() {
    if (!_open) return;
    OptionDataManager* o = OptionDataManager::Instance();
    o->ToggleSound();
    ShowOffMarker(MainOption::MA_SOUND, !(o->EffectVloume() > 0));
    SoundManager* s = SoundManager::Instance();
    s->SetBGMVolume(o->BGMVloume());
    s->SetEFSoundVolume(o->EffectVloume());
}

// Only the option changes here. Permission and cancelling wait for AfterClose, so switching back
// and forth raises no system prompt and drops no schedule.
void SettingPopup::OnClickNotiOption() {
    if (!_open) return;
    OptionDataManager* o = OptionDataManager::Instance();
    o->LocalPush(!o->LocalPush());
    ShowOffMarker(MainOption::MA_LOCAL_PUSH, !o->LocalPush());
}

// The settings stay open beneath the language list; a confirmed change that reloads the scene
// therefore ends in OnDestroy.
void SettingPopup::OnClickLanguage() {
    if (!_open) return;
    if (LanguagePopup* p = LanguagePopup::Instance()) p->OpenPopUp();
}

// Closes whatever the argument says. _open is cleared at once, so taps during the closing tween
// are ignored by the click handlers.
void SettingPopup::ClosePopUp(bool) {
    if (!_open) return;
    _open = false;
    RemovePopUpIInterface();
    TweenAnimationUtility::ClosePopUpTween(_uiGroup.Get(), _bgImage.Get(), 0, Bound(this, [this] { AfterClose(); }));
}

void SettingPopup::OnDestroy() {
    // Still open when its scene goes (a new language reloads it): what closing applies still applies.
    if (!_open) return;
    _open = false;
    // Called directly, as no tween can play out on an object that is being destroyed.
    AfterClose(true);
}

// Applies the notification choice and saves the options. With leavingScene set, the manager is
// only looked up, and if there is none the options are still saved.
void SettingPopup::AfterClose(bool leavingScene) {
    OptionDataManager* o = OptionDataManager::Instance();
    // While a scene is being taken down nothing new is created; the manager lives from the start-up.
    NotificationManager* n = leavingScene ? NotificationManager::Existing() : NotificationManager::Instance();
    if (!n) {
        o->SaveOptionData();
        return;
    }
    if (o->LocalPush()) {
        // Switching on schedules nothing: the schedule is rebuilt at the next start.
        Ref<NotificationManager> manager(n);
        n->GetPermissionSettings([manager](const LocalNotifications::PermissionSettings& s) {
            // Permission is requested only if it has not been granted yet.
            if (s.status == LocalNotifications::AuthorizationStatus::Authorized) return;
            if (NotificationManager* m = manager.Get()) m->RequestPermission(false);
        });
    } else {
        // With the option off, notifications that are already scheduled would still appear, so
        // they are cancelled.
        n->CancelAllScheduledNotifications();
    }
    // Saving does not depend on how the player answers a permission request.
    o->SaveOptionData();
}

} // namespace Orvane
