// Files written during a frame go to the background: written in the order queued, outcomes handed
// back on the main thread on a later frame, a failure leaves the old file, a write right before the
// end is kept. Outside a frame they are written at once.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/FileWriteQueue.h"
#include "support/EngineFixture.h"
#include "support/Unwritable.h"

namespace Orvane {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

std::string Read(const std::string& path) {
    auto b = FileUtil::ReadFile(path);
    // The marker tells a missing file from an empty one, which reads as "".
    return b ? std::string(b->begin(), b->end()) : "<none>";
}

// Runs its job in the next frame's Update, as game code saves.
struct DuringFrame : Component {
    std::function<void()> job;
    void Update() override {
        // Emptied before the call, so the job runs once even though Update comes again in each
        // later frame.
        if (auto f = std::exchange(job, nullptr)) f();
    }
};

// One outcome as a callback received it, with the thread it ran on so that tests can check it was
// the main one.
struct Heard {
    int index = -1;
    bool written = false;
    std::string error;
    std::thread::id thread;
};

class FileWriteQueueTest : public Testing::EngineTest {
protected:
    // Runs `job` inside one frame; answers what was heard by the end of that frame.
    size_t InFrame(std::function<void()> job) {
        // The object is made on first use and serves the later calls of the same test.
        if (!_host) _host = GameObject::Create("saver")->AddComponent<DuringFrame>();
        _host->job = std::move(job);
        StepFrames(1);
        return heard.size();
    }
    DuringFrame* _host = nullptr;
    FileWriteQueue::Done Listen(int index) {
        // The callback holds a pointer to the fixture, so the outcome has to arrive before the
        // test ends; the tests step frames or flush for that.
        return [this, index](bool written, const std::string& error) {
            heard.push_back({index, written, error, std::this_thread::get_id()});
        };
    }
    std::vector<Heard> heard;
};

TEST_F(FileWriteQueueTest, WritesInOrderAndHandsOutcomesBackOnALaterFrame) {
    const std::string a = DataDir() + "/Data/a.data", b = DataDir() + "/b.data";
    EXPECT_EQ(InFrame([&] {
                  // Even numbers go to a and odd ones to b, so the last contents are v18 and v19.
                  // A write overtaking another to the same path would leave an older number there.
                  for (int i = 0; i < 20; ++i)
                      EXPECT_TRUE(FileWriteQueue::Write(i % 2 ? b : a, Bytes("v" + std::to_string(i)), Listen(i)));
              }),
              0u)
        << "nothing is told in the frame that wrote";
    EXPECT_TRUE(FileWriteQueue::Pending());
    StepSeconds(1);
    ASSERT_EQ(heard.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(heard[i].index, i);
        EXPECT_TRUE(heard[i].written) << heard[i].error;
        EXPECT_EQ(heard[i].thread, std::this_thread::get_id());
    }
    EXPECT_FALSE(FileWriteQueue::Pending());
    EXPECT_EQ(Read(a), "v18") << "the newest content stays";
    EXPECT_EQ(Read(b), "v19");
}

TEST_F(FileWriteQueueTest, OutcomesComeOnTheSameFrameInEveryRun) {
    // On the virtual clock the frame does not depend on how fast the disk is.
    std::vector<int> frames;
    for (int run = 0; run < 3; ++run) {
        heard.clear();
        InFrame([&] { FileWriteQueue::Write(DataDir() + "/f" + std::to_string(run), Bytes("x"), Listen(run)); });
        int n = 0;
        // The limit of 600 frames keeps the loop from running forever when no outcome comes.
        while (heard.empty() && n < 600) {
            StepFrames(1);
            ++n;
        }
        frames.push_back(n);
    }
    // InFrame has already stepped the frame that wrote, so a count above 0 means the outcome came
    // on a later one.
    EXPECT_GT(frames[0], 0);
    EXPECT_EQ(frames[1], frames[0]);
    EXPECT_EQ(frames[2], frames[0]);
}

enum class Fault { ReadOnlyFolder, FullDisk };

class FileWriteQueueFault : public FileWriteQueueTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(FileWriteQueueFault, FailureIsToldOnTheMainThreadAndTheOldFileStays) {
    const std::string dir = DataDir() + "/Data", path = dir + "/GameData.data";
    InFrame([&] { FileWriteQueue::Write(path, Bytes("kept"), Listen(0)); });
    // The first content must be on disk before the fault is set up, or there would be no old file
    // to keep.
    FileWriteQueue::Flush();
    ASSERT_EQ(heard.size(), 1u);
    {
        // Whichever of the two is filled holds its fault until the block ends, and its destructor
        // lifts it before the file is read again.
        std::optional<Testing::ReadOnlyFolders> readOnly;
        std::optional<Testing::FileSizeLimit> full;
        if (GetParam() == Fault::ReadOnlyFolder)
            readOnly.emplace(std::vector<std::string>{dir});
        else
            full.emplace(1);
        InFrame([&] { FileWriteQueue::Write(path, Bytes("lost"), Listen(1)); });
        // The write happens in the background, so time is stepped inside the block, while the
        // fault is still in force.
        StepSeconds(1);
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[1].written);
    EXPECT_NE(heard[1].error.find(path), std::string::npos) << heard[1].error;
    EXPECT_EQ(heard[1].thread, std::this_thread::get_id());
    EXPECT_EQ(Read(path), "kept");
}

INSTANTIATE_TEST_SUITE_P(Faults, FileWriteQueueFault, ::testing::Values(Fault::ReadOnlyFolder, Fault::FullDisk),
                         [](const ::testing::TestParamInfo<Fault>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return std::string(i.param == Fault::ReadOnlyFolder ? "ReadOnlyFolder" : "FullDisk");
                         });

TEST_F(FileWriteQueueTest, AWriteInTheLastFrameIsOnDiskWhenTheGameEnds) {
    const std::string path = DataDir() + "/Data/GameData.data";
    const std::vector<uint8_t> bytes(256 * 1024, 0x5a);
    InFrame([&] { FileWriteQueue::Write(path, bytes, Listen(0)); });
    // What the game does as it ends, after its last frame.
    FileWriteQueue::Flush();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].written);
    EXPECT_TRUE(FileUtil::ReadFile(path) == bytes);
    EXPECT_EQ(FileUtil::RemoveStaleTemporaries(path), 0) << "no temporary file left";
}

TEST_F(FileWriteQueueTest, OutsideAFrameWritesAtOnceAfterWhatIsQueued) {
    const std::string path = DataDir() + "/now.data";
    InFrame([&] { FileWriteQueue::Write(path, Bytes("older"), Listen(0)); });
    // The queued write is finished first. If it came after this one, "older" would replace "now"
    // on disk.
    EXPECT_TRUE(FileWriteQueue::Write(path, Bytes("now"), Listen(1)));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].index, 0);
    EXPECT_EQ(heard[1].index, 1);
    EXPECT_EQ(Read(path), "now");
    // A plain file where the parent folder should be makes the next write impossible.
    ASSERT_TRUE(FileUtil::WriteFileAtomic(DataDir() + "/a-file", std::string("not a folder")));
    // Outside a frame the result is known on return, so the failure comes back both as the return
    // value and through the callback. Inside a frame, true is returned before the outcome is
    // known.
    EXPECT_FALSE(FileWriteQueue::Write(DataDir() + "/a-file/below", Bytes("x"), Listen(2))) << "its failure is answered";
    EXPECT_FALSE(heard.back().written);
}

} // namespace
} // namespace Orvane
