// Runner rules at their edges: the day's out-draw at the percentage, runners still falling or at the
// goal when the day ends, and the survival seconds of a catch.
#include <cmath>

#include "GameplayFixture.h"
#include "gameplay/RunnerAnimations.h"
#include "platform/time/Random.h"
#include "util/Extensions.h"

namespace Orvane {
namespace {

using Testing::GameplayTest;

// A generator state whose next int in [0, 100) is `drawn`.
Random::State StateDrawing(int drawn) {
    for (uint32_t seed = 1;; ++seed) {
        Random::InitState(seed);
        Random::State s = Random::GetState();
        if (Random::Range(0, 100) == drawn) return s;
    }
}

std::vector<SurvivorObject*> ComputerRunnersOnField(GameController* gc) {
    std::vector<SurvivorObject*> v;
    for (auto& h : gc->Survivors())
        if (h && h->Value() && h->Value()->GetGameObject()->ActiveSelf()) v.push_back(h->Value().Get());
    return v;
}

// Runners the day's end counts off: marked out, or shot with their fall not yet counted.
int CountedAtDayEnd(GameController* gc) {
    int n = 0;
    for (SurvivorObject* s : ComputerRunnersOnField(gc))
        if (s->IsOut() || s->IsDyingUncounted()) ++n;
    return n;
}

TEST_F(GameplayTest, SurvivorPercentOfSeventyKeepsADrawOfSeventyAndMarksOutSeventyOne) {
    BuildField(4);
    StartFirstDay();
    ASSERT_EQ(gc->StageLevel(), Level::EASY);
    ASSERT_FLOAT_EQ(gc->GetStageSurvivorPecent(Level::EASY), 70);
    ASSERT_FALSE(gc->IsFinalRound());
    SurvivorObject* r = ComputerRunnersOnField(gc).front();
    struct Case {
        int drawn;
        bool out;
    } cases[] = {{0, false}, {69, false}, {70, false}, {71, true}, {99, true}};
    for (const Case& c : cases) {
        Random::SetState(StateDrawing(c.drawn));
        r->SetSurvivor(r->Index(), true);
        EXPECT_EQ(r->IsOut(), c.out) << "drawn " << c.drawn;
    }
}

class RunnersShot : public GameplayTest {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        // Every runner is marked out (but for a draw of 0), so rounds soon shoot some.
        for (Stage& s : data.stage) s.SurvivorPercent = 0;
    }
    // Steps until a runner matches `pred`; the player stands in the start area meanwhile.
    SurvivorObject* WaitForRunner(const std::function<bool(SurvivorObject*)>& pred) {
        SurvivorObject* found = nullptr;
        RunUntil(
            [&] {
                for (SurvivorObject* s : ComputerRunnersOnField(gc))
                    if (pred(s)) found = s;
                return found != nullptr;
            },
            35);
        return found;
    }
};

TEST_F(RunnersShot, ARunnerStillFallingWhenTheFieldIsReleasedIsCountedOut) {
    BuildField(30);
    StartFirstDay();
    SurvivorObject* falling = WaitForRunner([](SurvivorObject* s) { return s->IsDyingUncounted(); });
    ASSERT_NE(falling, nullptr);
    EXPECT_FALSE(falling->IsOut()) << "counted by the falling rule, not as marked out";
    int before = gc->RawSurvivorCount();
    int counted = CountedAtDayEnd(gc);
    gc->RoundClear();
    EXPECT_EQ(gc->RawSurvivorCount(), before - counted);
    ASSERT_FALSE(opened.empty());
    // Its fall was cut short: no death callback counts it a second time.
    StepSeconds(3);
    EXPECT_EQ(gc->RawSurvivorCount(), before - counted);
}

TEST_F(RunnersShot, ARunnerReachingTheGoalMidOverrunIsNotShotButCountsOutAtDayEnd) {
    BuildField(30);
    StartFirstDay();
    // Lit in the shot colour while the owl watches, not yet falling.
    SurvivorObject* r = WaitForRunner([this](SurvivorObject* s) {
        return !gc->IsMovePossible() && s->IsDyingUncounted() && s->BodyOutline() && s->BodyOutline()->IsOn() &&
               !AnimatorExtensions::IsCurrentState(s->GetAnimator(), 0, RunnerStates::Die);
    });
    ASSERT_NE(r, nullptr);
    Vector3 p = r->GetTransform()->Position();
    r->GetTransform()->Position({p.x, p.y, data.goalLineZ + 1});
    ASSERT_TRUE(RunUntil([r] { return r->IsGoal(); }, 0.2));
    EXPECT_FALSE(r->IsDie());
    EXPECT_TRUE(r->IsOut());
    // Past the time its fall would have taken: it cheers instead.
    StepSeconds(3);
    EXPECT_FALSE(AnimatorExtensions::IsCurrentState(r->GetAnimator(), 0, RunnerStates::Die));
    EXPECT_FALSE(r->IsDie());
    ASSERT_TRUE(r->IsOut()) << "still marked out";
    int before = gc->RawSurvivorCount();
    int counted = CountedAtDayEnd(gc);
    gc->RoundClear();
    EXPECT_EQ(gc->RawSurvivorCount(), before - counted);
}

TEST_F(GameplayTest, ACatchAddsTheWholeElapsedSecondsRoundedUp) {
    BuildField(4);
    StartFirstDay();
    int before = Record()->AliveSec();
    // Run from the start and keep holding across the owl's turn.
    ui->OnClickDown();
    ASSERT_TRUE(RunUntil([this] { return !opened.empty(); }, 40));
    ASSERT_EQ(opened.back(), "gameover:1");
    ASSERT_EQ(GameRecorder::Games().back().outcome, "caught");
    // The countdown stopped at the catch.
    float elapsed = static_cast<float>(gc->RoundTime()) - ui->Timer();
    ASSERT_GT(elapsed, 0.5f);
    ASSERT_NE(std::floor(elapsed), elapsed);
    EXPECT_EQ(Record()->AliveSec() - before, static_cast<int>(std::ceil(elapsed))) << "elapsed " << elapsed;
}

class RunnerStatesTest : public Testing::EngineTest {};

TEST_F(RunnerStatesTest, CurrentStateByTheControllersStateNames) {
    GameObject* go = GameObject::Create("runner");
    auto* a = go->AddComponent<Animator>();
    a->Controller(RunnerControllers::Male().run.front());
    EXPECT_TRUE(AnimatorExtensions::IsCurrentState(a, 0, RunnerStates::Run));
    EXPECT_FALSE(AnimatorExtensions::IsCurrentState(a, 0, RunnerStates::Die));
    EXPECT_FALSE(AnimatorExtensions::IsCurrentState(a, 1, RunnerStates::Run)) << "only layer 0 has states";
    a->Controller(RunnerControllers::Female().die.back());
    EXPECT_TRUE(AnimatorExtensions::IsCurrentState(a, 0, RunnerStates::Die));
    EXPECT_FALSE(AnimatorExtensions::IsCurrentState(nullptr, 0, RunnerStates::Die));
    EXPECT_FALSE(AnimatorExtensions::IsCurrentState(GameObject::Create("bare")->AddComponent<Animator>(), 0, ""))
        << "an animator without a controller is in no state";
}

} // namespace
} // namespace Orvane
