/*
 * Shows modal messages one at a time from a first-in, first-out queue. The MessageBoxUtility
 * functions pack a request into a MessageInfo and start a task that hands it to MessageBoxPop once
 * the screen is free. StartMessageBox moves the front entry into _currentMessage, which the
 * buttons, the back key and the two timed tasks then read. They end in EndMessageBox, whose
 * closing fade starts the next entry. _messageState stays true from the first message until that
 * fade finds the queue empty, so a message popped in between only waits its turn.
 */
#include "popups/dialogs/MessageBox.h"

#include "core/FadeInOut.h"
#include "core/GameManager.h"
#include "core/PlayDataManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "core/SceneLoader.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIBuilder.h"
#include "ui/PopupKit.h"
#include "ui/TextLookup.h"
#include "util/CommonUtility.h"

namespace Orvane {

namespace {
constexpr int kSortingOrder = 30000;  // above every popup
using PopupKit::kCancel;
using PopupKit::kInk;
using PopupKit::kPanel;
const Color kConfirm = PopupKit::kAccent;
} // namespace

// Returns the box that already exists, so repeated calls do not stack a second canvas.
MessageBox* MessageBox::Create() {
    if (MessageBox* m = Instance()) return m;
    UINode canvas = UIBuilder::Canvas("MessageBox", kSortingOrder);
    canvas.Get<Canvas>()->SortingLayerName("Forward");
    return canvas.Add<MessageBox>();
}

bool MessageBox::OnCreate() {
    // When the base refuses this copy, nothing is built and no language callback is registered.
    if (!DontDestroyOnLoadObject<MessageBox>::OnCreate()) return false;
    UINode root(GetGameObject());
    // The backdrop fills the screen and takes touches, so they do not reach what lies under the
    // box.
    UINode back = root.Child("Back", Anchor::Stretch()).Image(Color(0, 0, 0, 1)).RaycastTarget(true);
    _back = back.Go();
    _bg = back.Get<Image>();
    UINode panel = PopupKit::Card(root, "MessageGroup", Anchor::Center(900, 620));
    _messageGroup = panel.Go();
    PopupKit::Ribbon(panel, 112, kConfirm);
    _titleText = panel.Child("Title", Anchor::TopBand(130)).Label("", 54, TextAnchor::MiddleCenter).Get<Text>();
    _notifyText = panel.Child("Notify", Anchor::Stretch(60, 200, 60, 160))
                      .Label("", 46, TextAnchor::MiddleCenter, kInk)
                      .Get<Text>();
    UINode exit = PopupKit::Plate(panel, "Exit", Anchor::TopRight(96, 96, -26, -26), PopupKit::kClose);
    PopupKit::Icon(exit, "close", 54, 0, PopupKit::PlateLook::kLip / 2);
    exit.OnClick([this] { ClickExitBtn(); });
    _exitBtn = exit.Go();
    UINode confirm = PopupKit::Plate(panel, "Confirm", Anchor::Bottom(360, 130, 50, 0), kConfirm);
    // The label ignores touches so that they land on the plate, which holds the click handler.
    _confirmText = confirm.Child("Label", Anchor::Stretch()).Label("", 48).RaycastTarget(false).Get<Text>();
    confirm.OnClick([this] { ClickConfirmBtn(); });
    _confirmBtsGroup = confirm.Go();
    UINode cancel = PopupKit::Plate(panel, "Cancel", Anchor::Bottom(360, 130, 50, -200), kCancel);
    _cancelText = cancel.Child("Label", Anchor::Stretch()).Label("", 48).RaycastTarget(false).Get<Text>();
    cancel.OnClick([this] { ClickCancelBtn(); });
    _cancelBtsGroup = cancel.Go();
    UINode progress = panel.Child("Progress", Anchor::Bottom(300, 60, 70));
    progress.Label("...", 60, TextAnchor::MiddleCenter, kInk);
    _progressGroup = progress.Go();
    RefreshText();
    // Both parts start hidden; InitializeUI switches them on when a message starts.
    back.Active(false);
    panel.Active(false);
    AddPlayDataBaseCallback();
    return true;
}

void MessageBox::OnDestroy() { RemovePlayDataBaseCallback(); }

void MessageBox::AddPlayDataBaseCallback() {
    if (PlayDataManager* m = PlayDataManager::Instance()) m->AddPlayDataCallback(this);
}

void MessageBox::RemovePlayDataBaseCallback() {
    // At teardown the bus may already be gone; it must not be brought back for this.
    if (PlayDataManager* m = PlayDataManager::Existing()) m->RemovePlayDataCallback(this);
}

// Names the one event this box listens for. The table is static because a reference to it is
// returned.
const PlayDataTypeInfo& MessageBox::PlayDataDeclarations() const {
    static const PlayDataTypeInfo info = PlayDataTypeInfo().Class(MAJOR::COMMON, COMMON::CHANGE_LANGUAGE);
    return info;
}

// Ignores other events and a language change that reports a nonzero result.
void MessageBox::PlayDataResultCallback(uint16_t major, uint16_t minor, int result) {
    if (major != static_cast<uint16_t>(MAJOR::COMMON) || minor != static_cast<uint16_t>(COMMON::CHANGE_LANGUAGE) ||
        result != 0)
        return;
    RefreshText();
    // The message on screen keeps its sentence (its caller worded it) but takes the new title and buttons.
    if (_messageState) SetButtonWords(_currentMessage.BtnstringType);
}

// These three getters need the texts OnCreate builds; ShownText also copes with a missing one.
const std::string& MessageBox::TitleText() const { return _titleText->GetText(); }
const std::string& MessageBox::ConfirmText() const { return _confirmText->GetText(); }
const std::string& MessageBox::CancelText() const { return _cancelText->GetText(); }

const std::string& MessageBox::ShownText() const {
    static const std::string empty;
    return _notifyText ? _notifyText->GetText() : empty;
}

// Renews the title and the four cached button words, but not the buttons themselves:
// SetButtonWords has to follow for a change to show there.
void MessageBox::RefreshText() {
    if (_titleText) _titleText->SetText(TextLookup::Get("MAIN_NOTICE_TITLE"));
    _confirmstring = TextLookup::Get("CONFIRM");
    _cancelstring = TextLookup::Get("CANCEL");
    _yesstring = TextLookup::Get("YES");
    _nostring = TextLookup::Get("NO");
}

// Starts the message at once when the box is idle; otherwise it stays queued until the closing
// fade of the one before it.
void MessageBox::MessageBoxPop(MessageBoxType type, const std::string& msg, std::function<void()> confirm,
                               std::function<void()> cancel, std::function<void()> exit,
                               std::function<bool()> waitEnd, BtnStringType btn, int waitTime) {
    MessageInfo info{type, msg, std::move(confirm), std::move(cancel), std::move(exit), std::move(waitEnd), btn,
                     waitTime};
    _messageQueue.push_back(std::move(info));
    if (!_messageState) StartMessageBox();
}

void MessageBox::StartMessageBox() {
    if (_messageQueue.empty()) return;
    _currentMessage = std::move(_messageQueue.front());
    _messageQueue.pop_front();
    AddPopUpIInterface();
    // Words of the language in force now, whatever it was when the box was made.
    RefreshText();
    // InitializeUI hides all the button groups and SetUI only switches on those the type needs, so
    // this order matters. RefreshText comes before both because SetUI copies the cached words to
    // the buttons.
    InitializeUI();
    SetUI(_currentMessage.Type, _currentMessage.BtnstringType);
    _notifyText->SetText(_currentMessage.Msg);
    // Neither timed task of an earlier message may go on to act on the new one.
    _countdown.Stop();
    _waitEnd.Stop();
    if (_currentMessage.Type == MessageBoxType::Type_Confirm_TimeWait) _countdown.Start(this, Countdown());
    else if (_currentMessage.Type == MessageBoxType::Type_Waiting) _waitEnd.Start(this, WaitEndCheck());
    _messageState = true;
}

void MessageBox::InitializeUI() {
    _exitBtn->SetActive(false);
    _confirmBtsGroup->SetActive(false);
    _cancelBtsGroup->SetActive(false);
    _progressGroup->SetActive(false);
    // Closing stops only the backdrop's tween, so the panel's growth may still be running here.
    // Both are stopped before the start values are set, or an old tween could overwrite them.
    Tween::Kill(_bg.Get());
    Tween::Kill(_messageGroup->GetTransform());
    // Open: the panel grows from nothing while the backdrop fades in.
    _back->SetActive(true);
    _bg->Alpha(0);
    // Unscaled time lets the box open and close even while the game's time scale is 0.
    Tween::Fade(_bg.Get(), BackdropAlpha(), 0.15f).SetEase(Ease::InQuad).SetUnscaledTime(true);
    _messageGroup->SetActive(true);
    _messageGroup->GetTransform()->LocalScale(Vector3::Zero());
    Tween::Scale(_messageGroup->GetTransform(), 1.0f, 0.15f).SetEase(Ease::InQuad).SetUnscaledTime(true);
}

// A waiting box gets no button and ends through WaitEndCheck or Clear. A countdown box has only
// the confirm button, so pressing it early and running out of time lead to the same callback.
void MessageBox::SetUI(MessageBoxType type, BtnStringType btn) {
    switch (type) {
    case MessageBoxType::Type_Confirm:
        _exitBtn->SetActive(true);
        _confirmBtsGroup->SetActive(true);
        break;
    case MessageBoxType::Type_ConfirmCancel:
        _exitBtn->SetActive(true);
        _confirmBtsGroup->SetActive(true);
        _cancelBtsGroup->SetActive(true);
        break;
    case MessageBoxType::Type_Waiting: _progressGroup->SetActive(true); break;
    case MessageBoxType::Type_Confirm_TimeWait: _confirmBtsGroup->SetActive(true); break;
    default: break;
    }
    // With two buttons they sit side by side; alone, the confirm button is centred.
    bool both = type == MessageBoxType::Type_ConfirmCancel;
    // With buttons 360 wide, centres at 200 and -200 leave a gap of 40 between them: one spans 20
    // to 380, the other -380 to -20.
    if (auto* rt = _confirmBtsGroup->GetComponent<RectTransform>()) rt->AnchoredPosition({both ? 200.0f : 0.0f, 50});
    if (auto* rt = _cancelBtsGroup->GetComponent<RectTransform>()) rt->AnchoredPosition({-200.0f, 50});
    SetButtonWords(btn);
}

void MessageBox::SetButtonWords(BtnStringType btn) {
    bool yesNo = btn == BtnStringType::Yes_No;
    _confirmText->SetText(yesNo ? _yesstring : _confirmstring);
    _cancelText->SetText(yesNo ? _nostring : _cancelstring);
}

Task MessageBox::Countdown() {
    // The frame's wait lets StartMessageBox set _messageState first. Without it, a WaitTime of 0
    // could reach ClickConfirmBtn while the state is still false, and the click would be ignored.
    co_await NextFrame{};
    // A WaitTime of 3 shows 3, 2 and 1 for a second each, then writes 0 and confirms without a
    // further wait. Zero or less goes straight to the last step.
    for (int i = _currentMessage.WaitTime;; --i) {
        if (i > 0) {
            _notifyText->SetText(_currentMessage.Msg + TextLookup::Format("RETURN_TO_TITLE_SEC_COUNT", {std::to_string(i)}));
            co_await WaitForSeconds(1.0f);
            continue;
        }
        _notifyText->SetText(_currentMessage.Msg + TextLookup::Format("RETURN_TO_TITLE_SEC_COUNT", {"0"}));
        ClickConfirmBtn();
        co_return;
    }
}

Task MessageBox::WaitEndCheck() {
    for (;;) {
        // A message without a WaitEnd function ends at the first check. Otherwise the condition is
        // polled once a second, so the box can outlast it by about that long. No button callback
        // runs on this path.
        if (!_currentMessage.WaitEnd || _currentMessage.WaitEnd()) {
            EndMessageBox();
            co_return;
        }
        co_await WaitForSeconds(1.0f);
    }
}

void MessageBox::ClickConfirmBtn() {
    if (!_messageState) return;
    // The callback runs before the box closes: a message it queues comes next.
    if (auto f = _currentMessage.Confirm) f();
    EndMessageBox();
}

void MessageBox::ClickCancelBtn() {
    if (!_messageState) return;
    if (auto f = _currentMessage.Cancel) f();
    EndMessageBox();
}

void MessageBox::ClickExitBtn() {
    if (!_messageState) return;
    if (auto f = _currentMessage.Exit) f();
    EndMessageBox();
}

// The back key takes the mildest way out: cancel where there is a cancel button, otherwise exit,
// and never confirm.
void MessageBox::ClosePopUp(bool) {
    if (!_messageState) return;
    switch (_currentMessage.Type) {
    case MessageBoxType::Type_ConfirmCancel: ClickCancelBtn(); break;
    case MessageBoxType::Type_Confirm: ClickExitBtn(); break;
    default: break;  // waiting and countdown boxes ignore the back key
    }
}

void MessageBox::EndMessageBox() {
    RemovePopUpIInterface();
    _countdown.Stop();
    _waitEnd.Stop();
    _exitBtn->SetActive(false);
    _confirmBtsGroup->SetActive(false);
    _cancelBtsGroup->SetActive(false);
    _progressGroup->SetActive(false);
    // Close: the panel goes at once, the backdrop fades out, then the next message may show.
    _messageGroup->SetActive(false);
    Tween::Kill(_bg.Get());
    // The opening fade may have been cut short, so the alpha is set to its full value and the
    // closing fade starts from the same level each time.
    _bg->Alpha(BackdropAlpha());
    Tween::Fade(_bg.Get(), 0.0f, 0.15f).SetEase(Ease::OutQuad).SetUnscaledTime(true).OnComplete(Bound(this, [this] {
        _back->SetActive(false);
        // The state drops only when nothing waits. StartMessageBox returns at once on an empty
        // queue, so it can be called either way.
        if (_messageQueue.empty()) _messageState = false;
        StartMessageBox();
    }));
}

// Drops the queue and hides the box at once, with no closing fade and without running the current
// message's callbacks.
void MessageBox::Clear() {
    _messageQueue.clear();
    _messageState = false;
    _countdown.Stop();
    _waitEnd.Stop();
    RemovePopUpIInterface();
    if (_bg) Tween::Kill(_bg.Get());
    if (_messageGroup) _messageGroup->SetActive(false);
    if (_back) _back->SetActive(false);
}

// These four ask about the whole hierarchy, so they answer false while the panel is hidden, even
// if the button's own flag is still on, as after Clear.
bool MessageBox::ConfirmShown() const { return _confirmBtsGroup && _confirmBtsGroup->ActiveInHierarchy(); }
bool MessageBox::CancelShown() const { return _cancelBtsGroup && _cancelBtsGroup->ActiveInHierarchy(); }
bool MessageBox::ExitShown() const { return _exitBtn && _exitBtn->ActiveInHierarchy(); }
bool MessageBox::ProgressShown() const { return _progressGroup && _progressGroup->ActiveInHierarchy(); }

namespace MessageBoxUtility {

namespace {
// Waits until the box exists and no fade, scene load or loading scene is in the way, then shows.
Task SetMessageBox(MessageInfo info) {
    for (;;) {
        MessageBox* box = MessageBox::Instance();
        FadeInOut* fade = FadeInOut::Instance();
        SceneLoader* loader = SceneLoader::Instance();
        SceneControllManager* ctr = GameManager::SceneCtr();
        // A missing fade or loader does not hold the message back, but a missing box or scene
        // controller does. The check repeats every frame, with no time limit.
        if (box && !(fade && fade->IsFade()) && !(loader && loader->IsSceneLoad()) && ctr && ctr->IsGeneralScene()) {
            box->MessageBoxPop(info.Type, info.Msg, std::move(info.Confirm), std::move(info.Cancel),
                               std::move(info.Exit), std::move(info.WaitEnd), info.BtnstringType, info.WaitTime);
            co_return;
        }
        co_await NextFrame{};
    }
}
// The info is moved into the task as a value, because the task may resume frames after the caller
// has returned.
void Queue(MessageInfo info) { CommonUtility::StartTask(SetMessageBox(std::move(info))); }
} // namespace

void MessageBoxConfirm(const std::string& msg, std::function<void()> confirm, std::function<void()> exit,
                       BtnStringType btn) {
    // No cancel callback is needed: this type shows no cancel button, and its back key runs exit.
    Queue({MessageBoxType::Type_Confirm, msg, std::move(confirm), {}, std::move(exit), {}, btn, 0});
}
void MessageBoxConfirmCancel(const std::string& msg, std::function<void()> confirm, std::function<void()> cancel,
                             std::function<void()> exit, BtnStringType btn) {
    Queue({MessageBoxType::Type_ConfirmCancel, msg, std::move(confirm), std::move(cancel), std::move(exit), {}, btn, 0});
}
void MessageBoxConfirmTimeWait(const std::string& msg, std::function<void()> confirm, int waitTime, BtnStringType btn) {
    Queue({MessageBoxType::Type_Confirm_TimeWait, msg, std::move(confirm), {}, {}, {}, btn, waitTime});
}
void MessageBoxWaiting(const std::string& msg, std::function<bool()> waitEnd) {
    // The button words are only a filler here, since a waiting box shows no buttons.
    Queue({MessageBoxType::Type_Waiting, msg, {}, {}, {}, std::move(waitEnd), BtnStringType::Confirm_Cancel, 0});
}
void MessageBoxClear() {
    if (MessageBox* m = MessageBox::Instance()) m->Clear();
}

} // namespace MessageBoxUtility
} // namespace Orvane
