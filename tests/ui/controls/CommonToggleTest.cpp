/*
 * Exercises a toggle by tap, by long press and by direct IsOn calls. The tests build their toggles
 * on inactive nodes, set the default state, group or listeners, and then show them, because
 * showing is when the default takes effect. A tap flips the state and raises the matching event,
 * while a long press uses up the touch, so that its release flips nothing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ToolkitFixture.h"
#include "ui/controls/CommonToggle.h"

namespace Orvane::Testing {
namespace {

class CommonToggleTest : public ToolkitTest {
protected:
    // A toggle on a hidden node: configured first, shown afterwards, like a screen builds it.
    CommonToggle* MakeToggle(const char* name, float x, ToggleGroup* group = nullptr,
                             bool isOnDefault = false) {
        // Each toggle is 200 wide, so neighbours placed 300 apart do not overlap and a tap hits
        // just one.
        UINode n = _canvas.Child(name, Anchor::Center(200, 120, x, 0)).Image(Color::Hex(0x2e3a5c));
        n.Active(false);
        auto* t = n.Add<CommonToggle>();
        t->TargetGraphic(n.Get<Image>());
        t->isOnDefault = isOnDefault;
        if (group) t->Group(group);
        return t;
    }
    static void Show(Component* c) { c->GetGameObject()->SetActive(true); }
};

TEST_F(CommonToggleTest, TapSwitchesRunsTheMatchingActionAndPlaysTheSound) {
    CommonToggle* t = MakeToggle("Music", 0);
    std::vector<std::string> ran;
    t->onSelected.Add([&] { ran.push_back("on"); });
    t->onUnselected.Add([&] { ran.push_back("off"); });
    Show(t);
    StepFrames(1);
    Tap(CenterOf(t));
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(ClickSoundPlaying());
    Tap(CenterOf(t));
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(ran, (std::vector<std::string>{"on", "off"}));
}

TEST_F(CommonToggleTest, NonInteractableToggleStaysButStillClicksAudibly) {
    CommonToggle* t = MakeToggle("Locked", 0);
    Show(t);
    t->Interactable(false);
    StepFrames(1);
    Tap(CenterOf(t));
    EXPECT_FALSE(t->IsOn());
    // Unlike a disabled CommonButton, a disabled toggle still plays its sound.
    EXPECT_TRUE(ClickSoundPlaying());
}

TEST_F(CommonToggleTest, ChangeMadeByASelectionActionSendsNoFurtherEvents) {
    CommonToggle* t = MakeToggle("Bounce", 0);
    int selected = 0, unselected = 0;
    // An action that refuses the selection (switches straight back) must not loop.
    t->onSelected.Add([&] {
        ++selected;
        t->IsOn(false);
    });
    t->onUnselected.Add([&] { ++unselected; });
    Show(t);
    StepFrames(1);
    Tap(CenterOf(t));
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(selected, 1);
    // The switch back happens while the tap's own change is still being reported, so onUnselected
    // stays silent even though the state ends off.
    EXPECT_EQ(unselected, 0);
}

TEST_F(CommonToggleTest, LongPressRunsTheLongClickOnceAndLeavesTheStateAndNoClick) {
    CommonToggle* t = MakeToggle("Skin", 0);
    int longClicks = 0, changes = 0;
    t->onLongClick.Add([&] { ++longClicks; });
    t->OnValueChanged().Add([&](bool) { ++changes; });
    Show(t);
    StepFrames(1);
    Press(CenterOf(t));
    StepSeconds(1.2);
    EXPECT_EQ(longClicks, 1);
    EXPECT_FALSE(t->IsPressed()); // it looks released at once
    // The finger stays down for 2.7 s in all, so a long click that repeated would show up as a
    // second count.
    StepSeconds(1.5);
    Release(CenterOf(t));
    EXPECT_EQ(longClicks, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(t->IsOn());
    EXPECT_FALSE(ClickSoundPlaying());
    // The next short tap is an ordinary one again.
    Tap(CenterOf(t));
    EXPECT_TRUE(t->IsOn());
    EXPECT_EQ(longClicks, 1);
}

TEST_F(CommonToggleTest, DefaultOnToggleInAGroupEndsTheOnlyOneOnOnceShown) {
    GameObject* g = GameObject::Create("Tabs", _canvas.GetTransform());
    auto* group = g->AddComponent<ToggleGroup>();
    CommonToggle* a = MakeToggle("A", -300, group);
    CommonToggle* b = MakeToggle("B", 0, group, true);
    CommonToggle* c = MakeToggle("C", 300, group);
    // A is already on before anything is shown; B's default must still win once they appear, and A
    // must give way.
    a->IsOn(true);
    int bSelected = 0;
    b->onSelected.Add([&] { ++bSelected; });
    Show(a);
    Show(b);
    Show(c);
    StepFrames(2);
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(c->IsOn());
    // The listener was added before the showing, so this counts the switch-on by default: it
    // raises the event, and does so once.
    EXPECT_EQ(bSelected, 1);
}

TEST_F(CommonToggleTest, DefaultOnToggleWithoutAGroupIsOnAsSoonAsShown) {
    CommonToggle* t = MakeToggle("Alone", 0, nullptr, true);
    Show(t);
    // No frame is stepped: the default must be in force as soon as SetActive(true) returns.
    EXPECT_TRUE(t->IsOn());
    // Hidden and switched off, it comes back on with the next showing.
    t->GetGameObject()->SetActive(false);
    t->IsOn(false);
    Show(t);
    EXPECT_TRUE(t->IsOn());
}

} // namespace
} // namespace Orvane::Testing
