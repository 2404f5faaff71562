/*
 * Keeps a sign-in status and the best score per leaderboard in file-wide variables. SignIn and
 * ReportScore each start a coroutine on a host object of its own; it resumes a frame later, checks
 * the state as it is by then, acts and destroys the host. Scores are read from the file at first
 * need and written back when a report beats the kept one.
 */
#include "platform/sdk/games/GameServices.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/sdk/games/LeaderboardFile.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/StoragePaths.h"

namespace Orvane::GameServices {

namespace {
bool g_available = true;
SignInStatus g_status = SignInStatus::NotSignedIn;
bool g_loaded = false;
std::map<std::string, int64_t> g_best;

struct Host : Component {};

std::string Dir() {
    return StoragePaths::StateDir() + "/games";
}

// A static inside the function is built at first use, so subscribers do not depend on the order in
// which globals are initialized.
Event<SignInStatus>& Changed() {
    static Event<SignInStatus> e;
    return e;
}

// Setting the same status again raises no event. The new one is stored first, so handlers that ask
// Status() already see it.
void SetStatus(SignInStatus s) {
    if (g_status == s) return;
    g_status = s;
    Changed().Invoke(s);
}

// The kept best scores, read once.
void Load() {
    if (g_loaded) return;
    // Set before the read, so a missing or unreadable file is not tried again until Reset.
    g_loaded = true;
    std::string why;
    bool tooLarge = false;
    auto bytes = FileUtil::ReadFile(Dir() + "/leaderboards.json", &why, JsonReader::Caps::ServiceFile.maxBytes,
                                    &tooLarge);
    // A missing file is normal and passes silently; one over the size cap goes on to the warning
    // below.
    if (!bytes && !tooLarge) return;
    std::optional<std::map<std::string, int64_t>> best;
    if (bytes) best = LeaderboardFile::Parse(bytes->data(), bytes->size(), &why);
    if (!best) {
        Log::Warning("Game services: leaderboards.json is unreadable (" + why + "); starting empty");
        return;
    }
    g_best = std::move(*best);
}

void SaveBest() {
    std::string error;
    if (!FileUtil::EnsureDirectory(Dir(), &error) ||
        !FileUtil::WriteFileAtomic(Dir() + "/leaderboards.json", LeaderboardFile::Serialize(g_best), &error))
        Log::Warning("Game services: scores not kept: " + error);
}

Host* NewHost() {
    GameObject* go = GameObject::Create("GameServices");
    DontDestroyOnLoad(go);
    return go->AddComponent<Host>();
}

Task SignInTask(GameObject* host) {
    co_await NextFrame{};
    // Signed out (or gone) meanwhile: this sign-in no longer stands.
    if (g_status == SignInStatus::SigningIn) {
        // Availability is read again after the wait: if it was turned off meanwhile, the sign-in
        // ends as NotSignedIn.
        SetStatus(g_available ? SignInStatus::SignedIn : SignInStatus::NotSignedIn);
        if (g_available) Log::Info("Game services: signed in as the local player");
    }
    Destroy(host);
}

Task ReportTask(std::string id, int64_t value, std::function<void(bool)> done, GameObject* host) {
    co_await NextFrame{};
    // Checked after the wait, so the status at that moment decides, not the one when the score was
    // reported.
    bool ok = g_available && g_status == SignInStatus::SignedIn;
    if (ok) {
        Load();
        auto it = g_best.find(id);
        // With 500 kept, a report of 500 or 300 leaves the file alone and 650 replaces it; the
        // caller gets true in each case. The first score for an id is kept whatever its value.
        if (it == g_best.end() || value > it->second) {
            g_best[id] = value;
            SaveBest();
        }
        Log::Info("Game services: score " + std::to_string(value) + " reported to " + id);
    }
    if (done) done(ok);
    Destroy(host);
}
} // namespace

bool IsAvailable() {
    return g_available;
}
void SetAvailable(bool available) {
    g_available = available;
}
SignInStatus Status() {
    return g_status;
}
bool IsSignedIn() {
    return g_status == SignInStatus::SignedIn;
}
Event<SignInStatus>& StatusChanged() {
    return Changed();
}

void SignIn() {
    // A call during a running sign-in is ignored, so a second task is not started for it.
    if (!g_available || g_status != SignInStatus::NotSignedIn) return;
    SetStatus(SignInStatus::SigningIn);
    Host* h = NewHost();
    h->StartTask(SignInTask(h->GetGameObject()));
}

void SignOut() {
    // During a running sign-in this also makes the waiting task leave the status alone.
    SetStatus(SignInStatus::NotSignedIn);
}

void ShowLeaderboards(Scope scope) {
    if (!IsSignedIn()) return;
    Load();
    const char* names[] = {"all time", "this week", "today"};
    // The names follow the order of Scope, whose value is the index. The scope changes just this
    // label; the scores listed are the same.
    std::string line = std::string("Game services: leaderboards (") + names[static_cast<int>(scope)] + ")";
    for (auto& [id, v] : g_best)
        line += " " + id + "=" + std::to_string(v);
    Log::Info(line);
}

void ShowAchievements() {
    if (IsSignedIn()) Log::Info("Game services: achievements (none unlocked on this machine)");
}

void ReportScore(const std::string& leaderboardId, int64_t value, std::function<void(bool)> done) {
    Host* h = NewHost();
    h->StartTask(ReportTask(leaderboardId, value, std::move(done), h->GetGameObject()));
}

// Works while signed out too, and returns a copy.
std::map<std::string, int64_t> BestScores() {
    Load();
    return g_best;
}

// The file stays, so the next Load reads its scores again. Subscribers are dropped without being
// told of the new status.
void Reset() {
    g_available = true;
    g_status = SignInStatus::NotSignedIn;
    g_loaded = false;
    g_best.clear();
    Changed().Clear();
}

} // namespace Orvane::GameServices
