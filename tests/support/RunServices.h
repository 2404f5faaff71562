#pragma once
// The saves, sound and screen of a run, for a test that builds its own context with other services.
#include "audio/GameAudio.h"
#include "core/GameContext.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "save/GameSaves.h"
#include "ui/DeviceScreen.h"

namespace Orvane::Testing {

struct RunServices {
    explicit RunServices(GameContext& context) {
        context.Saves(saves);
        context.SaveNotice(notice);
        context.Sound(sound);
        context.Screen(screen);
    }
    GameSaves saves;
    SaveFailureNotice notice;
    GameAudio sound;
    DeviceScreen screen;
};

} // namespace Orvane::Testing
