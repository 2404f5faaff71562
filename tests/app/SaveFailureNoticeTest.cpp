// A player whose progress cannot be written (read-only data folder, full disk) is told once through
// the message box; the last good file stays as it was, and the progress reaches the disk with the
// first save after the folder can be written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/GameWiring.h"
#include "core/GameContext.h"
#include "core/ISceneServices.h"
#include "core/SceneBase.h"
#include "gameplay/MainUI.h"
#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/PlayerFileWrites.h"
#include "platform/storage/StoragePaths.h"
#include "save/OffLineDataManager.h"
#include "save/OffLineDataUtility.h"
#include "support/GameStartupFixture.h"
#include "support/Unwritable.h"
#include "popups/dialogs/MessageBox.h"
#include "popups/dialogs/SaveFailureNotice.h"
#include "ui/TextLookup.h"
#include "core/GameContext.h"
#include "save/GameSaves.h"

namespace Orvane {
namespace {

// The two ways writing is made to fail; the tests below run once for each.
enum class Fault { ReadOnlyFolder, FullDisk };

// Boots the whole game with working storage, then lets each test break it through Break() and
// watch the message box through NoticesOver().
class SaveFailure : public Testing::GameStartupTest, public ::testing::WithParamInterface<Fault> {
protected:
    void SetUp() override {
        GameStartupTest::SetUp();
        // The notification notice would otherwise hold the start-up until someone answers it, and
        // the wait below would run out.
        NoticeAnsweredEarlier();
        AppOptions options;
        options.crowd = 10;
        InstallGame(*game);
        Boot(options, game->Hooks().buildInGameField);
        ASSERT_TRUE(RunUntil([] {
            MainUI* m = MainUI::Instance();
            return m && m->GameReadyGroup() && m->GameReadyGroup()->ActiveInHierarchy();
        }, 15));
        box = MessageBox::Instance();
        ASSERT_NE(box, nullptr);
        text = TextLookup::Get(SaveFailureNotice::kTextKey);
    }
    // Holds the guard of the chosen fault while the other stays empty. The fault lasts as long as
    // this object, so its scope decides when writing works again.
    struct Broken {
        std::optional<Testing::ReadOnlyFolders> readOnly;
        std::optional<Testing::FileSizeLimit> full;
    };
    std::unique_ptr<Broken> Break() {
        auto b = std::make_unique<Broken>();
        if (GetParam() == Fault::ReadOnlyFolder)
            b->readOnly.emplace(std::vector<std::string>{StoragePaths::PersistentDataDir() + "/Data",
                                                         StoragePaths::ConfigDir()});
        else
            b->full.emplace(1);
        return b;
    }
    // Steps `seconds` and counts how often the notice came up.
    int NoticesOver(double seconds) {
        // Counts the moments the notice appears, not the frames it is visible. `was` starts false,
        // so a notice already up on entry counts as one. Other messages in the same box do not
        // count, since the text and the confirm button must match.
        int shown = 0;
        bool was = false;
        // Looks once per frame at 60 frames a second, so 0.5 gives 30 looks. The look comes before
        // the step, so the state after the last step is left to the caller.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            bool now = box->IsShowing() && box->ConfirmShown() && box->ShownText() == text;
            shown += now && !was;
            was = now;
            StepFrames(1);
        }
        return shown;
    }
    OffLineDataManager& M() { return *OffLineDataManager::Instance(); }
    std::string GameFile() { return OffLineDataUtility::FullPath(OffLineDataManager::_localGameDataPath); }
    MessageBox* box = nullptr;
    std::string text;
};

TEST_P(SaveFailure, IsToldOnceAndProgressIsKeptOnceTheFolderWorksAgain) {
    EXPECT_NE(text, SaveFailureNotice::kTextKey) << "the notice has a text";
    M().PlayGameData()->AliveSec(100);
    ASSERT_TRUE(M().SaveGameData());
    // The file as it is with 100 seconds in it, compared byte for byte after the failed saves.
    const auto good = FileUtil::ReadFile(GameFile());
    ASSERT_TRUE(good);
    {
        // Ends with this block, so the save right after it meets a working folder.
        auto fault = Break();
        M().PlayGameData()->AliveSec(250);
        // Captures just this one save, so the count below is of the lines a single failure writes.
        Log::StartCapture();
        EXPECT_FALSE(M().SaveGameData());
        int why = 0;
        for (const auto& line : Log::Captured()) why += line.find("Save: ") != std::string::npos;
        Log::StopCapture();
        EXPECT_EQ(why, 1) << "the log says why";
        EXPECT_EQ(NoticesOver(1), 1);
        ASSERT_TRUE(box->IsShowing());
        EXPECT_EQ(box->ShownText(), text);
        box->ClickConfirmBtn();
        EXPECT_TRUE(SaveFailureNotice::Current().Seen());
        // Later saves keep trying, and keep failing quietly.
        for (int i = 0; i < 3; ++i) {
            // Sets 300, 301 and 302 in turn. None reaches the disk here, but the last one stays in
            // memory for the save that succeeds.
            M().PlayGameData()->AliveSec(300 + i);
            EXPECT_FALSE(M().SaveGameData());
            EXPECT_EQ(NoticesOver(0.5), 0);
        }
        EXPECT_TRUE(PlayerFileWrites::Failing());
        EXPECT_TRUE(FileUtil::ReadFile(GameFile()) == good) << "the last good file is untouched";
    }
    EXPECT_TRUE(M().SaveGameData());
    EXPECT_FALSE(PlayerFileWrites::Failing());
    EXPECT_EQ(NoticesOver(0.5), 0);
    // Loads the data back, so that the check is on what was saved: 302, the last value set during
    // the fault, and not the 100 of the old file.
    GameContext::Current().Saves().ReopenRecords();
    M().LoadGameData();
    EXPECT_EQ(M().PlayGameData()->AliveSec(), 302);
}

TEST_P(SaveFailure, NoticeSweptAwayUnseenComesBackWithTheNextFailure) {
    // Held to the end of the test, so each save here fails.
    auto fault = Break();
    EXPECT_FALSE(M().SaveGameData());
    EXPECT_EQ(NoticesOver(0.5), 1);
    // A scene change clears the boxes before the player closed it.
    GameContext::Current().SceneServices().SceneGone();
    EXPECT_FALSE(box->IsShowing());
    EXPECT_FALSE(SaveFailureNotice::Current().Seen());
    EXPECT_FALSE(M().SaveGameData());
    EXPECT_EQ(NoticesOver(0.5), 1);
    box->ClickConfirmBtn();
    EXPECT_FALSE(M().SaveGameData());
    EXPECT_EQ(NoticesOver(0.5), 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, SaveFailure, ::testing::Values(Fault::ReadOnlyFolder, Fault::FullDisk),
                         [](const ::testing::TestParamInfo<Fault>& i) {
                             // Ends the test names in the fault's name instead of an index;
                             // googletest accepts only letters, digits and underscores here.
                             return std::string(i.param == Fault::ReadOnlyFolder ? "ReadOnlyFolder" : "FullDisk");
                         });

} // namespace
} // namespace Orvane
