// The page's read-out of the game for drivers outside it (the browser test): what an advising bot
// (?autoplay=advise) would do, where the run button and other shown controls are, and the summary of
// games and counters.
#include "app/WebPageHooks.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>
#include <string>

#include "gameplay/GameRecorder.h"
#include "core/GameManager.h"
#include "core/SceneBase.h"
#include "core/SceneControllManager.h"
#include "gameplay/PlayerBot.h"
#include "scenes/StartupScenes.h"
#include "platform/device/WebPage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/input/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/time/Time.h"

namespace Orvane::WebPageHooks {

void AfterFrame(double frameMs) {
    static bool logoDrawn = false, logoDone = false, inGame = false, ready = false;
    if (!logoDone)
        if (GameObject* go = GameObject::Find("LogoScene"))
            if (auto* logo = go->GetComponent<LogoScene>()) {
                // The game's logo is on the canvas now, where the page's was.
                if (!logoDrawn && (logoDrawn = logo->LogoOnScreen())) WebPage::HidePageLogo();
                if ((logoDone = logo->LogoSequenceDone())) WebPage::MarkTime("logoDone");
            }
    if (!inGame) {
        Scene* s = SceneManager::GetActiveScene();
        // The frame that switched to the in-game scene built it at its end.
        if ((inGame = s && s->Name() == "InGame")) {
            WebPage::HidePageLogo();
            WebPage::MarkTime("inGame");
            EM_ASM({ Module.etTimes.inGameFrameMs = $0; }, frameMs);
        }
    }
    if (!ready)
        if (PlayerBot* bot = PlayerBot::Instance())
            if ((ready = bot->ReadyShown())) WebPage::MarkTime("ready");
}

} // namespace Orvane::WebPageHooks

// One JSON object: {"screen":[w,h], "popups":n, "frame":n, "bot":{"hold":bool,"run":[x,y] or null,"ready":bool} or null,
// "summary":{...}}; popups counts the popups open over the current scene; positions in screen pixels with the origin at the top left, as the page's are.
extern "C" EMSCRIPTEN_KEEPALIVE const char* et_page_state() {
    using namespace Orvane;
    static std::string text;
    nlohmann::json j;
    j["screen"] = {Screen::Width(), Screen::Height()};
    j["bot"] = nullptr;
    SceneControllManager* sc = GameManager::SceneCtr();
    SceneBase* scene = sc ? sc->GetScene<SceneBase>() : nullptr;
    j["popups"] = scene ? scene->PopUpCount() : 0;
    j["frame"] = Time::FrameCount();
    if (PlayerBot* bot = PlayerBot::Instance()) {
        Vector2 p;
        nlohmann::json run = nullptr;
        if (bot->RunPoint(p)) run = {p.x, Screen::Height() - p.y};
        j["bot"] = {{"hold", bot->Holding()}, {"run", run}, {"ready", bot->ReadyShown()}};
    }
    j["summary"] = nlohmann::json::parse(GameRecorder::SummaryLine(), nullptr, false);
    text = j.dump();
    return text.c_str();
}

// Where the shown UI object `name` is, so a driver can tap it as a player would: "[x,y]" in screen
// pixels with the origin at the top left, or "null" while no object of that name is shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* et_ui_point(const char* name) {
    using namespace Orvane;
    static std::string text;
    text = "null";
    if (GameObject* go = GameObject::Find(name))
        if (auto* rt = go->GetComponent<RectTransform>()) {
            Rect r = rt->WorldRect();
            text = nlohmann::json({r.x + r.width * 0.5f, Screen::Height() - (r.y + r.height * 0.5f)}).dump();
        }
    return text.c_str();
}
