/*
 * Exercises local notifications from scheduling to delivery: due times, the schedule file,
 * permission, and the arguments handed to a desktop notifier. Tests schedule notifications, step
 * frames or simulate a restart, then compare the pending list, the delivered log and the badge. A
 * restart clears the memory, moves the virtual clock and reads the file again, so whatever is
 * still there afterwards came from the file. Several tests write that file by hand to check that
 * bad entries are dropped while good ones stay.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

namespace LN = LocalNotifications;

// The virtual clock's first moment, as a local time of day: the tests pick times relative to it.
WallClock::TimePoint LocalToday(WallClock::TimePoint day, int hour, int minute, int second) {
    std::time_t t = std::chrono::system_clock::to_time_t(day);
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // Lets mktime work out whether daylight saving applies at the new hour; the flag copied from
    // the original time could shift the result by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// Milliseconds since the epoch, the unit of dueMs and of "due" in the schedule file.
int64_t Ms(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

class LocalNotificationsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before Start, which reads the schedule file from below this root. The start
        // time is also taken here, before a restart can move the clock.
        StoragePaths::SetRootOverride(DataDir());
        _start = WallClock::Now();
        LN::Reset();
        LN::Configure({});
        LN::Start();
    }
    void TearDown() override {
        // Reset can still write unsaved changes, so it runs while the storage root points into the
        // test's directory.
        LN::Reset();
        WallClock::SetVirtualStart(_start);
        EngineTest::TearDown();
        StoragePaths::SetRootOverride("");
    }
    // A later start of the game, `seconds` on: memory forgotten, the file read again.
    void RestartAfter(double seconds) {
        // The clock moves before Start, because Start compares the stored due times with it. The
        // offset counts from the first start, not from the last restart: 3600 followed by 3700 is
        // only 100 s apart.
        LN::Reset();
        WallClock::SetVirtualStart(_start + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                                                std::chrono::duration<double>(seconds)));
        LN::Configure({});
        LN::Start();
    }
    static LN::Notification Delay(const std::string& id, double seconds, bool repeats = false) {
        LN::Notification n;
        n.id = id;
        n.title = "Title " + id;
        n.body = "Body " + id;
        n.trigger.kind = LN::Trigger::Kind::Delay;
        n.trigger.seconds = seconds;
        n.trigger.repeats = repeats;
        return n;
    }
    WallClock::TimePoint _start;
};

TEST_F(LocalNotificationsTest, AScheduleSurvivesARestartAndWhatFellDueMeanwhileIsShownOnceAtStart) {
    LN::Schedule(Delay("soon", 600));
    LN::Schedule(Delay("later", 7200));
    StepFrames(2);
    RestartAfter(3600);
    // At 3600 s the 600 s delay has passed and the 7200 s one has not.
    ASSERT_EQ(LN::DeliveredLog().size(), 1u);
    EXPECT_EQ(LN::DeliveredLog()[0].id, "soon");
    EXPECT_FALSE(LN::DeliveredLog()[0].desktop) << "the virtual clock never reaches the desktop";
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    EXPECT_EQ(LN::PendingNow()[0].notification.id, "later");
    EXPECT_EQ(LN::Badge(), 1);
    RestartAfter(3700);
    EXPECT_TRUE(LN::DeliveredLog().empty()) << "a shown notification is gone from the file";
}

TEST_F(LocalNotificationsTest, ANotificationFallingDueWhileTheGameRunsIsShownThatFrame) {
    LN::Schedule(Delay("short", 1.0));
    StepFrames(1);
    EXPECT_TRUE(LN::DeliveredLog().empty());
    StepSeconds(1.1);
    ASSERT_EQ(LN::DeliveredLog().size(), 1u);
    EXPECT_TRUE(LN::PendingNow().empty());
}

TEST_F(LocalNotificationsTest, TheSameIdReplacesThePendingOneAndCancelAllEmptiesTheFile) {
    LN::Schedule(Delay("a", 600));
    // The replacement is due at 1200 s, later than "b" at 600 s, yet it is read at index 0: the
    // list is not sorted by due time.
    LN::Notification again = Delay("a", 1200);
    again.body = "newer";
    LN::Schedule(again);
    LN::Schedule(Delay("b", 600));
    ASSERT_EQ(LN::PendingNow().size(), 2u);
    EXPECT_EQ(LN::PendingNow()[0].notification.body, "newer");
    LN::Cancel("b");
    EXPECT_EQ(LN::PendingNow().size(), 1u);
    LN::CancelAll();
    // Restarting at the same moment makes nothing fall due, so an empty list can only come from an
    // empty file.
    RestartAfter(0);
    EXPECT_TRUE(LN::PendingNow().empty());
}

// The file as written now: its bytes and its inode (every atomic write makes a new one).
struct FileNow {
    std::string bytes;
    ino_t inode = 0;
    // Compares the inode as well as the bytes, so a rewrite with the same content still counts as
    // a difference.
    bool operator==(const FileNow&) const = default;
};
FileNow ReadNow() {
    FileNow f;
    struct stat st {};
    // A file that does not exist leaves inode 0 and no bytes.
    if (stat(LN::FilePath().c_str(), &st) == 0) f.inode = st.st_ino;
    if (auto b = FileUtil::ReadFile(LN::FilePath())) f.bytes.assign(b->begin(), b->end());
    return f;
}

// Runs `work` once, inside the next frame.
struct InFrame : Component {
    std::function<void()> work;
    void Update() override {
        // The work is taken out before it runs, so later Updates find it empty and do nothing.
        if (auto w = std::exchange(work, {})) w();
    }
};
void NextFrameRun(std::function<void()> work) {
    GameObject::Create("InFrame")->AddComponent<InFrame>()->work = std::move(work);
}

// A rebuilt schedule is many changes in one frame: the file is written once, at the end of the frame,
// not rewritten and fsynced for each of them.
TEST_F(LocalNotificationsTest, ChangesMadeInAFrameReachTheFileOnceAtItsEnd) {
    LN::Schedule(Delay("before", 600));
    const FileNow before = ReadNow();
    ASSERT_NE(before.bytes.find("before"), std::string::npos)
        << "outside a frame a change is written at once";
    std::vector<FileNow> during;
    NextFrameRun([&] {
        LN::CancelAll();
        during.push_back(ReadNow());
        for (int i = 0; i < 20; ++i) {
            LN::Schedule(Delay("n" + std::to_string(i), 600 + i));
            during.push_back(ReadNow());
        }
        LN::SetBadge(3);
        during.push_back(ReadNow());
    });
    StepFrames(1);
    // One reading after CancelAll, one after each of the 20 schedules and one after SetBadge: 1 +
    // 20 + 1.
    ASSERT_EQ(during.size(), 22u);
    for (const FileNow& f : during)
        EXPECT_TRUE(f == before) << "nothing written inside the frame";
    const FileNow after = ReadNow();
    EXPECT_NE(after.inode, before.inode);
    RestartAfter(0);
    EXPECT_EQ(LN::PendingNow().size(), 20u);
    EXPECT_EQ(LN::Badge(), 3);
    StepFrames(2);
    // The inode is unchanged too, so neither the restart nor the two frames rewrote the file.
    EXPECT_TRUE(ReadNow() == after) << "a frame without changes writes nothing";
}

// Changes not yet written when the service is reset mid-frame reach the file, not an emptied memory.
TEST_F(LocalNotificationsTest, ChangesNotYetWrittenAreWrittenWhenTheServiceIsReset) {
    bool done = false;
    NextFrameRun([&] {
        LN::Schedule(Delay("kept", 600));
        // Runs before the frame ends, when the schedule call above has not yet been written out.
        LN::Reset();
        done = true;
    });
    StepFrames(1);
    ASSERT_TRUE(done);
    LN::Configure({});
    // Start is not called here: reading the list after Configure is enough to bring back what the
    // file holds.
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    EXPECT_EQ(LN::PendingNow()[0].notification.id, "kept");
}

TEST_F(LocalNotificationsTest, RepeatingOnesShowOnceForMissedTimesAndStayForTheNext) {
    LN::Notification daily;
    daily.id = "daily";
    daily.title = "t";
    daily.trigger.kind = LN::Trigger::Kind::Calendar;
    daily.trigger.hour = 10;
    daily.trigger.minute = 0;
    daily.trigger.repeats = true;
    LN::Schedule(daily);
    LN::Schedule(Delay("hourly", 3600, true));
    // The hourly one missed 72 times (259200 / 3600) and the daily one several, yet the log holds
    // one showing of each.
    RestartAfter(3 * 86400.0 + 60);  // three days away
    EXPECT_EQ(LN::DeliveredLog().size(), 2u);
    ASSERT_EQ(LN::PendingNow().size(), 2u);
    int64_t now = Ms(WallClock::Now());
    for (const LN::Pending& p : LN::PendingNow()) {
        EXPECT_GT(p.dueMs, now) << p.notification.id;
        // The daily one has the longest wait of the two, so 24 hours bounds both.
        EXPECT_LE(p.dueMs, now + 86400LL * 1000) << p.notification.id;
    }
}

TEST_F(LocalNotificationsTest, TheTimeOfDayIsTodayUntilItPassesThenTomorrow) {
    WallClock::TimePoint day = WallClock::Now();
    LN::Trigger t;
    t.kind = LN::Trigger::Kind::Calendar;
    t.hour = 9;
    t.minute = 0;
    // One minute before nine gives today's nine o'clock. Exactly nine already counts as passed and
    // gives the time 24 hours later, so a notification shown at its due time is not due again at
    // once.
    EXPECT_EQ(LN::NextDue(t, LocalToday(day, 8, 59, 0)), Ms(LocalToday(day, 9, 0, 0)));
    EXPECT_EQ(LN::NextDue(t, LocalToday(day, 9, 0, 0)), Ms(LocalToday(day, 9, 0, 0)) + 86400LL * 1000);
}

TEST_F(LocalNotificationsTest, UnusableTriggersAreRefused) {
    // The braces of each trigger fill kind, seconds, hour, minute and repeats, in that order.
    struct Case {
        LN::Trigger t;
        const char* why;
    } cases[] = {
        {{LN::Trigger::Kind::Delay, -1, 0, 0, false}, "negative delay"},
        {{LN::Trigger::Kind::Delay, 10, 0, 0, true}, "repeating more often than a minute"},
        {{LN::Trigger::Kind::Calendar, 0, 24, 0, false}, "hour 24"},
        {{LN::Trigger::Kind::Calendar, 0, 9, 60, false}, "minute 60"},
    };
    for (const Case& c : cases) {
        // NextDue answers -1 for a trigger that has no usable time; Schedule must refuse the same
        // trigger through its callback.
        EXPECT_EQ(LN::NextDue(c.t, WallClock::Now()), -1) << c.why;
        LN::Notification n = Delay("x", 0);
        n.trigger = c.t;
        // ok starts as true, so only a callback that really reports a refusal passes.
        bool answered = false, ok = true;
        LN::Schedule(n, [&](bool r) {
            answered = true;
            ok = r;
        });
        StepFrames(1);
        EXPECT_TRUE(answered && !ok) << c.why;
    }
    EXPECT_TRUE(LN::PendingNow().empty());
}

TEST_F(LocalNotificationsTest, ADamagedFileStartsEmptyAndBadEntriesAreDropped) {
    std::string path = LN::FilePath();
    ASSERT_TRUE(FileUtil::EnsureDirectory(StoragePaths::StateDir()));
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, std::string("{ not json")));
    RestartAfter(0);
    EXPECT_TRUE(LN::PendingNow().empty());
    // The first entry is whole and due in an hour (3600000 ms). The others have an empty id, an
    // unknown kind, or are a bare number instead of an object; each is dropped without costing the
    // good one.
    nlohmann::json j = {{"pending",
                         {{{"id", "good"}, {"title", "t"}, {"due", Ms(WallClock::Now()) + 3600000},
                           {"trigger", {{"kind", "delay"}, {"seconds", 60.0}}}},
                          {{"id", ""}, {"due", 1}},
                          {{"id", "nokind"}, {"due", 1}, {"trigger", {{"kind", "sometimes"}}}},
                          42}}};
    ASSERT_TRUE(FileUtil::WriteFileAtomic(path, j.dump()));
    RestartAfter(0);
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    EXPECT_EQ(LN::PendingNow()[0].notification.id, "good");
}

TEST_F(LocalNotificationsTest, PermissionIsAskedOnceAndRemembered) {
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::NotDetermined);
    LN::Settings deny;
    deny.grantPermission = false;
    // These settings decide how the permission request is answered. The restart below configures
    // the defaults again, so a refusal after it comes from the stored answer.
    LN::Configure(deny);
    bool granted = true;
    LN::RequestAuthorization(7, false, [&](bool g) { granted = g; }, {});
    StepFrames(1);
    EXPECT_FALSE(granted);
    RestartAfter(0);  // a later prompt would grant, but the answer was given
    LN::RequestAuthorization(7, false, [&](bool g) { granted = g; }, {});
    StepFrames(1);
    EXPECT_FALSE(granted);
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::Denied);
}

TEST_F(LocalNotificationsTest, TheNotifierGetsTheTextsAsArgumentsNeverAsMarkupOrOptions) {
    LN::Notification n;
    n.title = "--help; rm -rf ~";
    // Holds markup, quotes, shell syntax and a control character (0x07), each of which needs its
    // own treatment.
    n.body = "<b>bold</b> & \"quoted\" $(date)\x07";
    n.largeIcon = "notification_large_icon.png";
    std::vector<std::string> args = LN::NotifierArguments(n);
    ASSERT_GE(args.size(), 4u);
    // By convention "--" ends the options, so a title that begins with "--help" is taken as text.
    auto dashdash = std::find(args.begin(), args.end(), "--");
    ASSERT_NE(dashdash, args.end()) << "texts come after the end of the options";
    EXPECT_EQ(*(dashdash + 1), "--help; rm -rf ~");
    // The body has &, < and > escaped because a notifier may read it as markup, and it loses the
    // control character. Quotes and $(...) stay, as no shell sees them. The title above is passed
    // on unchanged.
    EXPECT_EQ(*(dashdash + 2), "&lt;b&gt;bold&lt;/b&gt; &amp; \"quoted\" $(date)");
    for (const std::string& a : args) EXPECT_EQ(a.find("--icon"), std::string::npos) << "a resource name is no file";
}

TEST_F(LocalNotificationsTest, TheNotifierIsFoundOnlyInAbsolutePathDirectories) {
    std::string bin = DataDir() + "/bin";
    ASSERT_TRUE(FileUtil::EnsureDirectory(bin));
    std::string tool = bin + "/embertide-test-notifier";
    ASSERT_TRUE(FileUtil::WriteFileAtomic(tool, std::string("#!/bin/sh\nexit 0\n")));
    // A file without the execute permission could not be run as a notifier.
    ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
    const char* old = std::getenv("PATH");
    // Copied before the first setenv, which may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    LN::Settings s;
    s.notifier = "embertide-test-notifier";
    LN::Configure(s);
    // The relative entry comes first and must be skipped, not end the search. With that entry
    // alone, nothing is found.
    setenv("PATH", ("relative/dir:" + bin).c_str(), 1);
    EXPECT_EQ(LN::FindNotifier(), tool);
    setenv("PATH", "relative/dir", 1);
    EXPECT_EQ(LN::FindNotifier(), "");
    // A notifier given as a full path must exist as well.
    s.notifier = bin + "/missing";
    LN::Configure(s);
    EXPECT_EQ(LN::FindNotifier(), "");
    // PATH belongs to the whole process, so later tests would otherwise search the changed one.
    setenv("PATH", saved.c_str(), 1);
}

} // namespace
} // namespace Orvane

namespace Orvane {
namespace {

TEST_F(LocalNotificationsTest, TheDesktopNotifierIsStartedWithoutAShellAndGetsEachTextAsOneArgument) {
    std::string bin = DataDir() + "/bin";
    std::string out = DataDir() + "/args.fifo";
    ASSERT_TRUE(FileUtil::EnsureDirectory(bin));
    std::string tool = bin + "/fake-notifier";
    // Writes each argument on a line of its own.
    ASSERT_TRUE(FileUtil::WriteFileAtomic(tool, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n"));
    ASSERT_EQ(chmod(tool.c_str(), 0755), 0);
    // Opening a named pipe waits for the other end, so the test needs no polling for the child's
    // output.
    ASSERT_EQ(mkfifo(out.c_str(), 0600), 0);
    LN::Settings s;
    s.desktop = true;
    // On the virtual clock a notification is normally logged without reaching the desktop; this
    // setting lifts that rule.
    s.desktopOnVirtualClock = true;
    s.notifier = tool;
    LN::Configure(s);
    LN::Start();
    // A delay of 0 s is due at once, so it is shown within the two frames stepped below.
    LN::Notification n = Delay("now", 0);
    // A shell that expanded this title would create the file "pwned", which the last check looks
    // for.
    n.title = "$(touch " + DataDir() + "/pwned); `id`";
    // Neither text contains a line break: the script writes one line per argument, so a break
    // would spoil the count of four.
    n.body = "line one";
    LN::Schedule(n);
    StepFrames(2);
    ASSERT_EQ(LN::DeliveredLog().size(), 1u);
    EXPECT_TRUE(LN::DeliveredLog()[0].desktop);
    // The child writes into a pipe: reading it waits for the child, and ends when the child is done.
    std::vector<std::string> lines;
    std::ifstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "--app-name=Embertide");
    EXPECT_EQ(lines[1], "--");
    EXPECT_EQ(lines[2], n.title);
    EXPECT_EQ(lines[3], "line one");
    EXPECT_FALSE(FileUtil::Exists(DataDir() + "/pwned"));
}

// A hand-edited or damaged schedule file must neither stop the game from starting nor leave
// entries behind that the service cannot deliver.
TEST_F(LocalNotificationsTest, WrongTypesInTheScheduleFileAreDroppedInsteadOfStoppingTheStart) {
    // An hour ahead, so an entry wrongly kept would show up as pending instead of being delivered
    // at the start.
    int64_t later = Ms(WallClock::Now()) + 3600000;
    nlohmann::json good = {{"id", "good"}, {"due", later}, {"trigger", {{"kind", "delay"}, {"seconds", 60.0}}}};
    // Each top-level value has the wrong type or, like 1e300, fits no integer, and must fall back
    // to its default. Among the entries, an hour that is text or out of range and a due time with
    // a fraction cost the whole entry.
    nlohmann::json j = {
        {"authorization", "yes"},
        {"options", 1e300},
        {"badge", "many"},
        {"remote", 1},
        {"pending",
         {good,
          {{"id", "texthour"}, {"due", later}, {"trigger", {{"kind", "calendar"}, {"hour", "nine"}, {"minute", 0}}}},
          {{"id", "hugehour"}, {"due", later}, {"trigger", {{"kind", "calendar"}, {"hour", 1e300}, {"minute", 0}}}},
          {{"id", "textrepeat"}, {"due", later}, {"trigger", {{"kind", "delay"}, {"seconds", 60}, {"repeats", 1}}}},
          {{"id", "textseconds"}, {"due", later}, {"trigger", {{"kind", "delay"}, {"seconds", "soon"}}}},
          {{"id", "fractiondue"}, {"due", 1.5}, {"trigger", {{"kind", "delay"}, {"seconds", 60}}}}}}};
    ASSERT_TRUE(FileUtil::EnsureDirectory(StoragePaths::StateDir()));
    ASSERT_TRUE(FileUtil::WriteFileAtomic(LN::FilePath(), j.dump()));
    ASSERT_NO_THROW(RestartAfter(0));
    EXPECT_EQ(LN::CurrentSettings().status, LN::AuthorizationStatus::NotDetermined);
    EXPECT_EQ(LN::Badge(), 0);
    EXPECT_FALSE(LN::IsRemoteRegistered());
    std::vector<std::string> ids;
    for (const LN::Pending& p : LN::PendingNow()) {
        ids.push_back(p.notification.id);
        // "textrepeat" stores the number 1, which must not be taken for true.
        EXPECT_FALSE(p.notification.trigger.repeats) << p.notification.id;
    }
    // Only a true "repeats" repeats, and a "seconds" that is no number reads as 0 s: both stay as
    // one-time notifications.
    EXPECT_EQ(ids, (std::vector<std::string>{"good", "textrepeat", "textseconds"}));
}

TEST_F(LocalNotificationsTest, StoredTriggersThatCouldNeverFireAreDroppedAtStart) {
    // One minute ago, so an entry that is kept is due right at the start.
    int64_t past = Ms(WallClock::Now()) - 60000;
    nlohmann::json j = {
        {"pending",
         {// Repeating every 0 s: its next time cannot be worked out.
          {{"id", "everyinstant"}, {"due", past}, {"trigger", {{"kind", "delay"}, {"seconds", 0}, {"repeats", true}}}},
          // 25:00 every day: it would be shown again at every frame.
          {{"id", "hour25"}, {"due", past}, {"trigger", {{"kind", "calendar"}, {"hour", 25}, {"repeats", true}}}},
          {{"id", "farpast"}, {"due", INT64_MIN}, {"trigger", {{"kind", "delay"}, {"seconds", 3600}, {"repeats", true}}}},
          {{"id", "fine"}, {"due", past}, {"trigger", {{"kind", "delay"}, {"seconds", 3600}, {"repeats", true}}}}}}};
    ASSERT_TRUE(FileUtil::EnsureDirectory(StoragePaths::StateDir()));
    ASSERT_TRUE(FileUtil::WriteFileAtomic(LN::FilePath(), j.dump()));
    RestartAfter(0);
    // An entry shown again at every frame would add to the log here.
    StepFrames(3);
    // "farpast" is dropped although its trigger is sound: the distance from INT64_MIN to now does
    // not fit in 64 bits.
    ASSERT_EQ(LN::DeliveredLog().size(), 1u);
    EXPECT_EQ(LN::DeliveredLog()[0].id, "fine");
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    // The surviving entry was due a minute ago and repeats hourly, so it has been shown once and
    // moved to a time still ahead.
    EXPECT_GT(LN::PendingNow()[0].dueMs, Ms(WallClock::Now()));
}

TEST_F(LocalNotificationsTest, AnIdStoredTwiceIsPendingOnce) {
    int64_t later = Ms(WallClock::Now()) + 3600000;
    // The two entries differ only in their body, which therefore tells which one was kept.
    auto entry = [&](const char* body) {
        return nlohmann::json{
            {"id", "twice"}, {"body", body}, {"due", later}, {"trigger", {{"kind", "delay"}, {"seconds", 60}}}};
    };
    nlohmann::json j = {{"pending", {entry("first"), entry("second")}}};
    ASSERT_TRUE(FileUtil::EnsureDirectory(StoragePaths::StateDir()));
    ASSERT_TRUE(FileUtil::WriteFileAtomic(LN::FilePath(), j.dump()));
    RestartAfter(0);
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    // The later entry in the file wins, just as scheduling an id again replaces the pending one.
    EXPECT_EQ(LN::PendingNow()[0].notification.body, "second");
}

TEST_F(LocalNotificationsTest, ATextThatIsNotUtf8IsStillScheduledAndKept) {
    LN::Notification n = Delay("bytes", 600);
    n.title = "caf\xe9";  // Latin-1, not UTF-8
    ASSERT_NO_THROW(LN::Schedule(n));
    RestartAfter(0);
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    EXPECT_EQ(LN::PendingNow()[0].notification.id, "bytes");
    // 0xe9 opens a three-byte sequence that never follows, so it is replaced by U+FFFD, the bytes
    // ef bf bd. The title is read after a restart and so shows what the file holds.
    EXPECT_EQ(LN::PendingNow()[0].notification.title, "caf\xef\xbf\xbd");
}

} // namespace
} // namespace Orvane
