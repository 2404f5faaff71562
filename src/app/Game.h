#pragma once
// The game of one run: its context and the services in it (the game flow through the popups, the
// language table, analytics, the dialogs and questions the popups show), and what the game gives the program loop (AppHooks). Built once per run
// by RunApp and once per test; nothing of it outlives the run.
#include "app/App.h"
#include "app/BrowserLinks.h"
#include "app/SceneSupport.h"
#include "audio/GameAudio.h"
#include "core/GameContext.h"
#include "gameplay/FieldStart.h"
#include "localization/LanguageService.h"
#include "popups/PopupFlow.h"
#include "popups/PopupPrompts.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "save/GameSaves.h"
#include "services/AnalyticsEventLog.h"
#include "ui/DeviceScreen.h"

namespace Orvane {

class Game {
public:
    Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    GameContext& Context() { return _context; }
    AppHooks& Hooks() { return _hooks; }

private:
    GameContext _context;  // first in, last out: the services below go before it
    PopupFlow _flow;
    LanguageService _language;
    AnalyticsEventLog _events;
    PopupPrompts _prompts;
    FieldStart _field;
    SceneSupport _scenes;
    BrowserLinks _links;
    AppHooks _hooks;
    GameSaves _saves;
    SaveFailureNotice _saveNotice;
    GameAudio _sound;
    DeviceScreen _screen;
};

} // namespace Orvane
