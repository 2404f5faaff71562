#pragma once
// The real program path in a test: fresh player records in the temporary folder, every service reset,
// the interface and input layers, the start-up wiring, and the logo scene loaded. Tests then step frames.
#include <functional>
#include <memory>

#include "app/Game.h"

#include "app/AppOptions.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class GameStartupTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Wires the start-up for `options` and loads "Logo"; `buildField` fills the in-game scene.
    void Boot(const AppOptions& options, std::function<void(Scene&)> buildField);
    // As if an earlier start had answered the notification notice (agreed, notifications on or off), so
    // the first-start flow goes straight on to the ready screen. Call before Boot.
    static void NoticeAnsweredEarlier(bool notificationsOn = false);
    // Steps frames until `pred` holds or `seconds` pass; true if it held.
    bool RunUntil(const std::function<bool()>& pred, double seconds);

    std::unique_ptr<Game> game;  // a fresh context for every test
    std::unique_ptr<UISystem> ui;
    InputSystem input;
};

// Lighter: the core and one general in-game scene with a bare scene controller, for testing
// dialogs and popups on their own.
class PlainInGameTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Game> game;
};

} // namespace Orvane::Testing
