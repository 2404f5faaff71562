// Times of the player-data files: one save of each record (JSON, encryption, atomic write with
// both fsyncs) and one load (read, decryption, parsing); and a frame that saves, as the game saves
// at a player's goal, where the write runs beside the frame. The files live in a temporary folder
// on the same disk as /tmp; the median of the repetitions is the figure to read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/FileWriteQueue.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoragePaths.h"
#include "save/OffLineDataManager.h"

using namespace Orvane;

namespace {

struct TempRoot {
    TempRoot() {
        char tmpl[] = "/tmp/embertide-bench-XXXXXX";
        path = mkdtemp(tmpl);
        StoragePaths::SetRootOverride(path);
    }
    ~TempRoot() {
        StoragePaths::SetRootOverride("");
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string path;
};

// A record as a seasoned player's: every counter in use, most skins taken.
void Fill(OffLineDataManager& m) {
    LocalSkinData& s = *m.SkinData();
    for (int i = 1; i <= 40; ++i)
        s.MissionCompleteList.push_back(i);
    for (int i = 1; i <= 32; ++i)
        s.GetSkinList.push_back(i);
    s.CurrentSkinIndex(17);
    LocalGameData& g = *m.PlayGameData();
    g.GetUserInfoData().UserAge = 14;
    g.IsTutorialComplete(true);
}

void BM_SaveGameData(benchmark::State& state) {
    TempRoot root;
    OffLineDataManager m;
    Fill(m);
    int age = 0;
    for (auto _ : state) {
        m.PlayGameData()->GetUserInfoData().UserAge = ++age;
        if (!m.SaveGameData()) state.SkipWithError("save failed");
    }
}

struct SavesEachFrame : Component {
    OffLineDataManager* data = nullptr;
    int age = 0;
    void Update() override {
        data->PlayGameData()->GetUserInfoData().UserAge = ++age;
        data->SaveGameData();
    }
};

// The main thread's time of a frame that saves the game record; the write is waited for outside it.
void BM_FrameThatSaves(benchmark::State& state) {
    TempRoot root;
    OffLineDataManager m;
    Fill(m);
    {
        Engine engine;
        GameObject::Create("saver")->AddComponent<SavesEachFrame>()->data = &m;
        for (auto _ : state) {
            engine.Tick();
            state.PauseTiming();
            FileWriteQueue::Flush();
            state.ResumeTiming();
        }
    }
}

void BM_SaveSkinData(benchmark::State& state) {
    TempRoot root;
    OffLineDataManager m;
    Fill(m);
    for (auto _ : state)
        if (!m.SaveSkinData()) state.SkipWithError("save failed");
}

void BM_LoadGameData(benchmark::State& state) {
    TempRoot root;
    OffLineDataManager m;
    Fill(m);
    m.SaveGameData();
    for (auto _ : state)
        if (m.LoadGameData()) state.SkipWithError("load found no file");
}

void BM_LoadSkinData(benchmark::State& state) {
    TempRoot root;
    OffLineDataManager m;
    Fill(m);
    m.SaveSkinData();
    for (auto _ : state)
        if (m.LoadSkinData()) state.SkipWithError("load found no file");
}

void BM_FlushPreferences(benchmark::State& state) {
    TempRoot root;
    PreferenceStore store(StoragePaths::ConfigDir() + "/preferences.json");
    std::filesystem::create_directories(StoragePaths::ConfigDir());
    store.SetInt("LanguageType", 1);
    store.SetFloat("EffectVloume", 1.0f);
    store.SetString("RateTime", "-8584488765185426000");
    for (auto _ : state)
        if (!store.Flush()) state.SkipWithError("flush failed");
}

} // namespace

#define SAVE_BENCH(fn)                                                                                       \
    BENCHMARK(fn)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true)
SAVE_BENCH(BM_SaveGameData);
// Fixed iterations: the untimed wait for each write would otherwise stretch the run.
SAVE_BENCH(BM_FrameThatSaves)->Iterations(40);
SAVE_BENCH(BM_SaveSkinData);
SAVE_BENCH(BM_LoadGameData);
SAVE_BENCH(BM_LoadSkinData);
SAVE_BENCH(BM_FlushPreferences);

BENCHMARK_MAIN();
