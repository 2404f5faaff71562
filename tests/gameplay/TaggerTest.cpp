/*
 * Checks the tagger's turning patterns, from the table arithmetic to the timed head movement, and
 * then the HUD countdown. Tests that need known timings build the field and swap their own table
 * into CSVDataManager, the shared place the tagger's patterns are looked up. A pattern reports
 * twice: once when the watch begins and once when it is over. InitTagger stops a running pattern,
 * and tests give the head 1.1 seconds to settle at angle 0 before measuring.
 */
#include "GameplayFixture.h"
#include "ui/PopupKit.h"
#include "audio/SoundManager.h"
#include "gameplay/GameSound.h"

namespace Orvane {
namespace {

using Testing::GameplayTest;

// Holds two patterns, 7 with one turn and 8 with three. The second CSV line gives the column
// types, and quoted cells carry the comma-separated arrays, whose entries pair up turn by turn.
TaggerTable OnePattern() {
    TaggerTable t;
    auto rows = CSVUtility::DeserializeDictionary<int, TaggerCSVData>(std::string(
        "Index,RotateStage,RotateAngle,RotateSpeed,RotateStop,Level\n"
        "int,int,float[],float[],float[],Level\n"
        "7,1,\"180\",\"1.5\",\"2\",EASY\n"
        "8,3,\"90,40,180\",\"1,0.5,1\",\"0.5,0.25,3\",NORMAL\n"));
    for (const auto& [k, v] : *rows) t.Add(k, v);
    return t;
}

// The patterns a test plays, in place of the run's loaded table.
void UsePatterns(TaggerTable table) { CSVDataManager::Instance()->TAGGERINFO(std::make_shared<TaggerTable>(std::move(table))); }

// Uses no fixture, so it makes its own GameContext before touching the data manager.
TEST(TaggerUtilityTest, TotalTimeSumsTurnsAndEveryPauseButTheLast) {
    GameContext context;
    UsePatterns(OnePattern());
    EXPECT_FLOAT_EQ(TaggerUtility::GetTotalTime(7), 1.5f);
    // Pattern 8 turns for 1 + 0.5 + 1 seconds and pauses for 0.5 + 0.25; its last stop of 3 is the
    // watch and is left out.
    EXPECT_FLOAT_EQ(TaggerUtility::GetTotalTime(8), 2.5f + 0.75f);
    EXPECT_FLOAT_EQ(TaggerUtility::GetTotalTime(99), 0);
    EXPECT_EQ(TaggerUtility::GetTaggerLevelOfIndex(Level::EASY), std::vector<int>{7});
    EXPECT_TRUE(TaggerUtility::GetTaggerLevelOfIndex(Level::HARD).empty());
    EXPECT_EQ(TaggerUtility::GetTaggerInfo(99), nullptr);
    // Without a table the lookups fall back to an empty list and zero.
    CSVDataManager::Instance()->TAGGERINFO(nullptr);
    EXPECT_TRUE(TaggerUtility::GetTaggerLevelOfIndex(Level::EASY).empty());
    EXPECT_FLOAT_EQ(TaggerUtility::GetTotalTime(7), 0);
}

TEST_F(GameplayTest, TaggerTimelineOutAtOneAndAHalfDoneAtFourAndAHalf) {
    BuildField(2);
    UsePatterns(OnePattern());
    TaggerController* t = gc->Tagger();
    t->InitTagger({});
    StepSeconds(1.1);
    // -1 marks a callback that has not run, so a timeout below fails the time checks.
    double start = Time::TimeAsDouble(), outAt = -1, doneAt = -1;
    t->RotatePattern(7, [&] { outAt = Time::TimeAsDouble() - start; }, [&] { doneAt = Time::TimeAsDouble() - start; });
    EXPECT_NEAR(GameSound::ChannelPitch(AudioType::EffectPitch), 2.4f, 1e-4);
    // The mixer pitch is the inverse of the channel pitch, so their product stays 1.
    EXPECT_NEAR(GameSound::MixerPitch(), 1 / 2.4f, 1e-3);
    EXPECT_FALSE(t->IsWatching());
    RunUntil([&] { return doneAt >= 0; }, 6);
    EXPECT_NEAR(outAt, 1.5, 2.5 / 60);
    // The turn takes 1.5 seconds and the stop 2; one more second passes before the pattern reports
    // done, with the head back at 0.
    EXPECT_NEAR(doneAt, 4.5, 3.5 / 60);
    EXPECT_FALSE(t->IsWatching());
    EXPECT_NEAR(t->HeadAngle(), 0, 0.5);
}

TEST_F(GameplayTest, TaggerWatchesWithAngryHeadAndInitEndsTheWatch) {
    BuildField(2);
    UsePatterns(OnePattern());
    TaggerController* t = gc->Tagger();
    bool out = false, done = false;
    t->RotatePattern(7, [&] { out = true; }, [&] { done = true; });
    RunUntil([&] { return out; }, 3);
    EXPECT_TRUE(t->IsWatching());
    // The normal head is hidden while the angry one watches.
    EXPECT_FALSE(t->HeadObj()->ActiveSelf());
    EXPECT_NEAR(t->HeadAngle(), 180, 0.5);
    t->InitTagger({});
    // The watch ends at once, within the call, while the head still needs time to turn back.
    EXPECT_FALSE(t->IsWatching());
    EXPECT_TRUE(t->HeadObj()->ActiveSelf());
    StepSeconds(1.1);
    EXPECT_NEAR(t->HeadAngle(), 0, 0.5);
    EXPECT_FALSE(done);  // the stopped pattern never reports
}

// The warning counts back from the watch, not from the start of a turn. Pattern 3 reaches its
// watch at 0.5 + 1.5 + 0.2 = 2.2 seconds, so its warning at 1.6 falls in the pause before the
// short last turn. Pattern 4 lasts only 0.3 seconds in all, so it warns from its start.
TEST_F(GameplayTest, TaggerWarnsALeadBeforeItWatchesWithEarsUpAndEyesOpening) {
    const TaggerTable table = [] {
        TaggerTable t;
        auto rows = CSVUtility::DeserializeDictionary<int, TaggerCSVData>(std::string(
            "Index,RotateStage,RotateAngle,RotateSpeed,RotateStop,Level\n"
            "int,int,float[],float[],float[],Level\n"
            "1,1,\"180\",\"4\",\"3\",EASY\n"
            "2,3,\"90,40,180\",\"1,0.5,1\",\"0.5,0.25,3\",NORMAL\n"
            "3,2,\"120,180\",\"0.5,0.2\",\"1.5,2\",HARD\n"
            "4,1,\"180\",\"0.3\",\"2\",HARD\n"));
        for (const auto& [k, v] : *rows) t.Add(k, v);
        return t;
    }();
    BuildField(2);
    UsePatterns(table);
    TaggerController* t = gc->Tagger();
    Transform* lids = t->HeadObj()->GetTransform()->Find("Model/Lids");
    Transform* tufts = t->HeadObj()->GetTransform()->Find("Model/Tufts");
    ASSERT_TRUE(lids && tufts);
    // index, seconds from the warning to the watch (the lead, or the whole turn when it is shorter)
    const std::pair<int, double> cases[] = {{1, 0.6}, {2, 0.6}, {3, 0.6}, {4, 0.3}};
    for (auto [index, lead] : cases) {
        SCOPED_TRACE(index);
        // Each case starts from a reset head, since the previous one ended in the middle of its
        // watch.
        t->InitTagger({});
        StepSeconds(1.1);
        EXPECT_FALSE(t->IsWarning());
        EXPECT_NEAR(lids->LocalScale().y, 1, 1e-3) << "drowsy while turned away";
        bool out = false;
        double outAt = -1, warnLids = 1, warnTufts = 1;
        t->RotatePattern(index, [&] {
            out = true;
            outAt = Time::TimeAsDouble();
        }, {});
        ASSERT_TRUE(RunUntil([&] {
            // Keeps the widest eyes and the tallest tufts seen during the warning; lids at scale 1
            // are closed, and smaller means more open.
            if (t->IsWarning()) {
                warnLids = std::min<double>(warnLids, lids->LocalScale().y);
                warnTufts = std::max<double>(warnTufts, tufts->LocalScale().y);
            }
            return out;
        }, 8));
        EXPECT_NEAR(outAt - t->WarnTime(), lead, 2.5 / 60);
        EXPECT_TRUE(t->IsWatching());
        EXPECT_FALSE(t->IsWarning());
        // The 0.3-second warning is checked for its timing only, not for how far the eyes and
        // tufts get.
        if (lead >= 0.6) {
            EXPECT_LT(warnLids, 0.5) << "the eyes open before the watch";
            EXPECT_GT(warnTufts, 1.3) << "the ear tufts shoot up";
        }
    }
}

TEST_F(GameplayTest, UnknownPatternShowsNormalHeadAndCallsNothing) {
    BuildField(2);
    TaggerController* t = gc->Tagger();
    t->LoadTagger();
    bool any = false;
    t->RotatePattern(12345, [&] { any = true; }, [&] { any = true; });
    EXPECT_TRUE(t->HeadObj()->ActiveSelf());
    EXPECT_FALSE(t->AngryHeadObj()->ActiveSelf());
    // Waits well past a normal pattern's length, so a late callback would be noticed too.
    StepSeconds(8);
    EXPECT_FALSE(any);
}

TEST(MainUICountdown, ShowsMinutesAndSecondsWithFractionsDropped) {
    struct Case {
        float v;
        const char* shown;
    } cases[] = {{40, "00:40"}, {9.95f, "00:09"}, {10, "00:10"}, {-0.001f, "00:00"}, {0, "00:00"}, {75.5f, "01:15"}};
    // 9.95 shows as 9 rather than rounding to 10, a value just below zero shows no minus sign, and
    // 75.5 carries into one minute and 15 seconds.
    for (const Case& c : cases) EXPECT_EQ(MainUI::FormatTime(c.v), c.shown) << c.v;
}

TEST_F(GameplayTest, CountdownFlashesOnTheFirstFrameAtOrBelowTenSeconds) {
    BuildField(4);
    gc->GameReady();
    ASSERT_TRUE(RunUntil([this] { return HudBuilder::StartButton()->GetGameObject()->ActiveInHierarchy() && !gc->IsOpening(); }, 20));
    ui->OnClickGameStart();
    StepFrames(1);
    EXPECT_EQ(ui->TimerString(), "00:40");
    EXPECT_EQ(ui->TimerText()->GetText(), "00:40");
    ASSERT_TRUE(RunUntil([this] { return ui->IsTimerRunning() && ui->Timer() > 10.0f; }, 5));
    EXPECT_FALSE(ui->IsFlashing());
    // The predicate is polled between frames, so this stops right after the first frame at or
    // below ten, before another frame could start the flash late.
    ASSERT_TRUE(RunUntil([this] { return ui->Timer() <= 10.0f; }, 40));
    // The frame that brought it to 10 or below also started the flash and the faster music.
    EXPECT_TRUE(ui->IsFlashing());
    EXPECT_NEAR(GameSound::ChannelPitch(AudioType::BGM), 1.8f, 1e-4);
    // This is 1 / 1.8, the inverse of the music's pitch.
    EXPECT_NEAR(GameSound::MixerPitch(), 0.5555556f, 1e-4);
    EXPECT_EQ(ui->TimerText()->Color(), PopupKit::kBad) << "the counter reads red too";
    StepFrames(12);
    EXPECT_GT(ui->TimerEmergencyImage()->Alpha(), 0.0f);
    // A new round's timer ends the flashing loop for good: it must not stay behind in the tween pool.
    EXPECT_TRUE(Tween::IsTweening(ui->TimerEmergencyImage()));
    // Counted while the flash loop is alive; the frame after InitTimer lets the stopped tween
    // leave the pool before the counts are compared.
    int held = Tween::ActiveCount();
    ui->InitTimer();
    StepFrames(1);
    EXPECT_FALSE(Tween::IsTweening(ui->TimerEmergencyImage()));
    EXPECT_LT(Tween::ActiveCount(), held);
    EXPECT_EQ(ui->TimerEmergencyImage()->Alpha(), 0.0f);
    EXPECT_EQ(ui->TimerText()->Color(), PopupKit::kInk);
}

} // namespace
} // namespace Orvane
