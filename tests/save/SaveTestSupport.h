#pragma once
// Shared set-up of the player-data tests: a fresh data dir (from the engine fixture) and fresh
// process-wide managers for each test.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "save/OffLineDataManager.h"
#include "save/OffLineDataUtility.h"
#include "save/OptionDataManager.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {

class SaveTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OffLineDataManager::ResetInstance();
        OptionDataManager::ResetInstance();
        OffLineDataManager::QueueSkinHook = nullptr;
        OffLineDataManager::MissionClearHook = nullptr;
    }
    void TearDown() override {
        OffLineDataManager::ResetInstance();
        OptionDataManager::ResetInstance();
        OffLineDataManager::QueueSkinHook = nullptr;
        OffLineDataManager::MissionClearHook = nullptr;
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
