/*
 * Checks how table rows become pending local notifications, and how single ones are registered,
 * replaced and cancelled. The tests go in through NotificationSchedule or NotificationManager,
 * step a few frames so the request gets through, and read the outcome from LocalNotifications.
 * Whole-table tests compare the set of pending ids with one built from the rows by the same naming
 * rule. Due times are compared with a second of slack, as the clock may move between two readings.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "data/CSVUtility.h"
#include "data/NotificationInfoUtility.h"
#include "localization/LanguageUtility.h"
#include "platform/engine/Log.h"
#include "platform/sdk/notifications/LocalNotifications.h"
#include "platform/time/WallClock.h"
#include "save/OptionDataManager.h"
#include "services/NotificationManager.h"
#include "support/OptionPopupsFixture.h"

namespace Orvane {
namespace {

namespace LN = LocalNotifications;

using NotificationScheduleTest = Testing::OptionPopupsTest;

// Today's local date with the given clock time. tm_isdst is -1 so that mktime works out summer
// time itself: the new hour may lie on the other side of a clock change from the present one.
WallClock::TimePoint LocalAt(int hour, int minute, int second) {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

TEST_F(NotificationScheduleTest, EachRowIsScheduledOnceAndARepeatingRowForSevenMoreDays) {
    OptionDataManager::Instance()->LocalPush(true);
    NotificationSchedule::UpdatePush();
    StepFrames(3);
    std::set<std::string> ids;
    for (const LN::Pending& p : LN::PendingNow()) ids.insert(p.notification.id);
    std::set<std::string> expected;
    for (const NotificationInfoCSVData& row : *NotificationInfoUtility::NotificationInfoData()) {
        expected.insert(row.CategoryType());
        // The first notification has the plain category as its id and its repeats add the suffixes
        // 0 to 6, so a repeating row yields 1 + 7 = 8 ids.
        if (row.Repeatinterval())
            for (int k = 0; k < 7; ++k) expected.insert(row.CategoryType() + "_Repeat_" + std::to_string(k));
    }
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(ids.size(), 17u) << "two repeating rows of eight and one single";
    for (const LN::Pending& p : LN::PendingNow()) {
        const LN::Notification& n = p.notification;
        EXPECT_EQ(n.trigger.kind, LN::Trigger::Kind::Delay);
        EXPECT_FALSE(n.trigger.repeats) << "none repeats by itself";
        EXPECT_EQ(n.largeIcon, "notification_large_icon.png");
        // rfind from position 0 can match only at the very start, so npos means the text does not
        // begin with the key prefix.
        EXPECT_EQ(n.title.rfind("PUSH_", 0), std::string::npos) << n.id << ": the title is a text, not its key";
        EXPECT_EQ(n.body.rfind("PUSH_", 0), std::string::npos) << n.id << ": the body is a text, not its key";
    }
    // The repeats of a row follow its first one a day apart.
    auto due = [&](const std::string& id) {
        for (const LN::Pending& p : LN::PendingNow())
            if (p.notification.id == id) return p.dueMs;
        // An id that is not pending gives -1, which throws the differences below far outside their
        // tolerance.
        return int64_t(-1);
    };
    // Suffix 0 already is the next day, so suffix 6 lies seven days after the first. Due times are
    // in milliseconds: 86400e3 is one day.
    EXPECT_NEAR(double(due("Lunch_Reminder_Repeat_0") - due("Lunch_Reminder")), 86400e3, 1000);
    EXPECT_NEAR(double(due("Lunch_Reminder_Repeat_6") - due("Lunch_Reminder")), 7 * 86400e3, 1000);
}

TEST_F(NotificationScheduleTest, RebuildingCancelsWhatWasPendingAndClearsTheBadge) {
    OptionDataManager::Instance()->LocalPush(true);
    // This id is in no table row, so only cancelling can remove it. The count of 17 at the end
    // shows that the table's own ids were registered afterwards.
    LN::Notification stale;
    stale.id = "Old_Campaign";
    stale.trigger.seconds = 600;
    LN::Schedule(stale);
    LN::SetBadge(4);
    NotificationSchedule::UpdatePush();
    StepFrames(3);
    EXPECT_EQ(LN::Badge(), 0);
    for (const LN::Pending& p : LN::PendingNow()) EXPECT_NE(p.notification.id, "Old_Campaign");
    EXPECT_EQ(LN::PendingNow().size(), 17u);
}

TEST_F(NotificationScheduleTest, WithTheOptionOffNothingIsTouched) {
    // Nothing here turns LocalPush on. UpdatePush must then neither cancel this notification nor
    // add rows of the table.
    LN::Notification other;
    other.id = "Kept";
    other.trigger.seconds = 600;
    LN::Schedule(other);
    NotificationSchedule::UpdatePush();
    StepFrames(3);
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    EXPECT_EQ(LN::PendingNow()[0].notification.id, "Kept");
}

// A huge table (here 20 000 rows) costs one pass: the service keeps 64 ids, so only those are
// registered, the first 64 ids of the table, a repeated id with its last row; one log line tells.
TEST_F(NotificationScheduleTest, AHugeTableRegistersOnlyWhatTheServiceKeeps) {
    // The first line names the columns and the second gives their types, so neither counts as a
    // row: 1 + 19999 + 1 leaves 20001 in the table.
    std::string csv =
        "Index,Use,CategoryType,Title,Contents,ContentsCount,StartHour,StartMin,Repeatinterval\n"
        "int,bool,string,string,string,int,int,int,bool\n";
    // Row 0 repeats (8 ids), rows 1.. are single; row 5 comes again at the end with another time.
    csv += "1,TRUE,Daily,PUSH_TITLE_01,PUSH_CONTENTS_01,4,12,30,TRUE\n";
    for (int i = 1; i < 20000; ++i)
        csv += std::to_string(i + 1) + ",TRUE,Cat" + std::to_string(i) +
               ",PUSH_TITLE_03,PUSH_CONTENTS_03,4,18,0,FALSE\n";
    // Cat5 is among the first 64 ids, so its replacement can be seen in the pending list: due at
    // 6:15 instead of 18:00.
    csv += "20001,TRUE,Cat5,PUSH_TITLE_03,PUSH_CONTENTS_03,4,6,15,FALSE\n";
    auto table = CSVUtility::DeserializeList<NotificationInfoCSVData>(csv);
    ASSERT_EQ(table->size(), 20001u);
    NotificationManager* m = NotificationManager::Instance();
    Log::StartCapture();
    int registered = NotificationSchedule::RegisterRows(*m, *table, WallClock::Now());
    const std::vector<std::string> lines = Log::Captured();
    Log::StopCapture();
    StepFrames(3);
    EXPECT_EQ(registered, 64);
    std::set<std::string> ids, expected = {"Daily"};
    for (int k = 0; k < 7; ++k)
        expected.insert("Daily_Repeat_" + std::to_string(k));
    // Daily and its seven repeats take 8 of the 64 places, which leaves 56 for Cat1 to Cat56.
    for (int i = 1; i <= 56; ++i)
        expected.insert("Cat" + std::to_string(i));
    int64_t cat5Due = -1;
    for (const LN::Pending& p : LN::PendingNow()) {
        ids.insert(p.notification.id);
        if (p.notification.id == "Cat5") cat5Due = p.dueMs;
    }
    EXPECT_EQ(ids, expected);
    // DelayUntil answers in seconds and dueMs is in milliseconds, hence the factor of 1000 below.
    const double lastRow = NotificationSchedule::DelayUntil(6, 15, WallClock::Now());
    const int64_t nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(WallClock::Now().time_since_epoch()).count();
    EXPECT_NEAR(double(cat5Due - nowMs), lastRow * 1000, 1000) << "the last row of Cat5";
    // The table holds 8 + 19999 = 20007 different ids, and 20007 - 64 = 19943 are left out. The
    // second Cat5 row is counted apart as the one replaced.
    size_t told = 0;
    for (const std::string& line : lines)
        told += line.find("19943 beyond the 64 the service keeps left out, 1 repeated ids replaced") !=
                std::string::npos;
    EXPECT_EQ(told, 1u);
}

// A start time equal to the present counts as reached: 9:00 asked at 9:00:00 gives a whole day,
// 86400 seconds. Midnight asked at 23:59:30 is 30 seconds away, across the change of date.
TEST_F(NotificationScheduleTest, AStartTimeNotYetReachedIsTodayAndOneReachedIsTomorrow) {
    EXPECT_DOUBLE_EQ(NotificationSchedule::DelayUntil(9, 0, LocalAt(8, 59, 0)), 60.0);
    EXPECT_DOUBLE_EQ(NotificationSchedule::DelayUntil(9, 0, LocalAt(9, 0, 0)), 86400.0);
    EXPECT_DOUBLE_EQ(NotificationSchedule::DelayUntil(0, 0, LocalAt(23, 59, 30)), 30.0);
}

TEST_F(NotificationScheduleTest, RegisteringAPendingIdReplacesItAndAnswersWhetherItWasPending) {
    NotificationManager* m = NotificationManager::Instance();
    m->RegistLocalNotification("Daily", "t", "first", 600.0, false);
    StepFrames(3);
    bool pending = false;
    m->IsScheduledNotification("Daily", [&](bool p) { pending = p; });
    StepFrames(2);
    EXPECT_TRUE(pending);
    // The first call passes a delay in seconds, this one a point in time, which becomes a calendar
    // trigger holding hour 21 and minute 15. One pending entry with the new body proves
    // replacement, not addition.
    m->RegistLocalNotification("Daily", "t", "second", LocalAt(21, 15, 40), true);
    StepFrames(3);
    ASSERT_EQ(LN::PendingNow().size(), 1u);
    const LN::Notification n = LN::PendingNow()[0].notification;
    EXPECT_EQ(n.body, "second");
    EXPECT_EQ(n.trigger.kind, LN::Trigger::Kind::Calendar);
    EXPECT_EQ(n.trigger.hour, 21);
    EXPECT_EQ(n.trigger.minute, 15);
    EXPECT_EQ(n.sound, "SE_Push1.mp3");
    m->CancelScheduledNotification("Daily");
    // pending is still true from the earlier answer, so it can turn false only if the callback
    // runs and says so.
    m->IsScheduledNotification("Daily", [&](bool p) { pending = p; });
    StepFrames(2);
    EXPECT_FALSE(pending);
}

} // namespace
} // namespace Orvane
