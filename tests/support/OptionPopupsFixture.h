#pragma once
// The option popups in a plain in-game scene with the interface, the dialogs, the sound manager on
// the file backend and the local notification service, driven by tapping their real buttons.
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/ui/UISystem.h"
#include "support/GameStartupFixture.h"

namespace Orvane::Testing {

class OptionPopupsTest : public PlainInGameTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Taps the middle of `button` through the event system and lets two frames pass.
    void Tap(GameObject* button);
    // What the event system would hit at the middle of `target`.
    GameObject* HitAt(GameObject* target);

    std::unique_ptr<UISystem> ui;
    std::unique_ptr<AudioSystem> audio;
    std::string wav;
};

} // namespace Orvane::Testing
