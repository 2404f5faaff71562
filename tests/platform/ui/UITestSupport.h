/*
 * Gives interface tests a 1080x1920 screen and turns synthetic pointer calls into gestures spread
 * over frames. SetUp starts the engine, then input, then the interface system and its event
 * system; TearDown releases them in reverse. The gesture helpers step a frame after each pointer
 * event, so a press, a move and a release are seen one at a time.
 */
#pragma once
// A headless engine with input and the interface system, plus synthetic touch helpers.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class UITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        _input = std::make_unique<InputSystem>();
        // Input comes from the synthetic pointer calls, not from a window.
        _input->PollWindowEvents(false);
        E().AddSubsystem(_input.get());
        _ui = std::make_unique<UISystem>();
        _events = UISystem::EnsureEventSystem();
    }
    void TearDown() override {
        // The engine was given a plain pointer, so input is taken out of it before the object is
        // destroyed.
        E().RemoveSubsystem(_input.get());
        _ui.reset();
        _input.reset();
        EngineTest::TearDown();
        Screen::Reset();
    }

    static Vector2 CenterOf(const RectTransform* rt) { return rt->WorldRect().Center(); }
    template <class C>
    static Vector2 CenterOf(const C* c) { return CenterOf(c->GetGameObject()->template GetComponent<RectTransform>()); }

    void Tap(Vector2 p, int finger = 0) {
        Input::PointerDown(finger, p);
        StepFrames(1);
        Input::PointerUp(finger, p);
        StepFrames(1);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps, int finger = 0, bool release = true) {
        Input::PointerDown(finger, from);
        StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on `to`. A drag of 300 pixels in 10 steps moves 30 per
            // frame; zero steps skip the loop and go straight to the release.
            Input::PointerMove(finger, from + (to - from) * (static_cast<float>(i) / steps));
            StepFrames(1);
        }
        if (release) {
            Input::PointerUp(finger, to);
            StepFrames(1);
        }
    }

    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<UISystem> _ui;
    EventSystem* _events = nullptr;
};

} // namespace Orvane::Testing
