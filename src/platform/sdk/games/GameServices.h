#pragma once
// Our game-services stand-in: sign-in, leaderboards and achievements kept on this machine. A sign-in
// completes on a later frame (for this run); scores go to
// <state dir>/games/leaderboards.json (the best per leaderboard). Showing the boards logs them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/engine/Event.h"

namespace Orvane::GameServices {

enum class SignInStatus { NotSignedIn, SigningIn, SignedIn };

// Whether the service exists on this device; the stand-in can be turned off to try the game without it.
bool IsAvailable();
void SetAvailable(bool available);

SignInStatus Status();
bool IsSignedIn();
// Starts a sign-in; the status changes on a later frame.
void SignIn();
void SignOut();
// Called on the main thread whenever the status changes.
Event<SignInStatus>& StatusChanged();

enum class Scope { AllTime, Week, Today };
void ShowLeaderboards(Scope scope);
void ShowAchievements();
// Reports a score; done(ok) on a later frame. Only a better score replaces the kept one.
void ReportScore(const std::string& leaderboardId, int64_t value, std::function<void(bool)> done = {});
// The kept best scores.
std::map<std::string, int64_t> BestScores();

// Back to a fresh state: signed out, available, nothing kept in memory (tests).
void Reset();

} // namespace Orvane::GameServices
