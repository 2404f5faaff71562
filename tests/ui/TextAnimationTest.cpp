/*
 * Checks the counting, scrolling and typing label animations by stepping 1/60 s frames and reading
 * back the label's text, position or scale. Counter tests build their label through one helper and
 * sample it after each frame; the ticker tests build a box with a label inside and follow its
 * anchored position. Frame numbers are chosen around the animations' lengths, half a second for a
 * count and 1.2 s for a typing pass, so a change to those lengths means new numbers here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "localization/LanguageType.h"
#include "platform/engine/GameObject.h"
#include "save/OptionDataManager.h"
#include "platform/engine/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "core/GameContext.h"
#include "support/EngineFixture.h"
#include "support/RunServices.h"
#include "support/TestLanguage.h"
#include "ui/TextCountAnimation.h"
#include "ui/TextScrollAnimation.h"
#include "ui/TextTypingAnimation.h"

namespace Orvane {

namespace {

// Collects the label's text after every frame.
class TextAnimationTest : public Testing::EngineTest {
protected:
    TextAnimationTest() { context.Language(language); }
    // The options' default language comes from the game context's language.
    Testing::TestLanguage language;
    // Built with the fixture object, before SetUp runs, so the engine fixture finds a context and
    // makes no game of its own. The order of the members matters: `language` is declared earlier
    // and outlives the context that uses it, while `services` needs the context and is destroyed
    // before it.
    GameContext context;
    Testing::RunServices services{context};
    // Also points `label` at the new text, which Run and the expectations read afterwards.
    TextCountAnimation* Counter(bool comma = true) {
        GameObject* go = GameObject::Create("count");
        go->AddComponent<RectTransform>();
        label = go->AddComponent<Text>();
        auto* c = go->AddComponent<TextCountAnimation>();
        c->UseComma(comma);
        return c;
    }
    // `label` must be set before this is called. Each text is taken after its frame, so seen[i] is
    // what shows once i + 1 frames have run.
    std::vector<std::string> Run(int frames) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            seen.push_back(label->GetText());
        }
        return seen;
    }
    // Keeps just digits and minus signs, so "-1,234" gives -1234 whatever the separator is. A text
    // with neither gives 0, which lets an empty label count as zero.
    static int64_t Parse(const std::string& s) {
        std::string digits;
        for (char ch : s)
            if (ch == '-' || (ch >= '0' && ch <= '9')) digits += ch;
        return digits.empty() ? 0 : std::stoll(digits);
    }
    Text* label = nullptr;
};

} // namespace

TEST_F(TextAnimationTest, CountFrom1000To1500ShowsSeparatedValuesRisingOverHalfASecond) {
    TextCountAnimation* c = Counter();
    c->SetCount(1000, false);
    EXPECT_EQ(label->GetText(), "1,000");
    int done = 0;
    c->SetCount(1500, true, [&] { ++done; });
    // 29 frames are 0.483 s, just short of the half second, so the completion must not have run
    // yet.
    std::vector<std::string> seen = Run(29);
    EXPECT_EQ(done, 0);
    int64_t last = 1000;
    for (const std::string& s : seen) {
        int64_t v = Parse(s);
        EXPECT_GE(v, last) << s;
        EXPECT_LE(v, 1500);
        // Values from 1000 to 1500 have four digits, so a separator is due in each text along the
        // way.
        EXPECT_NE(s.find(','), std::string::npos) << s;
        last = v;
    }
    EXPECT_LT(last, 1500);
    // Two more frames make 31, or 0.517 s, which is past the end: the completion has run exactly
    // once and the label is back at its normal scale.
    Run(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(label->GetText(), "1,500");
    EXPECT_EQ(label->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(TextAnimationTest, CountWithoutAnimationShowsTheValueAtOnceAndRunsNoCompletion) {
    TextCountAnimation* c = Counter();
    bool done = false;
    c->SetCount(1500, false, [&] { done = true; });
    EXPECT_EQ(label->GetText(), "1,500");
    // 40 frames are 0.67 s, longer than an animated count, so a late completion would show up
    // here.
    Run(40);
    EXPECT_FALSE(done);
}

struct TextCase {
    int64_t value;
    bool viewZero, plus, comma;
    const char* expected;
};

class CountTextTest : public TextAnimationTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(CountTextTest, CounterTextFollowsItsSettings) {
    const TextCase& p = GetParam();
    TextCountAnimation* c = Counter(p.comma);
    c->viewZero = p.viewZero;
    c->UsePlusMark(p.plus);
    c->SetCountText(p.value);
    EXPECT_EQ(label->GetText(), p.expected);
}

// Zero gives an empty text unless `viewZero` is set. The plus mark goes on positive values, while
// a negative one keeps just its minus. Separators start at four digits, so 100 has none, and
// 9,000,000,000 does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Texts, CountTextTest,
                         ::testing::Values(TextCase{0, false, false, false, ""}, TextCase{0, true, false, false, "0"},
                                           TextCase{5, false, true, false, "+5"}, TextCase{-5, false, true, false, "-5"},
                                           TextCase{1234567, false, false, true, "1,234,567"},
                                           TextCase{-1234, false, true, true, "-1,234"},
                                           TextCase{int64_t{9000000000}, false, true, true, "+9,000,000,000"},
                                           TextCase{100, false, false, true, "100"}));

TEST_F(TextAnimationTest, SeparatorsFollowTheGameLanguage) {
    TextCountAnimation* c = Counter();
    LanguageType before = OptionDataManager::Instance()->LanguageType();
    OptionDataManager::Instance()->LanguageType(LanguageType::German);
    // The text is set again after each change of language; the test does not expect a text already
    // shown to change by itself.
    c->SetCountText(1500);
    EXPECT_EQ(label->GetText(), "1.500");
    OptionDataManager::Instance()->LanguageType(LanguageType::French);
    c->SetCountText(-1234567);
    // French groups digits with U+202F, the narrow no-break space, so an ordinary space would fail
    // here.
    EXPECT_EQ(label->GetText(), "-1\u202F234\u202F567");
    OptionDataManager::Instance()->LanguageType(LanguageType::Korean);
    c->SetCountText(1500);
    EXPECT_EQ(label->GetText(), "1,500");
    OptionDataManager::Instance()->LanguageType(before);
}

TEST_F(TextAnimationTest, QueuedIncrementsPlayOneAfterAnother) {
    TextCountAnimation* c = Counter(false);
    c->AddCount(10);
    c->AddCount(10);
    c->AddCount(10);
    // No frame has run yet, so the increment that plays first is still included in the three.
    EXPECT_EQ(c->QueuedCount(), 3u);
    std::vector<std::string> seen = Run(100);  // 3 x 0.5 s and a little
    // Frame 15 is halfway into the first count, 45 into the second, 75 into the third.
    EXPECT_GT(Parse(seen[15]), 0);
    EXPECT_LT(Parse(seen[15]), 10);
    // The lower bound shows that the second count goes on from the first one's target of 10
    // instead of starting again at 0.
    EXPECT_GE(Parse(seen[45]), 10);
    EXPECT_LT(Parse(seen[45]), 20);
    EXPECT_GE(Parse(seen[75]), 20);
    EXPECT_LT(Parse(seen[75]), 30);
    EXPECT_EQ(seen.back(), "30");
    EXPECT_FALSE(c->IsAnimation());
}

TEST_F(TextAnimationTest, NextLongCountStartsFromTheValueJustShown) {
    TextCountAnimation* c = Counter();
    c->SetCount(int64_t{5000000000}, true);
    Run(40);
    EXPECT_EQ(label->GetText(), "5,000,000,000");
    // The second count is just 1,000 long at a height where a 32-bit float moves in steps of 512,
    // so neither the bounds below nor the exact end value would survive a count kept in such
    // floats.
    c->SetCount(int64_t{5000001000}, true);
    StepFrames(1);
    int64_t v = Parse(label->GetText());
    EXPECT_GE(v, int64_t{5000000000});
    EXPECT_LT(v, int64_t{5000001000});
    Run(40);
    EXPECT_EQ(c->PrevLongValue(), int64_t{5000001000});
}

TEST_F(TextAnimationTest, ACountStartedDuringAnotherFinishesTheFirstAndCountsOnFromItsTarget) {
    TextCountAnimation* c = Counter(false);
    bool firstDone = false;
    c->SetCount(100, true, [&] { firstDone = true; });
    Run(5);
    c->SetCount(200, true);
    // Checked before another frame runs: starting the second count must itself complete the first,
    // which is just 5 frames into its 30.
    EXPECT_TRUE(firstDone);
    StepFrames(1);
    int64_t v = Parse(label->GetText());
    EXPECT_GE(v, 100);
    EXPECT_LT(v, 200);
    Run(40);
    EXPECT_EQ(label->GetText(), "200");
}

TEST_F(TextAnimationTest, CountBumpsTheLabelScaleAndRestoresIt) {
    TextCountAnimation* c = Counter();
    label->GetTransform()->LocalScale({2, 2, 1});
    // Called once the scale has been changed, as the count has to end on {2, 2, 1} and not on a
    // scale of 1.
    c->Initialize();
    c->SetCount(50, true);
    // 15 frames are 0.25 s, the middle of the count, where the bump is clearly visible in x while
    // z stays as it was. The 20 frames after that go past the end.
    Run(15);
    EXPECT_GT(label->GetTransform()->LocalScale().x, 2.1f);
    EXPECT_FLOAT_EQ(label->GetTransform()->LocalScale().z, 1);
    Run(20);
    EXPECT_EQ(label->GetTransform()->LocalScale(), (Vector3{2, 2, 1}));
}

TEST_F(TextAnimationTest, TickerThatFitsStandsStillAndOneThatDoesNotScrolls) {
    GameObject* boxGo = GameObject::Create("box");
    auto* box = boxGo->AddComponent<RectTransform>();
    box->SizeDelta({400, 60});
    GameObject* labelGo = GameObject::Create("label", boxGo->GetTransform());
    auto* lr = labelGo->AddComponent<RectTransform>();
    lr->SizeDelta({300, 60});
    lr->AnchoredPosition({25, 7});
    auto* text = labelGo->AddComponent<Text>();
    text->SetText("NEWS");
    auto* ticker = boxGo->AddComponent<TextScrollAnimation>();
    ticker->OriginObject(labelGo);
    StepSeconds(1);
    // A label 300 wide fits the box of 400, so the ticker moves x from 25 to 0, leaves y at 7 and
    // makes no copy.
    EXPECT_EQ(lr->AnchoredPosition(), (Vector2{0, 7}));
    EXPECT_EQ(ticker->CloneObject(), nullptr);

    lr->SizeDelta({1000, 60});  // now wider than the box: it scrolls left at 100 units a second
    StepFrames(3);
    ASSERT_NE(ticker->CloneObject(), nullptr);
    // Half the box width plus the label width: 200 + 1000 = 1200.
    EXPECT_FLOAT_EQ(ticker->limitPositionX, 400 * 0.5f + 1000);
    auto* clone = ticker->CloneObject()->GetComponent<RectTransform>();
    EXPECT_EQ(ticker->CloneObject()->GetComponent<Text>()->GetText(), "NEWS");
    // The start is read with scrolling already under way, so the 60 frames that follow measure one
    // full second of travel, 100 units to the left.
    float x0 = lr->AnchoredPosition().x;
    StepFrames(60);
    EXPECT_NEAR(lr->AnchoredPosition().x - x0, -100, 0.5f);
    // The copy runs one limit behind: the gap between the two is half the box width.
    EXPECT_NEAR(clone->AnchoredPosition().x - lr->AnchoredPosition().x, ticker->limitPositionX, 0.5f);
    EXPECT_FLOAT_EQ(clone->AnchoredPosition().y, 7);

    lr->SizeDelta({300, 60});  // fits again: back to the start, copy gone
    StepFrames(2);
    EXPECT_EQ(lr->AnchoredPosition().x, 0);
    EXPECT_EQ(ticker->CloneObject(), nullptr);
}

TEST_F(TextAnimationTest, TickerCopyReentersOnTheFarSideWhenItLeaves) {
    GameObject* boxGo = GameObject::Create("box");
    boxGo->AddComponent<RectTransform>()->SizeDelta({100, 60});
    GameObject* labelGo = GameObject::Create("label", boxGo->GetTransform());
    auto* lr = labelGo->AddComponent<RectTransform>();
    lr->SizeDelta({200, 60});
    labelGo->AddComponent<Text>()->SetText("A long headline");
    auto* ticker = boxGo->AddComponent<TextScrollAnimation>();
    ticker->OriginObject(labelGo);
    // Moving right makes x grow from frame to frame, so a drop in x can only be the jump back to
    // the far side. The loop watches the original label, not the copy.
    ticker->direction = DirectionType::Right;
    float limit = 0;
    bool wrapped = false;
    float prev = 0;
    // 300 frames are 5 s, or 500 units at 100 a second. That is more than the limit of 100 * 0.5 +
    // 200 = 250, so at least one jump has to happen.
    for (int i = 0; i < 300; ++i) {
        StepFrames(1);
        limit = ticker->limitPositionX;
        float x = lr->AnchoredPosition().x;
        EXPECT_LE(std::fabs(x), limit + 1e-3f);
        if (x < prev) wrapped = true;
        prev = x;
    }
    EXPECT_FLOAT_EQ(limit, 250);
    EXPECT_TRUE(wrapped);
}

TEST_F(TextAnimationTest, TypingRevealsTheTextLoopsFromEmptyAndPausesWhenDisabled) {
    GameObject* go = GameObject::Create("typing");
    label = go->AddComponent<Text>();
    label->SetText("old");
    auto* typing = go->AddComponent<TextTypingAnimation>();
    typing->TargetStr("Hello");
    // Setting the target clears the old text at once, before any frame runs.
    EXPECT_EQ(label->GetText(), "");
    std::vector<std::string> seen = Run(72);  // 1.2 s: one whole pass
    // seen[35] is the text after 36 frames, 0.6 s, halfway through the pass: some letters are
    // there but not all five.
    EXPECT_GT(seen[35].size(), 0u);
    EXPECT_LT(seen[35].size(), 5u);
    bool sawFull = false;
    // The whole word may appear in any frame of the pass, so the test does not depend on the exact
    // one.
    for (const auto& s : seen) sawFull = sawFull || s == "Hello";
    EXPECT_TRUE(sawFull);
    Run(3);
    EXPECT_LT(label->GetText().size(), 5u);  // the next loop starts from empty
    typing->Enabled(false);
    std::string held = label->GetText();
    Run(20);
    EXPECT_EQ(label->GetText(), held);
    // Enabled again, the typing must move on from the held text within 20 frames, a third of a
    // second.
    typing->Enabled(true);
    Run(20);
    EXPECT_NE(label->GetText(), held);
}

} // namespace Orvane
