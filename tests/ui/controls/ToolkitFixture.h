/*
 * Builds the surroundings of the control tests, takes them down again and offers helpers that turn
 * gestures into pointer events. SetUp fixes the screen size before the base scene starts, then
 * adds input, interface, audio, texts and message box, and last the canvas on which tests hang
 * their nodes. The gesture helpers step a frame after each pointer event, so that the interface
 * handles one before the next arrives.
 */
#pragma once
// A plain in-game scene with the interface, touches, the sound channels and the message box: enough
// to press the toolkit's controls the way a player does.
#include <memory>

#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Reachability.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "save/OptionDataManager.h"
#include "support/GameStartupFixture.h"
#include "popups/dialogs/MessageBox.h"
#include "support/TestLanguage.h"
#include "ui/TextLookup.h"

namespace Orvane::Testing {

class ToolkitTest : public PlainInGameTest {
protected:
    void SetUp() override {
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        PlainInGameTest::SetUp();
        Reachability::SetOverride(Reachability::ViaLocalAreaNetwork);
        _input = std::make_unique<InputSystem>();
        // Window events are not polled, so the pointer events come from the tests alone.
        _input->PollWindowEvents(false);
        E().AddSubsystem(_input.get());
        _ui = std::make_unique<UISystem>();
        _events = UISystem::EnsureEventSystem();
        // Exists before the sound manager is initialised; the null backend needs no sound device.
        _audio = AudioSystem::Create(AudioBackendKind::Null);
        SoundManager::Instance()->Initialize();
        SoundManager::Instance()->LoadDefaultSound();
        // A key K becomes "text of K", so a test can see which text was asked for.
        texts.rule = [](const std::string& k) { return "text of " + k; };
        game->Context().Language(texts);
        _box = MessageBox::Create();
        _canvas = UIBuilder::Canvas("Toolkit");
        StepFrames(1);
    }
    void TearDown() override {
        // The engine was given a plain pointer, so the input system is taken out before _input
        // frees it.
        E().RemoveSubsystem(_input.get());
        _ui.reset();
        _input.reset();
        _audio.reset();
        EngineTest::TearDown();
        Screen::Reset();
    }

    static Vector2 CenterOf(const Component* c) {
        return c->GetGameObject()->GetComponent<RectTransform>()->WorldRect().Center();
    }
    void Press(Vector2 p, int finger = 0) {
        Input::PointerDown(finger, p);
        StepFrames(1);
    }
    void Release(Vector2 p, int finger = 0) {
        Input::PointerUp(finger, p);
        StepFrames(1);
    }
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }
    // Press at `from`, move in `steps` frames to `to`, release there.
    void Drag(Vector2 from, Vector2 to, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            // For 300 pixels in 6 steps this moves 50 a frame and ends on the target. The cast
            // keeps i / steps from being an integer division.
            Input::PointerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            StepFrames(1);
        }
        Release(to);
    }
    bool ClickSoundPlaying() const {
        AudioSource* s = SoundManager::Instance()->EffectSound();
        // Whatever plays on the effect channel counts; without a channel the answer is false.
        return s && s->IsPlaying();
    }

    TestLanguage texts;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<UISystem> _ui;
    std::unique_ptr<AudioSystem> _audio;
    EventSystem* _events = nullptr;
    MessageBox* _box = nullptr;
    UINode _canvas;
};

} // namespace Orvane::Testing
