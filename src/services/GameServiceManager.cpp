/*
 * Opens the platform's leaderboard and achievement screens and reports scores. OnEnable and
 * OnDisable add and remove one sign-in listener, whose id _listener holds, with 0 standing for
 * none.
 */
#include "services/GameServiceManager.h"

#include "platform/sdk/games/GameServices.h"

namespace Orvane {

GameServiceManager* GameServiceManager::Instance() {
    if (GameServiceManager* m = Existing()) return m;
    return GameObject::Create("GameServiceManager")->AddComponent<GameServiceManager>();
}

void GameServiceManager::OnEnable() {
    // The game has no use for the sign-in state yet; listening keeps the service's session alive.
    if (GameServices::IsAvailable() && !_listener)
        _listener = GameServices::StatusChanged().Add([](GameServices::SignInStatus) {});
}

void GameServiceManager::OnDisable() {
    if (_listener) GameServices::StatusChanged().Remove(_listener);
    // Zeroed so that the next OnEnable registers again.
    _listener = 0;
}

void GameServiceManager::OpenGameServiceUI(GameServiceType type) {
    if (!GameServices::IsAvailable()) return;
    if (!GameServices::IsSignedIn()) {
        GameServices::SignIn();
        return;
    }
    // None matches neither branch, so it opens nothing.
    if (type == GameServiceType::LeaderBoard)
        GameServices::ShowLeaderboards(GameServices::Scope::AllTime);
    else if (type == GameServiceType::Achievements)
        GameServices::ShowAchievements();
}

void GameServiceManager::UpdateLeaderBoard(long value) {
    // A score reported while signed out is dropped, not kept for a later sign-in.
    if (!GameServices::IsAvailable() || !GameServices::IsSignedIn()) return;
    GameServices::ReportScore(GLOBAL_LEADERBOARD_ID_SCORE, static_cast<int64_t>(value));
}

} // namespace Orvane
