#pragma once
// Boots the engine headless on the virtual clock (1/60 s frames, fixed seed, temporary data dir), with a
// fresh game (its context and services) unless the test built its own context first.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace Orvane {
class Game;
}

namespace Orvane::Testing {

// A fresh directory under the system temp dir, removed at destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& Path() const { return _path; }
    std::string Str() const { return _path.string(); }

private:
    std::filesystem::path _path;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    void SetUp() override;
    void TearDown() override;

    // Runs n frames of 1/60 s.
    void StepFrames(int n);
    // Runs frames of 1/60 s until `seconds` of wall (virtual) time have passed; returns frames run.
    int StepSeconds(double seconds);
    // Runs frames of a chosen length.
    void StepFrames(int n, double dt);

    Engine& E() { return *_engine; }
    const std::string& DataDir() const { return _dataDir; }

    static constexpr double kFrame = 1.0 / 60.0;
    uint32_t _seed = 1;

private:
    std::unique_ptr<Game> _game;  // before the engine, gone after it, as in a run
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<TempDir> _tmp;
    std::string _dataDir;
};

} // namespace Orvane::Testing
