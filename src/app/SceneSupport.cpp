/*
 * Forwards the scene controllers' requests to the message box, loading block and sound helpers.
 */
#include "app/SceneSupport.h"

#include "audio/SoundManager.h"
#include "popups/dialogs/MessageBox.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "ui/LoadingBlock.h"

namespace Orvane {

void SceneSupport::AskQuit(const std::string& text, std::function<void()> onConfirm) {
    MessageBoxUtility::MessageBoxConfirmCancel(text, std::move(onConfirm));
}

bool SceneSupport::LoadingBlockShown() { return LoadingBlockUtility::IsLoading(); }

void SceneSupport::SceneGone() {
    MessageBoxUtility::MessageBoxClear();
    SaveFailureNotice::Current().BoxesCleared();
    if (TossMessage* t = TossMessage::Instance()) t->Clear(true);
    SoundManager* s = SoundManager::Instance();
    // Without a loop channel there is nothing to clear. Clearing also resets volume and mute, so
    // the next loop starts from the defaults.
    if (AudioSource* loop = s ? s->EffectSoundLoop() : nullptr) s->ClearAudioSource(loop);
}

} // namespace Orvane
