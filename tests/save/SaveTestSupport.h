#pragma once
// Shared set-up of the player-data tests: a fresh data dir (from the engine fixture) and a fresh
// context with its own saves for each test.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/GameContext.h"
#include "core/IEventLog.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "save/GameSaves.h"
#include "save/OffLineDataManager.h"
#include "save/OffLineDataUtility.h"
#include "save/OptionDataManager.h"
#include "save/SkinRewards.h"
#include "support/EngineFixture.h"
#include "support/TestLanguage.h"

namespace Orvane::Testing {

// What the player data hands up to the skin box (the skins queued) and the event log (every event, in
// order, as "name parameter value"); `onEvent` sees each event as it goes out.
struct MissionLog : ISkinRewards, IEventLog {
    std::vector<int32_t> queued;
    std::vector<std::string> events;
    std::function<void()> onEvent;
    void QueueSkin(int32_t skinIndex) override {
        queued.push_back(skinIndex);
        events.push_back("queue " + std::to_string(skinIndex));
    }
    void LogEvent(const std::string& name) override { LogEvent(name, "", 0); }
    void LogEvent(const std::string& name, const std::string& parameter, int value) override {
        if (onEvent) onEvent();
        events.push_back(name + " " + parameter + " " + std::to_string(value));
    }
};

class SaveTest : public EngineTest {
protected:
    GameContext context;
    GameSaves saves;
    TestLanguage language;
    MissionLog missions;

    void SetUp() override {
        EngineTest::SetUp();
        context.Language(language);
        context.Events(missions);
        context.SkinRewards(missions);
        context.Saves(saves);
    }
    void TearDown() override {
        EngineTest::TearDown();
    }
    static std::string GamePath() {
        return OffLineDataUtility::FullPath(OffLineDataManager::_localGameDataPath);
    }
    static std::string SkinPath() {
        return OffLineDataUtility::FullPath(OffLineDataManager::_loaclSkinDataPath);
    }
    static void WriteRaw(const std::string& path, const std::vector<uint8_t>& bytes) {
        FileUtil::EnsureDirectory(path.substr(0, path.find_last_of('/')));
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Encrypts a JSON text with the file key, as a save file.
    static std::vector<uint8_t> Sealed(const std::string& json) {
        return *EncryptionUtility::EncryptData(std::vector<uint8_t>(json.begin(), json.end()),
                                               EncryptType::File);
    }
    static std::string Opened(const std::string& path) {
        auto bytes = FileUtil::ReadFile(path);
        auto plain = EncryptionUtility::DecryptData(*bytes, EncryptType::File);
        return std::string(plain->begin(), plain->end());
    }
    // The files set aside beside `path` (`<path>.<time>.unreadable`), oldest name first.
    static std::vector<std::string> KeptNames(const std::string& path) {
        namespace fs = std::filesystem;
        const fs::path p(path);
        const std::string prefix = p.filename().string() + ".", tail = ".unreadable";
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(p.parent_path())) {
            std::string n = e.path().filename().string();
            if (n.size() > prefix.size() + tail.size() && n.rfind(prefix, 0) == 0 &&
                n.compare(n.size() - tail.size(), tail.size(), tail) == 0)
                names.push_back(e.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::vector<std::vector<uint8_t>> KeptCopies(const std::string& path) {
        std::vector<std::vector<uint8_t>> out;
        for (const auto& n : KeptNames(path)) out.push_back(*FileUtil::ReadFile(n));
        return out;
    }
    OffLineDataManager& M() { return *OffLineDataManager::Instance(); }
};

} // namespace Orvane::Testing
