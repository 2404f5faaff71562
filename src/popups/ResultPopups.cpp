#include "popups/ResultPopups.h"

#include "gameplay/GameFlowHooks.h"
#include "popups/GameClearPopUp.h"
#include "popups/GameOverPopUp.h"
#include "popups/NextDayPopUp.h"
#include "popups/SkinStoreUI.h"
#include "services/AnalyticsManager.h"

namespace Orvane::ResultPopups {

void Build(Transform* parent) {
    GameOverPopUp::Create(parent);
    NextDayPopUp::Create(parent);
    GameClearPopUp::Create(parent);
    SkinStoreUI::Create(parent);
    GameFlowHooks& flow = GameFlowHooks::Current();
    flow.OpenGameOverPopUp = [](int day) {
        if (GameOverPopUp* p = GameOverPopUp::Instance()) p->OpenPopUp(day);
    };
    flow.OpenNextDayPopUp = [] {
        if (NextDayPopUp* p = NextDayPopUp::Instance()) p->OpenPopUp();
    };
    flow.OpenGameClearPopUp = [] {
        if (GameClearPopUp* p = GameClearPopUp::Instance()) p->OpenPopUp();
    };
    flow.OpenSkinStore = [] {
        if (SkinStoreUI* s = SkinStoreUI::Instance()) s->OnClickOpenStroe();
    };
    // The main screen logs its button events through the flow (the skin-shop button among them).
    if (!flow.LogEvent) flow.LogEvent = [](const std::string& name) { AnalyticsManager::Instance()->LogEvent(name); };
}

} // namespace Orvane::ResultPopups
