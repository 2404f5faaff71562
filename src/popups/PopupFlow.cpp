/*
 * Carries out the game's requests by passing them to the popups of the current scene. Opening a
 * popup that isn't there logs an error and does nothing more, except that the skin box still runs
 * its continuation. The store's query and close, and the queueing of skins, take a missing popup
 * quietly.
 */
#include "popups/PopupFlow.h"

#include "platform/engine/Log.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/SkinBoxPopUp.h"
#include "popups/SkinStoreUI.h"
#include "popups/TutorialPopUp.h"
#include "popups/options/OptionPopups.h"

namespace Orvane {

namespace {
template <class T>
T* Built(const char* name) {
    // Looked up afresh at each call, so no pointer to a popup is kept between scenes.
    T* p = T::Instance();
    if (!p) Log::Error(std::string("The game flow opens the ") + name + ", which this scene did not build");
    return p;
}
} // namespace

void PopupFlow::OpenSkinBox(std::function<void()> done) {
    // Without a skin box nothing waits in one: the flow goes on.
    if (SkinGetPopUp* p = Built<SkinGetPopUp>("skin box")) p->OpenSkinBox(std::move(done));
    else if (done) done();
}

void PopupFlow::OpenNextDayPopUp() {
    if (NextDayPopUp* p = Built<NextDayPopUp>("next-day popup")) p->OpenPopUp();
}

void PopupFlow::OpenGameOverPopUp(int dayCount) {
    if (GameOverPopUp* p = Built<GameOverPopUp>("game-over popup")) p->OpenPopUp(dayCount);
}

void PopupFlow::OpenGameClearPopUp() {
    if (GameClearPopUp* p = Built<GameClearPopUp>("game-clear popup")) p->OpenPopUp();
}

void PopupFlow::OpenTutorialPopUp() { TutorialPopUp::Open(); }

void PopupFlow::OpenSettingPopUp() { OptionPopups::OpenSettings(); }

void PopupFlow::OpenSkinStore() {
    if (SkinStoreUI* s = Built<SkinStoreUI>("skin store")) s->OnClickOpenStroe();
}

// Asks Instance directly rather than Built: here a missing store simply means "not open" and isn't
// worth an error.
bool PopupFlow::IsSkinStoreOpen() {
    SkinStoreUI* s = SkinStoreUI::Instance();
    return s && s->IsOpen();
}

void PopupFlow::CloseSkinStore() {
    if (SkinStoreUI* s = SkinStoreUI::Instance(); s && s->IsOpen()) s->OnClickClosePopup();
}

// Without a skin box the call does nothing.
void PopupFlow::QueueSkin(int32_t skinIndex) {
    if (SkinGetPopUp* p = SkinGetPopUp::Instance()) p->GetSkin(skinIndex);
}

} // namespace Orvane
