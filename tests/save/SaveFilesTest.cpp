/*
 * Checks the two encrypted save files from first start to recovery: creation, round trip, format,
 * damaged content, failed writes, version migration and the choice of key. Tests change the
 * records through the manager, save, and call ReopenRecords before loading, so that what they read
 * afterwards comes from disk. The load calls return true when they had to start a fresh record and
 * false when a file was read, so a false expectation below means success. Files that cannot be
 * read are set aside as copies, which the recovery tests count and compare byte by byte.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "SaveTestSupport.h"
#include "platform/engine/Log.h"
#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"
#include "save/SaveSettings.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane::Testing {
namespace {

// Loading alone writes no file; only the folder is made ready, so that the first save has
// somewhere to go.
TEST_F(SaveTest, FirstStartCreatesBothFreshRecords) {
    EXPECT_TRUE(M().LoadGameData());
    EXPECT_TRUE(M().LoadSkinData());
    const LocalGameData& g = *M().PlayGameData();
    EXPECT_EQ(g.GamePassCount(), 0);
    EXPECT_EQ(g.GameWinCount(), 0);
    EXPECT_EQ(g.ContinueCount(), 0);
    EXPECT_EQ(g.GameShareCount(), 0);
    EXPECT_EQ(g.AliveSec(), 0);
    EXPECT_EQ(g.GameOutCount(), 0);
    EXPECT_FALSE(g.IsTutorialComplete());
    EXPECT_FALSE(g.CurrentVersion());
    EXPECT_EQ(g.GetUserInfoData().AuthProvider, Provider::NONE);
    const LocalSkinData& s = *M().SkinData();
    EXPECT_TRUE(s.MissionCompleteList.empty());
    EXPECT_TRUE(s.GetSkinList.empty());
    EXPECT_EQ(s.CurrentSkinIndex(), 0);
    EXPECT_TRUE(FileUtil::Exists(StoragePaths::PersistentDataDir() + "/Data"))
        << "the folder exists from the start";
    EXPECT_FALSE(FileUtil::Exists(GamePath())) << "files appear at the first save";
}

TEST_F(SaveTest, SavedRecordsLoadBackEqual) {
    M().PlayGameData()->IsTutorialComplete(true);
    M().PlayGameData()->GetUserInfoData().UserAge = 14;
    // A character outside ASCII, so the round trip also covers UTF-8 text.
    M().PlayGameData()->GetUserInfoData().UUID = "ü-1";
    M().SkinData()->MissionCompleteList = {1, 4, 3};
    M().SkinData()->GetSkinList = {1, 3};
    M().SkinData()->CurrentSkinIndex(3);
    ASSERT_TRUE(M().SaveGameData());
    ASSERT_TRUE(M().SaveSkinData());
    // Copies, not pointers: ReopenRecords gives up the records in memory, and the comparison below
    // needs values that outlive them.
    LocalGameData game = *M().PlayGameData();
    LocalSkinData skin = *M().SkinData();
    GameContext::Current().Saves().ReopenRecords();
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_FALSE(M().LoadSkinData());
    EXPECT_EQ(*M().PlayGameData(), game);
    EXPECT_EQ(*M().SkinData(), skin);
}

// The members, their names and order are the file format.
TEST_F(SaveTest, FileHoldsIndentedJsonInDeclarationOrder) {
    // Nothing has been set, so every member is expected in the file even at its default value.
    ASSERT_TRUE(M().SaveGameData());
    ASSERT_TRUE(M().SaveSkinData());
    auto game = SaveJson::Json::parse(Opened(GamePath()));
    std::vector<std::string> names;
    for (auto it = game.begin(); it != game.end(); ++it)
        names.push_back(it.key());
    // The key for GameOutCount is "_gameOuntCount", and this spelling is part of the format. A
    // renamed key would be missing in existing files, and that counter would load as 0.
    EXPECT_EQ(names, (std::vector<std::string>{"_currentProtocolVersion", "_userInfoData", "_gamePassCount",
                                               "_gameWinCount", "_continueCount", "_gameShareCount",
                                               "_aliveSec", "_gameOuntCount", "_isTutorialComplete"}));
    // A fresh record has no version in memory, but the file writes both parts as 0 instead of
    // leaving the member out.
    EXPECT_EQ(game["_currentProtocolVersion"].dump(), R"({"_majorVersion":0,"_minorVersion":0})");
    EXPECT_EQ(game["_userInfoData"].dump(), R"({"AuthProvider":0,"UserAge":0,"UUID":""})");
    // Each level is indented by four spaces.
    EXPECT_NE(Opened(GamePath()).find("\n    \"_gamePassCount\": 0"), std::string::npos) << "indented";
    auto skin = SaveJson::Json::parse(Opened(SkinPath()));
    EXPECT_EQ(skin.dump(), R"({"MissionCompleteList":[],"GetSkinList":[],"_currentSkinIndex":0})");
    // A length in whole 16-byte blocks leaves no room for an odd-sized plain header or trailer
    // around the cipher text.
    auto bytes = FileUtil::ReadFile(GamePath());
    EXPECT_EQ(bytes->size() % 16, 0u) << "cipher text only";
}

TEST_F(SaveTest, UnusableFilesLoadAsFreshRecords) {
    const std::string good = R"({"_gamePassCount": 5})";
    // The 21 bytes of text encrypt to 32, so the cases below cut it to 29 bytes and to 16.
    std::vector<uint8_t> sealed = Sealed(good);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // This key has a valid length, so encryption succeeds and the case fails only when the file is
    // read under the normal key.
    std::vector<uint8_t> otherKey = *EncryptionUtility::Encrypt(
        std::vector<uint8_t>(good.begin(), good.end()), "ZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ");
    // The cases fail at successive stages: the size, then decryption, then the content. The last
    // three are sealed with the right key, so they decrypt cleanly and must be turned down by the
    // JSON, object and UTF-8 checks.
    Case cases[] = {
        {"zero bytes", {}},
        {"length not a multiple of 16", std::vector<uint8_t>(sealed.begin(), sealed.end() - 3)},
        {"cut by one block", std::vector<uint8_t>(sealed.begin(), sealed.end() - 16)},
        {"another key", otherKey},
        {"plain JSON", std::vector<uint8_t>(good.begin(), good.end())},
        {"not JSON", Sealed("_gamePassCount = 5")},
        {"JSON but not an object", Sealed("[5]")},
        {"invalid UTF-8", Sealed("{\"x\":\"\xff\"}")},
    };
    for (const auto& c : cases) {
        // A new record for each case, so the zero count checked below cannot be left over from an
        // earlier load.
        GameContext::Current().Saves().ReopenRecords();
        WriteRaw(GamePath(), c.bytes);
        EXPECT_TRUE(M().LoadGameData()) << c.name;
        EXPECT_EQ(M().PlayGameData()->GamePassCount(), 0) << c.name;
        WriteRaw(SkinPath(), c.bytes);
        EXPECT_TRUE(M().LoadSkinData()) << c.name;
    }
    // The control: the same content sealed properly does load.
    WriteRaw(GamePath(), sealed);
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_EQ(M().PlayGameData()->GamePassCount(), 5);
}

TEST_F(SaveTest, UnreadableFileIsKeptAsideBeforeItCanBeOverwritten) {
    // 48 bytes are three whole blocks, so the length alone does not give the file away.
    std::vector<uint8_t> junk(48, 0xAB);
    WriteRaw(GamePath(), junk);
    EXPECT_TRUE(M().LoadGameData());
    // This save replaces the unreadable file, so by now its bytes survive only in the copy made
    // while loading.
    ASSERT_TRUE(M().SaveGameData());
    auto kept = KeptCopies(GamePath());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(kept[0] == junk);
}

// A very long list (here 200 000 entries, most of them repeats) loads to its distinct ids in order.
TEST_F(SaveTest, LongSkinListsLoadToTheirDistinctIds) {
    std::string list;
    // 7919 shares no factor with 50000, so the first 50000 entries are all different and the
    // sequence then repeats three more times. The largest product, 199999 * 7919, still fits in an
    // int. Searching the whole result list for every entry could take billions of comparisons,
    // which is what this size would expose.
    for (int i = 0; i < 200000; ++i) list += (i ? "," : "") + std::to_string((i * 7919) % 50000);
    WriteRaw(SkinPath(), Sealed(R"({"MissionCompleteList":[)" + list + R"(],"GetSkinList":[)" + list + "]}"));
    EXPECT_FALSE(M().LoadSkinData());
    const auto& got = M().SkinData()->GetSkinList;
    ASSERT_EQ(got.size(), 50000u);
    EXPECT_EQ(got[0], 0);
    EXPECT_EQ(got[1], 7919);
    // The last new id is 42081, at position 49999 of the input; order is that of first appearance.
    EXPECT_EQ(got.back(), (49999 * 7919) % 50000);
    EXPECT_EQ(M().SkinData()->MissionCompleteList, got);
}

// Saving writes only the members that the record knows, so a foreign member is tolerated on load
// but does not survive a save.
TEST_F(SaveTest, UnknownMemberLoadsAndIsDroppedAtNextSave) {
    WriteRaw(GamePath(),
             Sealed(R"({ "_gamePassCount" : 2, "_legacyGold": 900, "_isTutorialComplete": true })"));
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_EQ(M().PlayGameData()->GamePassCount(), 2);
    EXPECT_TRUE(M().PlayGameData()->IsTutorialComplete());
    ASSERT_TRUE(M().SaveGameData());
    EXPECT_EQ(Opened(GamePath()).find("_legacyGold"), std::string::npos);
}

TEST_F(SaveTest, MissingMembersKeepConstructorValues) {
    WriteRaw(SkinPath(), Sealed(R"({"MissionCompleteList":[1,3],"_currentSkinIndex":1})"));
    EXPECT_FALSE(M().LoadSkinData());
    EXPECT_TRUE(M().SkinData()->GetSkinList.empty());
    EXPECT_EQ(M().SkinData()->MissionCompleteList, (std::vector<int32_t>{1, 3}));
    // Skins 1 and 3 are complete, and the absent GetSkinList means that neither is owned, so the
    // red dot shows.
    EXPECT_TRUE(M().SkinData()->IsRedDot());
    // A member of the wrong type is as good as absent; the rest of the record still loads.
    WriteRaw(
        GamePath(),
        Sealed(
            R"({"_gameWinCount":"7","_aliveSec":99,"_gameOuntCount":1e3,"_userInfoData":{"UserAge":12}})"));
    EXPECT_FALSE(M().LoadGameData());
    // The text "7" is not converted, and 1e3, a floating-point number in JSON, is not taken as an
    // integer either. Both counters stay at 0, while _aliveSec beside them loads.
    EXPECT_EQ(M().PlayGameData()->GameWinCount(), 0);
    EXPECT_EQ(M().PlayGameData()->AliveSec(), 99);
    EXPECT_EQ(M().PlayGameData()->GameOutCount(), 0);
    // The same holds inside the nested object: UserAge is read although its neighbours are
    // missing.
    EXPECT_EQ(M().PlayGameData()->GetUserInfoData().UserAge, 12);
    EXPECT_EQ(M().PlayGameData()->GetUserInfoData().UUID, "");
}

// Deleting resets the game record in memory as well as removing its file, while the skin record
// and the bytes of its file stay as they were.
TEST_F(SaveTest, DeleteGameDataLeavesTheSkinFile) {
    M().SkinData()->GetSkinList = {1};
    M().SkinData()->CurrentSkinIndex(1);
    ASSERT_TRUE(M().SaveSkinData());
    M().PlayGameData()->GetUserInfoData().UserAge = 20;
    ASSERT_TRUE(M().SaveGameData());
    auto skinBytes = *FileUtil::ReadFile(SkinPath());
    M().DeleteGameData();
    EXPECT_FALSE(FileUtil::Exists(GamePath()));
    EXPECT_EQ(M().PlayGameData()->GetUserInfoData().UserAge, 0);
    EXPECT_EQ(*FileUtil::ReadFile(SkinPath()), skinBytes);
    EXPECT_EQ(M().SkinData()->CurrentSkinIndex(), 1);
    EXPECT_TRUE(M().LoadGameData());
}

// Unlike DeleteGameData, this removes only the file. The record keeps its values and can be saved
// again.
TEST_F(SaveTest, RemoveGameDataFileKeepsTheRecordInMemory) {
    M().PlayGameData()->IsTutorialComplete(true);
    ASSERT_TRUE(M().SaveGameData());
    M().RemoveGameDataFile();
    EXPECT_FALSE(FileUtil::Exists(GamePath()));
    EXPECT_TRUE(M().PlayGameData()->IsTutorialComplete());
}

TEST_F(SaveTest, FailedSaveKeepsTheOldFileAndLogs) {
    M().PlayGameData()->IsTutorialComplete(true);
    ASSERT_TRUE(M().SaveGameData());
    auto before = *FileUtil::ReadFile(GamePath());
    // A directory where the temporary file would go is impossible to create: the Data folder
    // is replaced by a file for the length of the save.
    std::string dataDir = StoragePaths::PersistentDataDir() + "/Data";
    // The folder is moved as a whole, so the good save inside it stays untouched while a plain
    // file takes its place and makes every path below it invalid.
    ASSERT_EQ(std::rename(dataDir.c_str(), (dataDir + ".moved").c_str()), 0);
    WriteRaw(dataDir, {1, 2, 3});
    // Capture starts just before the failing save, so the message found can only come from that
    // save.
    Log::StartCapture();
    EXPECT_FALSE(M().SaveGameData());
    EXPECT_TRUE(Log::CapturedContains("Save:"));
    Log::StopCapture();
    std::remove(dataDir.c_str());
    ASSERT_EQ(std::rename((dataDir + ".moved").c_str(), dataDir.c_str()), 0);
    EXPECT_EQ(*FileUtil::ReadFile(GamePath()), before);
}

// The record is handed over by move. No save is called here, so the load after ReopenRecords finds
// a file only if SetPlayGameData wrote it.
TEST_F(SaveTest, SetPlayGameDataReplacesAndSavesAtOnce) {
    auto data = std::make_unique<LocalGameData>();
    data->IsTutorialComplete(true);
    M().SetPlayGameData(std::move(data));
    EXPECT_TRUE(M().PlayGameData()->IsTutorialComplete());
    GameContext::Current().Saves().ReopenRecords();
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_TRUE(M().PlayGameData()->IsTutorialComplete());
    // A null record is ignored; the current one stays, so PlayGameData() does not become null.
    M().SetPlayGameData(nullptr);
    EXPECT_TRUE(M().PlayGameData()) << "none changes nothing";
}

// The result tells whether the version changed: true for the move to 1.0, false when called again.
// An explicit target is accepted even if the record does not declare it, as 2.3 shows.
TEST_F(SaveTest, MigrationMovesToTheLastDeclaredVersionOnce) {
    EXPECT_TRUE(M().MigrationToTarget());
    EXPECT_EQ(M().PlayGameData()->CurrentVersion()->ToString(), "01.00");
    EXPECT_FALSE(M().MigrationToTarget()) << "already there";
    EXPECT_TRUE(M().MigrationToTarget(ProtocolVersion(2, 3)));
    EXPECT_EQ(M().PlayGameData()->CurrentVersion()->ToString(), "02.03");
    ASSERT_TRUE(M().SaveGameData());
    EXPECT_NE(Opened(GamePath()).find("\"_majorVersion\": 2"), std::string::npos);
    // Reloading proves that a version other than zero comes back from the file as a present value.
    GameContext::Current().Saves().ReopenRecords();
    M().LoadGameData();
    EXPECT_EQ(M().PlayGameData()->CurrentVersion(), ProtocolVersion(2, 3));
}

// Sets the key variable for one scope. The destructor also runs when an ASSERT leaves the test
// early, so the key does not leak into later tests of the same process. It removes the variable
// and does not restore an earlier value.
class ScopedKeyEnv {
public:
    explicit ScopedKeyEnv(const char* value) { setenv(SaveSettings::kFileKeyEnv, value, 1); }
    ~ScopedKeyEnv() { unsetenv(SaveSettings::kFileKeyEnv); }
};

TEST_F(SaveTest, FileKeyIsASettingAndNeverLogged) {
    M().PlayGameData()->IsTutorialComplete(true);
    ASSERT_TRUE(M().SaveGameData());
    const std::string key = "k3yK3yk3yK3yk3yK3yk3yK3yk3yK3y00";
    {
        ScopedKeyEnv env(key.c_str());
        EXPECT_EQ(SaveSettings::FileKey(), key);
        GameContext::Current().Saves().ReopenRecords();
        EXPECT_TRUE(M().LoadGameData()) << "a file written under another key reads as missing";
        // Replaces the file with one under the new key, which is why the load after the next
        // ReopenRecords succeeds.
        ASSERT_TRUE(M().SaveGameData());
        GameContext::Current().Saves().ReopenRecords();
        EXPECT_FALSE(M().LoadGameData());
    }
    {
        // A key of the wrong length is not padded or cut. The default key is used instead, and the
        // log mentions the problem without showing the value.
        ScopedKeyEnv env("too-short");
        Log::StartCapture();
        EXPECT_EQ(SaveSettings::FileKey(), SaveSettings::kDefaultFileKey);
        EXPECT_TRUE(Log::CapturedContains("Save key"));
        EXPECT_FALSE(Log::CapturedContains("too-short"));
        Log::StopCapture();
    }
    // The settings file under the config dir.
    ASSERT_TRUE(FileUtil::EnsureDirectory(StoragePaths::ConfigDir()));
    // The line break at the end, as a text editor would leave it, must not become part of the key.
    ASSERT_TRUE(FileUtil::WriteFileAtomic(StoragePaths::ConfigDir() + "/save.key", key + "\n"));
    EXPECT_EQ(SaveSettings::FileKey(), key);
    for (const auto& line : Log::Captured())
        EXPECT_EQ(line.find(key), std::string::npos);
}

// A wrong key for two starts: the first start sets the player's file aside and saves a fresh one
// under the wrong key, the second sets that one aside. Both copies stay; the same unreadable file
// met again adds no copy.
TEST_F(SaveTest, TwoUnreadableStartsKeepTheOriginalBytes) {
    M().PlayGameData()->GamePassCount(7);
    ASSERT_TRUE(M().SaveGameData());
    const auto original = *FileUtil::ReadFile(GamePath());
    const char* otherKey = "0therK3y0therK3y0therK3y0therK3y";
    struct Start {
        const char* key;  // nullptr: the default key
        bool save;        // the game saves during this start
        size_t copies;    // set-aside copies after it
    };
    // Start 1 sets aside the player's file and saves under the other key. Start 2, back on the
    // default key, cannot read that one: two copies. Start 3 cannot read the file saved by start
    // 2, which makes three, and saves nothing. Start 4 therefore meets the same bytes again and
    // the number stays at three.
    const Start starts[] = {{otherKey, true, 1}, {nullptr, true, 2}, {otherKey, false, 3}, {otherKey, false, 3}};
    for (const Start& s : starts) {
        // Lives for one pass of the loop, so a start with nullptr runs with the variable unset and
        // gets the default key.
        std::optional<ScopedKeyEnv> env;
        if (s.key) env.emplace(s.key);
        GameContext::Current().Saves().ReopenRecords();
        EXPECT_TRUE(M().LoadGameData()) << "unreadable under this key, starts fresh";
        if (s.save) ASSERT_TRUE(M().SaveGameData());
        EXPECT_EQ(KeptCopies(GamePath()).size(), s.copies);
        // Moves the clock on, so that no two starts fall on the same moment.
        StepSeconds(1.0);
    }
    auto kept = KeptCopies(GamePath());
    ASSERT_FALSE(kept.empty());
    EXPECT_TRUE(kept.front() == original) << "the oldest copy is the player's file";
    // Put back, it loads with the player's progress.
    WriteRaw(GamePath(), kept.front());
    // No key variable is set any more, so the file put back is read under the key it was written
    // with.
    GameContext::Current().Saves().ReopenRecords();
    EXPECT_FALSE(M().LoadGameData());
    EXPECT_EQ(M().PlayGameData()->GamePassCount(), 7);
}

// Padding is always added: 15 bytes fill up to one block, while a full block of 16 gains a whole
// block of padding. Cipher text is therefore longer than its input even when the input already
// fits.
TEST(SaveEncryption, SixteenBytesEncryptToThirtyTwo) {
    EXPECT_EQ(EncryptionUtility::EncryptData(std::vector<uint8_t>(16, 'a'), EncryptType::File)->size(), 32u);
    EXPECT_EQ(EncryptionUtility::EncryptData(std::vector<uint8_t>(15, 'a'), EncryptType::File)->size(), 16u);
    std::vector<uint8_t> raw = {1, 2, 3};
    // With EncryptType::None the bytes pass through unchanged in both directions, without padding.
    EXPECT_EQ(*EncryptionUtility::EncryptData(raw, EncryptType::None), raw);
    EXPECT_EQ(*EncryptionUtility::DecryptData(raw, EncryptType::None), raw);
    // An unusable key length gives an empty result, so a caller has to check it before using the
    // bytes.
    EXPECT_FALSE(EncryptionUtility::Encrypt(raw, "short key"));
}

} // namespace
} // namespace Orvane::Testing
