/*
 * Runs two overlays, each on a canvas of its own: the input blocker and the toast. Every accepted
 * Lock raises a reference count and starts a task that lowers it again when its wait ends; the
 * last one out calls Unlock, as do the time-out and CloseLoading. Unlock resets the whole state,
 * whatever the count. The toast shares nothing with this: a delay tween starts a paused fade
 * tween, which hides the notice at its end.
 */
#include "ui/LoadingBlock.h"

#include "platform/engine/Log.h"
#include "platform/ui/UIBuilder.h"
#include "ui/TextLookup.h"

namespace Orvane {

// ---- loading block ----

LoadingBlockUI* LoadingBlockUI::Create() {
    if (LoadingBlockUI* b = Instance()) return b;
    UINode canvas = UIBuilder::Canvas("LoadingBlock", 31000);
    canvas.Get<Canvas>()->SortingLayerName("Forward");
    return canvas.Add<LoadingBlockUI>();
}

bool LoadingBlockUI::OnCreate() {
    if (!DontDestroyOnLoadObject<LoadingBlockUI>::OnCreate()) return false;
    UINode root(GetGameObject());
    // The stretched image does the blocking: as a raycast target it takes the touches for as long
    // as it is active.
    UINode block = root.Child("Lock", Anchor::Stretch()).Image(Color(0, 0, 0, 0.35f)).RaycastTarget(true);
    objLock = block.Go();
    UINode label = block.Child("Loading", Anchor::Center(600, 120)).Label("", 56);
    _loadingTxt = label.Get<Text>();
    if (_useLoadingText) PrepareLabel();
    else label.Active(false);
    block.Active(false);
    return true;
}

// Keeps the running tween when the word is unchanged; a new word needs a new one, since the old
// tween types the old text. It is left paused: BeginLock restarts it and Unlock pauses it, which
// is why it must not kill itself.
void LoadingBlockUI::PrepareLabel() {
    std::string word = TextLookup::Get("LOADING");
    if (word == _loadingWord && _txtTweener) return;
    _loadingWord = word;
    if (_txtTweener) _txtTweener.Kill();
    _loadingTxt->SetText(word);
    _loadingDotText = word + "...";
    // The three dots are typed out one by one, over and over.
    _txtTweener = Tween::Text(_loadingTxt.Get(), _loadingDotText, 1.0f)
                      .SetLoops(-1, LoopType::Restart)
                      .SetUnscaledTime(true)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .Pause();
}

void LoadingBlockUI::BeginLock(float timeOut) {
    // A running time-out is not extended by later locks: with one lock of 30 seconds at 0 and
    // another at 20, both end at 30. Zero or less starts no timer.
    if (timeOut > 0 && !corTimeOut.IsRunning()) corTimeOut.Start(this, TimeOut(timeOut));
    ++refCount;
    // Nested locks only raise the count; OnLock and the label's restart belong to the first.
    if (!_isLock) {
        _isLock = true;
        if (OnLock) OnLock();
        objLock->SetActive(true);
        if (_useLoadingText) {
            PrepareLabel();  // the language may have changed since the last lock
            if (_txtTweener) _txtTweener.Restart();
        }
    }
}

void LoadingBlockUI::Lock(GameObject* callObj, std::vector<std::function<bool()>> conditions) {
    Lock(callObj, LoadingBlockUtility::loadingTimeout, std::move(conditions));
}

void LoadingBlockUI::Lock(GameObject* callObj, float timeOut, std::vector<std::function<bool()>> conditions) {
    // Refused before BeginLock, because a count taken without a wait would have nothing to give it
    // back.
    if (!callObj || conditions.empty()) return;
    BeginLock(timeOut);
    _waits.push_back(StartTask(WaitConditions(Ref<GameObject>(callObj), std::move(conditions))));
}

void LoadingBlockUI::Lock(GameObject* callObj, float timeOut, std::function<Task()> condition) {
    if (!callObj || !condition) return;
    BeginLock(timeOut);
    _waits.push_back(StartTask(WaitTask(Ref<GameObject>(callObj), std::move(condition))));
}

Task LoadingBlockUI::TimeOut(float seconds) {
    co_await WaitForSeconds(seconds);
    Unlock();
}

// Asks the conditions in order once per frame and stops at the first false one, so later ones may
// not be called in that frame. All must hold in the same pass; an empty function counts as met. A
// vanished caller or a std::exception also ends the wait, and each of these exits still gives the
// count back.
Task LoadingBlockUI::WaitConditions(Ref<GameObject> callObj, std::vector<std::function<bool()>> conditions) {
    for (;;) {
        if (!callObj) {
            Log::Warning("gameObject is nullptr.");
            break;
        }
        bool all = true;
        try {
            for (auto& c : conditions)
                if (c && !c()) {
                    all = false;
                    break;
                }
        } catch (const std::exception&) {
            break;  // a failing condition ends the wait
        }
        if (all) break;
        co_await NextFrame{};
    }
    WaitFinished();
}

Task LoadingBlockUI::WaitTask(Ref<GameObject> callObj, std::function<Task()> condition) {
    // The condition runs as a task of its own so that the wait can end with its caller.
    TaskHandle steps;
    if (callObj) {
        steps = StartTask(condition());
        // Listed as well, so that Unlock stops the condition's own task and not just the wait
        // around it.
        _waits.push_back(steps);
    }
    co_await WaitUntil([callObj, steps] { return !callObj || !steps.IsRunning(); });
    if (!callObj) {
        Log::Warning("gameObject is nullptr.");
        // Without its caller the condition must not run on by itself.
        StopTask(steps);
    }
    WaitFinished();
}

void LoadingBlockUI::WaitFinished() {
    // With two waits the first goes from 2 to 1 and the block stays; the second reaches 0 and
    // releases it. A surplus decrement is brought back to 0 instead of leaving a negative count.
    if (--refCount <= 0) {
        refCount = 0;
        Unlock();
    }
}

void LoadingBlockUI::DecrementReferenceCount() { WaitFinished(); }

// Drops the locks of all callers at once. When nothing is locked it still cleans up, but OnUnlock
// is not called.
void LoadingBlockUI::Unlock() {
    // Ends every pending wait and the time-out; the current task (if one of them) ends at its next wait.
    for (auto& w : _waits) StopTask(w);
    _waits.clear();
    corTimeOut.Stop();
    if (_isLock) {
        _isLock = false;
        if (OnUnlock) OnUnlock();
    }
    refCount = 0;
    if (_txtTweener) _txtTweener.Pause();
    if (objLock) objLock->SetActive(false);
}

namespace LoadingBlockUtility {
void Loading(GameObject* callObj, std::vector<std::function<bool()>> conditions) {
    Loading(callObj, loadingTimeout, std::move(conditions));
}
void Loading(GameObject* callObj, float timeOut, std::vector<std::function<bool()>> conditions) {
    // Without a block the request is dropped and its conditions are never asked.
    if (LoadingBlockUI* b = LoadingBlockUI::Instance()) b->Lock(callObj, timeOut, std::move(conditions));
}
void Loading(GameObject* callObj, std::function<Task()> condition) { Loading(callObj, loadingTimeout, std::move(condition)); }
void Loading(GameObject* callObj, float timeOut, std::function<Task()> condition) {
    if (LoadingBlockUI* b = LoadingBlockUI::Instance()) b->Lock(callObj, timeOut, std::move(condition));
}
void CloseLoading() {
    if (LoadingBlockUI* b = LoadingBlockUI::Instance()) b->Unlock();
}
bool IsLoading() {
    LoadingBlockUI* b = LoadingBlockUI::Instance();
    return b && b->IsLock();
}
} // namespace LoadingBlockUtility

// ---- toast ----

TossMessage* TossMessage::Create() {
    if (TossMessage* t = Instance()) return t;
    // Same sorting layer as the loading block but a higher order, 32000 against 31000, so a notice
    // shows above a lock.
    UINode canvas = UIBuilder::Canvas("TossMessage", 32000);
    canvas.Get<Canvas>()->SortingLayerName("Forward");
    return canvas.Add<TossMessage>();
}

bool TossMessage::OnCreate() {
    if (!DontDestroyOnLoadObject<TossMessage>::OnCreate()) return false;
    UINode root(GetGameObject());
    UINode group = root.Child("UIGroup", Anchor::Bottom(900, 140, 420));
    group.Image(Color(0.1f, 0.08f, 0.06f, 0.85f)).RaycastTarget(false);
    _bg = group.Get<Image>();
    _messageText = group.Child("Message", Anchor::Stretch(30, 10, 30, 10)).Label("", 44).RaycastTarget(false).Get<Text>();
    _uiGroup = group.Go();
    group.Active(false);
    return true;
}

void TossMessage::SetAlpha(float a) {
    if (_bg) {
        Color c = _bg->Color();
        // 0.85 is the plate's full opacity, so an `a` of 0.5 gives 0.425, while the text takes `a`
        // as it is.
        c.a = 0.85f * a;
        _bg->Color(c);
    }
    if (_messageText) _messageText->Alpha(a);
}

void TossMessage::SetTossMessage(const std::string& msg) {
    _messageText->SetText(msg);
    _uiGroup->SetActive(true);
    // Ends the previous notice's tweens without hiding the group; otherwise its fade could hide
    // the new message early.
    Clear(false);
    SetAlpha(1);
    // Created paused and started by the delay below: with the default duration a notice stays 1
    // second and fades for 0.3.
    _fadeTweener = Tween::Value(1.0f, 0.0f, 0.3f, Bound(this, [this](float a) { SetAlpha(a); }))
                       .SetUnscaledTime(true)
                       .OnComplete(Bound(this, [this] {
                           _uiGroup->SetActive(false);
                           Clear(false);
                       }))
                       .Pause();
    // Real time: pausing the game does not hold a notice on screen.
    _delayTweener = Tween::DelayedCall(_durationTime, Bound(this, [this] {
                                           if (_fadeTweener) _fadeTweener.Play();
                                       }),
                                       true);
}

void TossMessage::Clear(bool forceClear) {
    if (_delayTweener) _delayTweener.Kill();
    if (_fadeTweener) _fadeTweener.Kill();
    _delayTweener = {};
    _fadeTweener = {};
    if (forceClear && _uiGroup) _uiGroup->SetActive(false);
}

bool TossMessage::IsShown() const { return _uiGroup && _uiGroup->ActiveInHierarchy(); }
const std::string& TossMessage::ShownText() const {
    // Static because a reference is returned, which must outlive the call.
    static const std::string empty;
    return _messageText ? _messageText->GetText() : empty;
}

} // namespace Orvane
