/*
 * Gives each test its own temporary directory and an engine on a virtual clock, which the test
 * moves on by stepping frames. SetUp redirects the data paths before it creates the engine.
 * TearDown finishes pending file writes first, then drops the engine, the directory and the game.
 */
#include "support/EngineFixture.h"

#include <cstdlib>
#include <random>

#include "app/Game.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileWriteQueue.h"
#include "platform/storage/PlayerFileWrites.h"

namespace Orvane::Testing {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        _path = base / ("embertide-test-" + std::to_string(rd()));
        // create_directory answers false if the name is taken, and another number is tried.
        if (std::filesystem::create_directory(_path)) break;
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

EngineTest::EngineTest() = default;
EngineTest::~EngineTest() = default;

void EngineTest::SetUp() {
    // An existing context is reused, and _game then stays empty.
    if (!GameContext::Exists()) _game = std::make_unique<Game>();
    _tmp = std::make_unique<TempDir>();
    _dataDir = _tmp->Str();
    // Everything the game writes goes under the temporary directory.
    setenv("EMBERTIDE_DATA_DIR", _dataDir.c_str(), 1);
    setenv("XDG_DATA_HOME", (_dataDir + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (_dataDir + "/config").c_str(), 1);
    setenv("XDG_STATE_HOME", (_dataDir + "/state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (_dataDir + "/cache").c_str(), 1);
    Log::SetLevel(LogLevel::Warning);
    EngineConfig cfg;
    cfg.virtualClock = true;
    cfg.fixedDt = kFrame;
    cfg.seed = _seed;
    _engine = std::make_unique<Engine>(cfg);
}

void EngineTest::TearDown() {
    // A test's saves end with it: none lands in the next test's folder or reports there.
    FileWriteQueue::Flush();
    _engine.reset();
    Log::StopCapture();
    PlayerFileWrites::ResetForTests();
    _tmp.reset();
    unsetenv("EMBERTIDE_DATA_DIR");
    _game.reset();
}

void EngineTest::StepFrames(int n) { StepFrames(n, kFrame); }

void EngineTest::StepFrames(int n, double dt) {
    for (int i = 0; i < n; ++i) _engine->Tick(dt);
}

int EngineTest::StepSeconds(double seconds) {
    // Adding 0.5 rounds to the nearest whole frame.
    int frames = static_cast<int>(seconds / kFrame + 0.5);
    StepFrames(frames);
    return frames;
}

} // namespace Orvane::Testing
