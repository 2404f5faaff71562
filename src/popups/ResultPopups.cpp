#include "popups/ResultPopups.h"

#include "gameplay/GameFlowHooks.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/SkinBoxPopUp.h"
#include "popups/SkinStoreUI.h"
#include "popups/TutorialPopUp.h"
#include "services/AnalyticsManager.h"

namespace Orvane::ResultPopups {

void Build(Transform* parent) {
    GameOverPopUp::Create(parent);
    NextDayPopUp::Create(parent);
    GameClearPopUp::Create(parent);
    TutorialPopUp::Create(parent);
    SkinStoreUI::Create(parent);
    SkinGetPopUp::Create(parent);
    GameFlowHooks& flow = GameFlowHooks::Current();
    flow.OpenSkinBox = [](std::function<void()> done) {
        if (SkinGetPopUp* p = SkinGetPopUp::Instance()) p->OpenSkinBox(std::move(done));
        else if (done) done();
    };
    flow.OpenGameOverPopUp = [](int day) {
        if (GameOverPopUp* p = GameOverPopUp::Instance()) p->OpenPopUp(day);
    };
    flow.OpenNextDayPopUp = [] {
        if (NextDayPopUp* p = NextDayPopUp::Instance()) p->OpenPopUp();
    };
    flow.OpenGameClearPopUp = [] {
        if (GameClearPopUp* p = GameClearPopUp::Instance()) p->OpenPopUp();
    };
    flow.OpenTutorialPopUp = [] { TutorialPopUp::Open(); };
    flow.OpenSkinStore = [] {
        if (SkinStoreUI* s = SkinStoreUI::Instance()) s->OnClickOpenStroe();
    };
    flow.IsSkinStoreOpen = [] {
        SkinStoreUI* s = SkinStoreUI::Instance();
        return s && s->IsOpen();
    };
    flow.CloseSkinStore = [] {
        if (SkinStoreUI* s = SkinStoreUI::Instance(); s && s->IsOpen()) s->OnClickClosePopup();
    };
    // The main screen logs its button events through the flow (the skin-shop button among them).
    flow.LogEvent = [](const std::string& name) { AnalyticsManager::Instance()->LogEvent(name); };
}

} // namespace Orvane::ResultPopups
