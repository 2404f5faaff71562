#pragma once
// A scripted player behind --autoplay. It presses the HUD's real buttons through the event system.
//   careful:  holds the run button only while it is safe by what a player sees and hears: the chant
//             (it ends when the head has turned round) and the head (the angry face, the turn back),
//             letting go a human reaction time early and pressing again a reaction time late;
//   reckless: holds the run button all the time;
//   idle:     never presses it;
//   advise:   presses nothing and only says what careful would do (Holding(), RunPoint()), so that a
//             driver outside the game (the browser test) can touch the screen itself.
// Every mode plays the first day's tutorial as it asks: holds the screen while the hold hint shows,
// lets go a reaction time after the let-go hint, then watches the owl's turn.
// On a field without result popups (FieldOnlyFlow) its choice after a loss is home, or continue with
// "careful,continue".
#include <string>

#include "core/GameContext.h"
#include "core/CommonBehaviour.h"

namespace Orvane {

class PlayerBot : public CommonBehaviour {
public:
    enum class Mode { Careful, Reckless, Idle, Advise };

    // Creates the bot in the active scene; `mode` as given to --autoplay (empty means careful).
    static PlayerBot* Attach(const std::string& mode);
    static PlayerBot* Instance() { return InstanceSlot().Get(); }

    Mode GetMode() const { return _mode; }
    void SetMode(Mode m) { _mode = m; }
    bool Holding() const { return _holding; }
    // Where the run button (or the lesson's touch area over it) is, in screen pixels; false when hidden.
    bool RunPoint(Vector2& p) const;
    // The ready screen is up with nothing over it (the bot would press start now).
    bool ReadyShown() const { return _readyShown; }
    bool ContinueAfterLoss() const { return _continue; }
    // Presses the first pointer down or up on the run button (through the event system).
    void PressRun(bool down);
    void ClickStart();
    int Presses() const { return _presses; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool SafeToRun();
    void PlayTutorial();
    Mode _mode = Mode::Careful;
    bool _continue = false;
    bool _holding = false;
    int _presses = 0;
    bool _readyShown = false;
    float _readyWait = 0;
    float _reaction = 0.3f;     // seconds before the chant ends that the bot lets go
    float _startDelay = 0.25f;  // seconds after the head turns back before it runs again
    float _safeSince = -1;
    float _prevAngle = 0;
    int _lastPattern = -1;
    float _hintSeen = 0;  // seconds the current tutorial hint has been on screen
    int _hintShown = -1;
    // The live copy, kept by the run's game context.
    static Ref<PlayerBot>& InstanceSlot() { return GameContext::Current().Own<Ref<PlayerBot>>(); }
};

} // namespace Orvane
