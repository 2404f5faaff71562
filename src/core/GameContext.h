#pragma once
// The services one run of the game works with. The application builds one context per run (a test one
// per test) and hands it the implementations; whoever needs a service asks the current context for it.
// A service the context was not given is an error the moment it is asked for, and `Check` names every
// missing one before the game starts, so nothing quietly does nothing.
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameOptions.h"
#include "platform/engine/OneOfEach.h"

namespace Orvane {

class GameSaves;
class GameAudio;
class IGameFlow;
class IDialogs;
class IEventLog;
class IGameStart;
class ILanguage;
class IPolicyNotice;
class IScreen;
class ITrackingQuestion;
class ILinks;
class ISceneServices;
class ISkinRewards;
class SaveFailureNotice;

class MissingServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class GameContext {
public:
    // The new context is the current one until it is destroyed; one at a time.
    GameContext();
    ~GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    // The context of this run; throws MissingServiceError when none was built.
    static GameContext& Current();
    static bool Exists();

    // The game's options from the command line (defaults unless the application gave others).
    const GameOptions& Options() const { return _options; }
    void Options(const GameOptions& options) { _options = options; }

    // Where the game flow leaves the field for a popup or another screen.
    IGameFlow& Flow() const { return Need(_flow, "game flow"); }
    void Flow(IGameFlow& flow) { _flow = &flow; }
    // Texts by key, the chosen language's name and the device's language.
    ILanguage& Language() const { return Need(_language, "language"); }
    void Language(ILanguage& language) { _language = &language; }

    // The analytics event log.
    IEventLog& Events() const { return Need(_events, "event log"); }
    void Events(IEventLog& events) { _events = &events; }

    // The message box and its notices.
    IDialogs& Dialogs() const { return Need(_dialogs, "dialogs"); }
    void Dialogs(IDialogs& dialogs) { _dialogs = &dialogs; }
    // The notification-policy notice of the in-game start-up.
    IPolicyNotice& PolicyNotice() const { return Need(_policyNotice, "policy notice"); }
    void PolicyNotice(IPolicyNotice& notice) { _policyNotice = &notice; }
    // The tracking question.
    ITrackingQuestion& TrackingQuestion() const { return Need(_trackingQuestion, "tracking question"); }
    void TrackingQuestion(ITrackingQuestion& question) { _trackingQuestion = &question; }

    // The game on the in-game scene's field, as its start-up sees it.
    IGameStart& GameStart() const { return Need(_gameStart, "game start"); }
    void GameStart(IGameStart& start) { _gameStart = &start; }

    // --- The scenes, the skin box and links ---
    // The quit question, the loading block and the clean-up a scene controller asks for.
    ISceneServices& SceneServices() const { return Need(_sceneServices, "scene services"); }
    void SceneServices(ISceneServices& services) { _sceneServices = &services; }
    // The skin box that queues the skins missions win.
    ISkinRewards& SkinRewards() const { return Need(_skinRewards, "skin rewards"); }
    void SkinRewards(ISkinRewards& rewards) { _skinRewards = &rewards; }
    // Opens links outside the game.
    ILinks& Links() const { return Need(_links, "links"); }
    void Links(ILinks& links) { _links = &links; }

    // --- Saves, sound and the screen ---
    // The player's records and options.
    GameSaves& Saves() const { return Need(_saves, "saves"); }
    void Saves(GameSaves& saves) { _saves = &saves; }
    // Tells the player once when progress cannot be saved.
    SaveFailureNotice& SaveNotice() const { return Need(_saveNotice, "save failure notice"); }
    void SaveNotice(SaveFailureNotice& notice) { _saveNotice = &notice; }
    // Music and effects.
    GameAudio& Sound() const { return Need(_sound, "sound"); }
    void Sound(GameAudio& sound) { _sound = &sound; }
    // The screen's size, density and safe area.
    IScreen& Screen() const { return Need(_screen, "screen"); }
    void Screen(IScreen& screen) { _screen = &screen; }

    // The run's one T (the game's tables and fonts, the slot naming the live copy of a single
    // component), made on first use and destroyed with the context, last made first: whatever the
    // game keeps between frames lives here, so a new context starts clean.
    template <class T>
    T& Own() {
        return _owned.Get<T>();
    }

    // The names of the services not given yet.
    std::vector<std::string> Missing() const;
    // Throws MissingServiceError naming every service not given.
    void Check() const;

private:
    template <class T>
    static T& Need(T* service, const char* name) {
        if (!service) throw MissingServiceError(std::string("The game context has no ") + name + " service");
        return *service;
    }

    GameOptions _options;
    IGameFlow* _flow = nullptr;
    ILanguage* _language = nullptr;
    IEventLog* _events = nullptr;
    IDialogs* _dialogs = nullptr;
    IPolicyNotice* _policyNotice = nullptr;
    ITrackingQuestion* _trackingQuestion = nullptr;
    IGameStart* _gameStart = nullptr;

    // The scenes, the skin box and links.
    ISceneServices* _sceneServices = nullptr;
    ISkinRewards* _skinRewards = nullptr;
    ILinks* _links = nullptr;

    // Saves, sound and the screen.
    GameSaves* _saves = nullptr;
    SaveFailureNotice* _saveNotice = nullptr;
    GameAudio* _sound = nullptr;
    IScreen* _screen = nullptr;
    OneOfEach _owned;  // cleared first, while the context is still current
};

} // namespace Orvane
