#pragma once
// The full-screen input blocker, held while callers wait for conditions and released when every
// wait is over or a time-out expires; and the short notice (toast).
#include <functional>
#include <string>
#include <vector>

#include "core/CommonBehaviour.h"
#include "platform/tween/Tween.h"

namespace Orvane {

class Text;
class Image;

class LoadingBlockUI : public DontDestroyOnLoadObject<LoadingBlockUI> {
public:
    static LoadingBlockUI* Create();

    bool IsLock() const { return _isLock; }
    int RefCount() const { return refCount; }
    std::function<void()> OnLock;
    std::function<void()> OnUnlock;

    void Lock(GameObject* callObj, std::vector<std::function<bool()>> conditions);
    void Lock(GameObject* callObj, float timeOut, std::vector<std::function<bool()>> conditions);
    // A step-wise condition: the wait is over when the task finishes.
    void Lock(GameObject* callObj, float timeOut, std::function<Task()> condition);
    void Unlock();
    void IncrementReferenceCount() { ++refCount; }
    void DecrementReferenceCount();

    bool _useLoadingText = true;
    // The label's word without the dots (the current language's, read when the block shows).
    const std::string& LoadingWord() const { return _loadingWord; }

protected:
    bool OnCreate() override;

private:
    void BeginLock(float timeOut);
    Task TimeOut(float seconds);
    Task WaitConditions(Ref<GameObject> callObj, std::vector<std::function<bool()>> conditions);
    Task WaitTask(Ref<GameObject> callObj, std::function<Task()> condition);
    void WaitFinished();
    void PrepareLabel();

    bool _isLock = false;
    Ref<GameObject> objLock;
    int refCount = 0;
    TaskSlot corTimeOut;
    std::vector<TaskHandle> _waits;
    Ref<Text> _loadingTxt;
    std::string _loadingDotText;
    std::string _loadingWord;
    Tweener _txtTweener;
};

namespace LoadingBlockUtility {
constexpr float loadingTimeout = 30.0f;
void Loading(GameObject* callObj, std::vector<std::function<bool()>> conditions);
void Loading(GameObject* callObj, float timeOut, std::vector<std::function<bool()>> conditions);
void Loading(GameObject* callObj, std::function<Task()> condition);
void Loading(GameObject* callObj, float timeOut, std::function<Task()> condition);
void CloseLoading();
bool IsLoading();
} // namespace LoadingBlockUtility

class TossMessage : public DontDestroyOnLoadObject<TossMessage> {
public:
    static TossMessage* Create();
    void SetTossMessage(const std::string& msg);
    void Clear(bool forceClear);
    bool IsShown() const;
    const std::string& ShownText() const;
    float _durationTime = 1.0f;

protected:
    bool OnCreate() override;

private:
    void SetAlpha(float a);
    Ref<Image> _bg;
    Ref<GameObject> _uiGroup;
    Ref<Text> _messageText;
    Tweener _delayTweener;
    Tweener _fadeTweener;
};

} // namespace Orvane
