#pragma once
// The platform's leaderboards and achievements. Every call does nothing when game services are
// unavailable. One instance, created on first use; survives scene changes.
#include <cstdint>

#include "core/CommonBehaviour.h"
#include "platform/engine/Event.h"

namespace Orvane {

class GameServiceManager : public DontDestroyOnLoadObject<GameServiceManager> {
public:
    enum class GameServiceType : int32_t { None = 0, Achievements = 1, LeaderBoard = 2 };
    static constexpr const char* GLOBAL_LEADERBOARD_ID_SCORE = "GameServiceInfo_Leaderboard_Score";

    static GameServiceManager* Instance();
    static GameServiceManager* Existing() { return DontDestroyOnLoadObject<GameServiceManager>::Instance(); }

    // Not signed in: starts the sign-in and stops there.
    void OpenGameServiceUI(GameServiceType type);
    void UpdateLeaderBoard(long value);
    // Whether it is listening to sign-in changes now (tests).
    bool Listening() const { return _listener != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t _listener = 0;
};

} // namespace Orvane
