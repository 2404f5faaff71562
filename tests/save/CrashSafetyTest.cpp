#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "SaveTestSupport.h"
#include "save/LocalGameData.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane::Testing {
namespace {

// What the saving child tells the parent: the last value whose save call has returned.
struct Shared {
    std::atomic<int32_t> published;
};

int KillCount() {
    if (const char* v = std::getenv("EMBERTIDE_CRASH_KILLS"); v && std::atoi(v) > 0) return std::atoi(v);
    return 500;
}

// A child saves the game record in a tight loop with a rising counter and is killed with SIGKILL
// at a random point of a save. Each time, the file must load and hold the last value saved or
// the one being saved, never a fresh record.
TEST_F(SaveTest, SaveSurvivesBeingKilledAtAnyMoment) {
    auto* shared = static_cast<Shared*>(
        mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(shared, MAP_FAILED);
    new (shared) Shared{};

    M().PlayGameData()->GetUserInfoData().UserAge = 0;
    ASSERT_TRUE(M().SaveGameData());
    std::mt19937 rng(12345);
    int32_t last = 0;
    const int kills = KillCount();
    int inFlightSeen = 0;
    int midWrite = 0; // kills that left a half-written temporary file
    for (int k = 0; k < kills; ++k) {
        shared->published.store(last);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            LocalGameData* g = OffLineDataManager::Instance()->PlayGameData();
            for (int32_t v = last + 1;; ++v) {
                g->GetUserInfoData().UserAge = v;
                g->IsTutorialComplete(v % 2 == 0);
                OffLineDataManager::Instance()->SaveGameData();
                shared->published.store(v);
            }
        }
        // Let the child finish one save (so the counter rises), then strike somewhere in a later one.
        const int32_t target = last + 1;
        bool childAlive = true;
        for (unsigned n = 0; shared->published.load() < target; ++n) {
            if (n % 1024 == 0 && waitpid(pid, nullptr, WNOHANG) == pid) {
                childAlive = false;
                break;
            }
            sched_yield();
        }
        ASSERT_TRUE(childAlive) << "the saving child died on its own";
        volatile unsigned sink = 0;
        for (unsigned spin = rng() % 400000; spin > 0; --spin)
            sink = spin;
        (void)sink;
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status));

        const int32_t published = shared->published.load();
        for (auto& e : std::filesystem::directory_iterator(StoragePaths::PersistentDataDir() + "/Data"))
            midWrite += e.path().filename().string().rfind(".GameData.data.tmp.", 0) == 0 ? 1 : 0;
        auto loaded = OffLineDataUtility::LoadData<LocalGameData>(OffLineDataManager::_localGameDataPath);
        ASSERT_TRUE(loaded) << "kill " << k << ": the file did not load";
        const int32_t value = loaded->GetUserInfoData().UserAge;
        ASSERT_TRUE(value == published || value == published + 1)
            << "kill " << k << ": file holds " << value << ", last finished save " << published;
        EXPECT_EQ(loaded->IsTutorialComplete(), value % 2 == 0) << "one record, not a mix";
        inFlightSeen += value == published + 1 ? 1 : 0;
        last = value;
    }
    munmap(shared, sizeof(Shared));
    // Each kill waits for one finished save; how many more land before the kill is up to the
    // machine's load, so only the rise itself is checked.
    EXPECT_GE(last, kills) << "the counter rose across the kills";
    // Interrupted saves leave temporary files; loading (the next start) sweeps them up.
    GameContext::Current().Saves().ReopenRecords();
    EXPECT_FALSE(M().LoadGameData());
    for (auto& e : std::filesystem::directory_iterator(StoragePaths::PersistentDataDir() + "/Data"))
        EXPECT_NE(e.path().filename().string().rfind(".GameData.data.tmp.", 0), 0u) << e.path();
    RecordProperty("kills", kills);
    RecordProperty("killed_mid_write", midWrite);
    RecordProperty("in_flight_save_landed", inFlightSeen);
}

} // namespace
} // namespace Orvane::Testing
