/*
 * Runs the storage helpers against real files in the fixture's data directory and checks both the
 * result and what is left on disk. The path tests change the process environment through ScopedEnv
 * and read the directories back. The file tests write through FileUtil and reread the bytes, often
 * with Slurp so that the check does not lean on the code under test. The PreferenceStore tests
 * open a second store on the same path, because a fresh one shows what reached the file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "support/Unwritable.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/storage/StoragePaths.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a test.
class ScopedEnv {
public:
    // The old value is copied into a string because the pointer from getenv may go stale once the
    // environment changes. nullopt unsets the variable for the test. The name is kept as a bare
    // pointer, so it must outlive the object; callers pass literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    // A variable that was absent before is removed again instead of being left empty, since the
    // two can mean different things to code that reads it.
    ~ScopedEnv() {
        if (_old)
            setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }

private:
    const char* _name;
    std::optional<std::string> _old;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class StorageTest : public Testing::EngineTest {};

TEST_F(StorageTest, XdgDirectoriesAreReadAtRunTime) {
    ScopedEnv root("EMBERTIDE_DATA_DIR", std::nullopt);
    ScopedEnv data("XDG_DATA_HOME", "/x/data");
    ScopedEnv config("XDG_CONFIG_HOME", "/x/config/");
    ScopedEnv state("XDG_STATE_HOME", "/x/state");
    ScopedEnv cache("XDG_CACHE_HOME", "/x/cache");
    EXPECT_EQ(StoragePaths::PersistentDataDir(), "/x/data/embertide");
    EXPECT_EQ(StoragePaths::ConfigDir(), "/x/config/embertide");
    EXPECT_EQ(StoragePaths::StateDir(), "/x/state/embertide");
    EXPECT_EQ(StoragePaths::CacheDir(), "/x/cache/embertide");
    // A value cached at the first call would still give /x/data here. The guard restores what it
    // saved at construction, so this change is undone as well.
    setenv("XDG_DATA_HOME", "/y", 1);
    EXPECT_EQ(StoragePaths::PersistentDataDir(), "/y/embertide");
}

TEST_F(StorageTest, UnsetOrRelativeXdgFallsBackToHome) {
    ScopedEnv root("EMBERTIDE_DATA_DIR", std::nullopt);
    ScopedEnv home("HOME", "/home/p");
    ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    // The XDG rules accept absolute paths only, so a relative value counts as unset and HOME
    // decides.
    ScopedEnv config("XDG_CONFIG_HOME", "relative/dir");
    EXPECT_EQ(StoragePaths::PersistentDataDir(), "/home/p/.local/share/embertide");
    EXPECT_EQ(StoragePaths::ConfigDir(), "/home/p/.config/embertide");
}

TEST_F(StorageTest, DataDirRootPutsEverythingUnderIt) {
    {
        ScopedEnv root("EMBERTIDE_DATA_DIR", "/r/");
        EXPECT_EQ(StoragePaths::PersistentDataDir(), "/r/data");
        EXPECT_EQ(StoragePaths::ConfigDir(), "/r/config");
        EXPECT_EQ(StoragePaths::StateDir(), "/r/state");
        EXPECT_EQ(StoragePaths::CacheDir(), "/r/cache");
        // --data-dir wins over the environment.
        StoragePaths::SetRootOverride("/cmd");
        EXPECT_EQ(StoragePaths::PersistentDataDir(), "/cmd/data");
        StoragePaths::SetRootOverride("");
        EXPECT_EQ(StoragePaths::PersistentDataDir(), "/r/data");
    }
}

TEST_F(StorageTest, AtomicWriteReplacesWholeFileAndLeavesNoTemporaries) {
    std::string path = DataDir() + "/f.bin";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, std::string("first version, long")));
    // The second text is shorter than the first, so writing over the old bytes without cutting the
    // file would leave a tail that Slurp shows.
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, std::string("second")));
    EXPECT_EQ(Slurp(path), "second");
    int files = 0;
    for (auto& e : fs::directory_iterator(DataDir()))
        files += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    auto back = FileUtil::ReadFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "second");
    // Zero bytes are valid content: the read gives an engaged optional of size 0, not the empty
    // optional that means failure.
    EXPECT_TRUE(FileUtil::WriteFileAtomic(path, std::string()));
    EXPECT_EQ(FileUtil::ReadFile(path)->size(), 0u);
}

TEST_F(StorageTest, FailedAtomicWriteKeepsTheOldFileAndSaysWhy) {
    std::string dir = DataDir() + "/ro";
    ASSERT_TRUE(FileUtil::EnsureDirectory(dir));
    std::string path = dir + "/f.bin";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, std::string("kept")));
    std::string error;
    bool ok;
    {
        Testing::ReadOnlyFolders readOnly({dir});
        ok = FileUtil::WriteFileAtomic(path, std::string("lost"), &error);
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_EQ(Slurp(path), "kept");
}

TEST_F(StorageTest, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
    // A directory in the target's place: the rename fails even for root.
    std::string path = DataDir() + "/target";
    // The directory is not empty, so a rename over it cannot succeed, and the subdirectory shows
    // afterwards that the target was left alone.
    ASSERT_TRUE(FileUtil::EnsureDirectory(path + "/inside"));
    std::string error;
    EXPECT_FALSE(FileUtil::WriteFileAtomic(path, std::string("x"), &error));
    EXPECT_NE(error.find("replace"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_directory(path + "/inside"));
    int entries = 0;
    for (auto& e : fs::directory_iterator(DataDir()))
        entries += e.path().filename().string()[0] == '.' ? 1 : 0;
    EXPECT_EQ(entries, 0) << "no temporary file left behind";
}

TEST_F(StorageTest, WriteIntoMissingDirectoryFails) {
    std::string error;
    EXPECT_FALSE(FileUtil::WriteFileAtomic(DataDir() + "/nope/f", std::string("x"), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(FileUtil::ReadFile(DataDir() + "/nope/f"));
    EXPECT_TRUE(FileUtil::RemoveFile(DataDir() + "/nope/f")) << "absent counts as removed";
}

TEST_F(StorageTest, PreferencesHoldTypedValuesOnlyAfterFlush) {
    std::string path = DataDir() + "/prefs.json";
    {
        PreferenceStore store(path);
        store.SetInt("i", -7);
        store.SetFloat("f", 0.4f);
        store.SetString("s", "héllo \"q\"");
        EXPECT_TRUE(store.HasKey("i"));
        EXPECT_FALSE(FileUtil::Exists(path)) << "set does not write";
        EXPECT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Flush());
        EXPECT_FALSE(store.IsDirty());
        // Set after the flush and lost with the store: the reload below shows that the destructor
        // does not write.
        store.SetInt("unflushed", 1);
    }
    PreferenceStore store(path);
    EXPECT_EQ(store.GetInt("i"), -7);
    EXPECT_FLOAT_EQ(store.GetFloat("f"), 0.4f);
    EXPECT_EQ(store.GetString("s"), "héllo \"q\"");
    EXPECT_FALSE(store.HasKey("unflushed"));
    // Types are kept apart; a float getter reads an int.
    EXPECT_EQ(store.GetInt("s", 5), 5);
    EXPECT_EQ(store.GetString("i", "d"), "d");
    EXPECT_FLOAT_EQ(store.GetFloat("i"), -7.0f);
    EXPECT_EQ(store.GetInt("f", 9), 9);
    EXPECT_EQ(store.TypeOf("f"), PreferenceStore::ValueType::Float);
    EXPECT_EQ(store.TypeOf("none"), PreferenceStore::ValueType::None);
    store.DeleteKey("i");
    EXPECT_FALSE(store.HasKey("i"));
    EXPECT_EQ(store.GetInt("i", 3), 3);
    ASSERT_TRUE(store.Flush());
    EXPECT_FALSE(PreferenceStore(path).HasKey("i"));
}

TEST_F(StorageTest, WholeFloatStaysAFloatAcrossFlush) {
    std::string path = DataDir() + "/prefs.json";
    PreferenceStore a(path);
    a.SetFloat("v", 1.0f);
    a.SetInt("n", 1);
    ASSERT_TRUE(a.Flush());
    PreferenceStore b(path);
    // The new store has only the file to go by, so the text itself must tell 1.0 from 1.
    EXPECT_EQ(b.TypeOf("v"), PreferenceStore::ValueType::Float);
    EXPECT_EQ(b.TypeOf("n"), PreferenceStore::ValueType::Int);
}

TEST_F(StorageTest, NonFiniteFloatIsRefused) {
    PreferenceStore store(DataDir() + "/p.json");
    store.SetFloat("v", 2.0f);
    // JSON has no number for infinity. The refused call must leave the earlier 2.0 in place
    // instead of clearing the key.
    store.SetFloat("v", std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(store.GetFloat("v"), 2.0f);
}

TEST_F(StorageTest, ReadFileRefusesFilesOverItsCap) {
    std::string path = DataDir() + "/big.bin";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, std::string(5000, 'x')));
    bool tooLarge = false;
    std::string error;
    EXPECT_FALSE(FileUtil::ReadFile(path, &error, 4999, &tooLarge));
    EXPECT_TRUE(tooLarge);
    EXPECT_NE(error.find("larger than 4999 bytes"), std::string::npos) << error;
    // The cap is inclusive: 5000 bytes pass a cap of 5000 and fail one of 4999. tooLarge is still
    // true from the refused read, so the check below also shows that a good read resets it.
    auto whole = FileUtil::ReadFile(path, &error, 5000, &tooLarge);
    ASSERT_TRUE(whole);
    EXPECT_FALSE(tooLarge);
    EXPECT_EQ(whole->size(), 5000u);
}

TEST_F(StorageTest, DamagedPreferencesAreLoggedOnceAndReadAsEmpty) {
    // The array and the quoted text are sound JSON, but the top level has to be an object. The
    // last entry is well formed and fails by its 200000 nested arrays.
    const std::string damaged[] = {"", "{", "[1,2]", "\"text\"", "{\"a\":1,}", "\xff\xfe{}",
                                   "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}"};
    for (const std::string& text : damaged) {
        std::string path = DataDir() + "/prefs.json";
        std::ofstream(path, std::ios::binary) << text;
        // Capture starts before the constructor because that is where the file is read and the
        // warning logged.
        Log::StartCapture();
        PreferenceStore store(path);
        size_t warnings = 0;
        for (const auto& line : Log::Captured())
            warnings += line.find("damaged") != std::string::npos ? 1 : 0;
        Log::StopCapture();
        EXPECT_EQ(warnings, 1u) << text;
        EXPECT_TRUE(store.All().empty()) << text;
        // The store has already set the damaged bytes aside while loading, so keeping them again
        // finds that copy. The time 0 would only go into a new name and plays no part in a match.
        auto kept = FileUtil::KeepCopy(path, std::vector<uint8_t>(text.begin(), text.end()), "damaged", 0);
        ASSERT_TRUE(kept);
        EXPECT_TRUE(kept->existed) << "kept for a look later: " << text;
        // The game goes on and can write a sound store over it.
        store.SetInt("a", 1);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(PreferenceStore(path).GetInt("a"), 1);
    }
}

// Copies set aside are never replaced: a name of their own (the time, then a count), and only
// bytes identical to a kept copy (also one under the older plain name) are not kept again.
TEST_F(StorageTest, KeptCopiesAreNeverReplaced) {
    const std::string path = DataDir() + "/Game.data";
    std::ofstream(path + ".unreadable", std::ios::binary) << "L";
    // t1 lies one day, one hour, one minute and one second after t0, which turns 090000 into
    // 100101 in the names. The cases build on one another: B meets A's name and gets _2, A comes
    // back later and is found by its bytes, C goes on to _3. AA starts with A's byte yet is kept,
    // so whole contents are compared.
    const int64_t t0 = 1767603600, t1 = t0 + 86400 + 3661;
    struct Case {
        const char* bytes;
        int64_t time;
        const char* name;  // where the bytes are afterwards
        bool existed;
    } cases[] = {
        {"A", t0, "Game.data.20260105-090000.unreadable", false},
        {"B", t0, "Game.data.20260105-090000_2.unreadable", false},
        {"A", t1, "Game.data.20260105-090000.unreadable", true},
        {"C", t0, "Game.data.20260105-090000_3.unreadable", false},
        {"", t1, "Game.data.20260106-100101.unreadable", false},
        {"L", t1, "Game.data.unreadable", true},
        {"AA", t1, "Game.data.20260106-100101_2.unreadable", false},
    };
    for (const Case& c : cases) {
        std::string error;
        auto kept = FileUtil::KeepCopy(path, std::vector<uint8_t>(c.bytes, c.bytes + std::strlen(c.bytes)),
                                       "unreadable", c.time, &error);
        ASSERT_TRUE(kept) << error;
        EXPECT_EQ(kept->path, DataDir() + "/" + c.name) << c.bytes;
        EXPECT_EQ(kept->existed, c.existed) << c.bytes;
    }
    for (const Case& c : cases) EXPECT_EQ(Slurp(DataDir() + "/" + c.name), c.bytes) << c.name;
    size_t files = 0;
    // Searching inside the name also counts a temporary that merely contains it. Game.data itself
    // does not exist, as KeepCopy works from the bytes passed in.
    for (const auto& e : fs::directory_iterator(DataDir())) files += e.path().filename().string().find("Game.data") != std::string::npos;
    EXPECT_EQ(files, 6u) << "five copies and the plain one; no temporaries";
}

TEST_F(StorageTest, KeepCopyIntoMissingDirectoryFails) {
    std::string error;
    EXPECT_FALSE(FileUtil::KeepCopy(DataDir() + "/none/Game.data", {1}, "unreadable", 0, &error));
    EXPECT_NE(error.find("Game.data"), std::string::npos) << error;
}

TEST_F(StorageTest, UnusableEntriesAreSkippedNotFatal) {
    std::string text =
        R"({"ok":3,"big":4294967296,"neg":-2147483648,"arr":[1],"nul":null,"b":true,"f":1e300,"s":"x"})";
    int skipped = 0;
    auto values =
        PreferenceStore::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &skipped);
    ASSERT_TRUE(values);
    // Of eight entries five drop out: 4294967296 does not fit 32 bits, 1e300 does not fit a float,
    // and array, null and boolean have no preference type. The smallest int32 is kept.
    EXPECT_EQ(skipped, 5);
    EXPECT_EQ(std::get<int32_t>(values->at("ok")), 3);
    EXPECT_EQ(std::get<int32_t>(values->at("neg")), INT32_MIN);
    EXPECT_EQ(std::get<std::string>(values->at("s")), "x");
}

TEST_F(StorageTest, DefaultStoreLivesInTheConfigDirectory) {
    auto& store = PreferenceStore::Default();
    EXPECT_EQ(store.Path(), DataDir() + "/config/preferences.json");
    store.SetString("k", "v");
    ASSERT_TRUE(store.Flush());
    EXPECT_TRUE(FileUtil::Exists(DataDir() + "/config/preferences.json"));
}

} // namespace
} // namespace Orvane
