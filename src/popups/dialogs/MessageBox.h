/*
 * Declares the box, the record that describes one message and the free functions that ask for one.
 * Waiting messages sit in a deque, while the one on screen has its own field and a flag, so the
 * state of the box is read from both together. The box lives on across scenes, is closed through
 * the popup interface and is told of play data results through the callback interface. Two task
 * slots hold its timed work.
 */
#pragma once
// The application's one modal dialog, fed by a first-in-first-out queue of messages.
#include <deque>
#include <functional>
#include <string>

#include "core/CommonBehaviour.h"
#include "core/IPlayDataCallbackBase.h"
#include "core/PopUpInterfaces.h"
#include "platform/engine/Math.h"

namespace Orvane {

class Image;
class Text;
class GameObject;

enum class MessageBoxType : int32_t {
    Type_None = 0,
    Type_Confirm = 1,
    Type_ConfirmCancel = 2,
    Type_Waiting = 3,
    Type_Confirm_TimeWait = 4,
};

enum class BtnStringType : int32_t { Confirm_Cancel = 0, Yes_No = 1 };

// One request to the box. The callbacks start out empty, and calling an empty std::function throws
// std::bad_function_call, so test each before the call.
struct MessageInfo {
    MessageBoxType Type = MessageBoxType::Type_None;
    std::string Msg;
    std::function<void()> Confirm;
    std::function<void()> Cancel;
    std::function<void()> Exit;
    std::function<bool()> WaitEnd;
    BtnStringType BtnstringType = BtnStringType::Confirm_Cancel;
    int WaitTime = 0;
};

class MessageBox : public DontDestroyOnLoadObject<MessageBox>, public IPopUp, public IPlayDataCallbackBase {
public:
    // Builds the dialog's interface (once per process) and answers it.
    static MessageBox* Create();

    // The queue alone doesn't answer this: with nothing queued but a message on screen,
    // QueuedCount() is 0 and IsEmpty() is still false.
    bool IsEmpty() const { return _messageQueue.empty() && !_messageState; }
    bool IsShowing() const { return _messageState; }
    // A reference to the member, not a copy: it shows the next message once the field is refilled.
    // Copy what must outlast the present one.
    const MessageInfo& CurrentMessage() const { return _currentMessage; }
    const std::string& ShownText() const;
    size_t QueuedCount() const { return _messageQueue.size(); }

    // The parameters follow the field order of MessageInfo. Confirm, cancel and exit share one
    // type, so swapping them compiles without a warning.
    void MessageBoxPop(MessageBoxType type, const std::string& msg, std::function<void()> confirm,
                       std::function<void()> cancel, std::function<void()> exit, std::function<bool()> waitEnd,
                       BtnStringType btnstringType, int waitTime);
    void Clear();
    void StartMessageBox();
    void EndMessageBox();
    void RefreshText();
    void ClickConfirmBtn();
    void ClickCancelBtn();
    void ClickExitBtn();

    Component* PopUpComponent() override { return this; }
    void ClosePopUp(bool isUnconditional) override;

    // A language change gives the box (and the message on screen) the new language's words.
    bool ValidPlayDataRecvState() const override { return true; }
    void PlayDataResultCallback(uint16_t major, uint16_t minor, int result) override;
    void AddPlayDataBaseCallback() override;
    void RemovePlayDataBaseCallback() override;
    const PlayDataTypeInfo& PlayDataDeclarations() const override;
    void OnDestroy() override;
    const std::string& TitleText() const;
    const std::string& ConfirmText() const;
    const std::string& CancelText() const;

    // Which buttons are on screen (for tests and the bot).
    bool ConfirmShown() const;
    bool CancelShown() const;
    bool ExitShown() const;
    bool ProgressShown() const;
    GameObject* ConfirmButton() const { return _confirmBtsGroup.Get(); }

    float _popUpAlphaValue = 0.6f;

protected:
    bool OnCreate() override;

private:
    void InitializeUI();
    void SetUI(MessageBoxType type, BtnStringType btn);
    void SetButtonWords(BtnStringType btn);
    Task Countdown();
    Task WaitEndCheck();
    // An exact 0 counts as unset and gives 0.6, so a fully clear backdrop can't be had this way;
    // 0.3 stays 0.3.
    float BackdropAlpha() const { return _popUpAlphaValue == 0 ? 0.6f : _popUpAlphaValue; }

    Ref<GameObject> _back, _messageGroup, _exitBtn, _confirmBtsGroup, _cancelBtsGroup, _progressGroup;
    Ref<Image> _bg;
    Ref<Text> _notifyText, _confirmText, _cancelText, _titleText;
    std::deque<MessageInfo> _messageQueue;
    MessageInfo _currentMessage;
    bool _messageState = false;
    TaskSlot _countdown;
    TaskSlot _waitEnd;
    std::string _confirmstring, _cancelstring, _yesstring, _nostring;
    uint64_t _closeTweenId = 0;
};

namespace MessageBoxUtility {
void MessageBoxConfirm(const std::string& msg, std::function<void()> confirm = {}, std::function<void()> exit = {},
                       BtnStringType btnstringType = BtnStringType::Confirm_Cancel);
void MessageBoxConfirmCancel(const std::string& msg, std::function<void()> confirm = {},
                             std::function<void()> cancel = {}, std::function<void()> exit = {},
                             BtnStringType btnstringType = BtnStringType::Confirm_Cancel);
// Unlike its neighbours it has no defaults for the callback and the wait time, and it takes no
// exit callback.
void MessageBoxConfirmTimeWait(const std::string& msg, std::function<void()> confirm, int waitTime,
                               BtnStringType btnstringType = BtnStringType::Confirm_Cancel);
void MessageBoxWaiting(const std::string& msg, std::function<bool()> waitEnd);
void MessageBoxClear();
} // namespace MessageBoxUtility

} // namespace Orvane
