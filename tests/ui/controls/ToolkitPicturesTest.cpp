// A picture of the toolkit's controls on a tall phone with a notch, for a person to look at:
// EMBERTIDE_SCREENSHOT_DIR=/tmp et_test_game_ui --gtest_filter='*Pictures*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ToolkitFixture.h"
#include "platform/render/RenderSystem.h"
#include "ui/controls/CommonButton.h"
#include "ui/controls/CommonToggle.h"
#include "ui/controls/GradientImage.h"
#include "ui/controls/SafeArea.h"
#include "ui/motion/RandomSwingObjects.h"
#include "support/Pictures.h"

namespace Orvane::Testing {
namespace {

class ToolkitPictures : public ToolkitTest {};

TEST_F(ToolkitPictures, PicturesOfTheControlsOnANotchedPhone) {
    Testing::Pictures pictures;
    // Open returns the reason it could not start, and an empty string means success, so a machine
    // that can't draw pictures skips the test instead of failing it.
    if (std::string why = pictures.Open(E(), 720, 1520); !why.empty()) GTEST_SKIP() << why;
    Screen::SetSize(720, 1520);
    Screen::SetSafeAreaInsets(0, 76, 0, 38); // a 1440x3040 phone's notch and home bar, at half size

    UINode canvas = UIBuilder::Canvas("Pictures", 5);
    canvas.Child("Back", Anchor::Stretch()).Image(Color::Hex(0x111827));
    UINode panel = canvas.Child("Safe", Anchor::Stretch()).Image(Color::Hex(0x1e293b));
    // The host stays inactive while SafeArea is given its target, so the list is already filled
    // when the component first becomes active. The toggles and the spinner below are set up in the
    // same order.
    UINode host = canvas.Child("SafeHost").Active(false);
    host.Add<SafeArea>()->_rectTransform.push_back(panel.Rect());
    host.Active(true);

    UINode title = panel.Child("Title", Anchor::TopBand(160)).Image(Color::White());
    auto* grad = title.Add<GradientImage>();
    grad->_effectGradient.Keys(
        {{0, Color::Hex(0x7c3aed)}, {0.5f, Color::Hex(0x2563eb)}, {1, Color::Hex(0x22c55e)}});
    title.Child("Label", Anchor::Stretch()).Label("SKIN SHOP", 72, TextAnchor::MiddleCenter);

    // Builds one button whose name is also its label text. It returns the component, so the caller
    // can go on to press it or change its settings. With a height of 180 and centres 240 apart,
    // the three buttons have gaps of 60.
    auto button = [&](const char* name, float y, uint32_t colour) {
        UINode b = panel.Child(name, Anchor::Center(640, 180, 0, y)).Image(Color::Hex(colour));
        // The label is left out of raycasts, so a tap on the text meets the button's own image.
        b.Child("Label", Anchor::Stretch()).Label(name, 64, TextAnchor::MiddleCenter).RaycastTarget(false);
        auto* cb = b.Add<CommonButton>();
        cb->TargetGraphic(b.Get<Image>());
        cb->AnimationObjList().push_back(b.Go());
        return cb;
    };
    button("START", 420, 0x22c55e);
    CommonButton* pressed = button("PRESSED", 180, 0x3b82f6);
    CommonButton* offline = button("ONLINE ONLY", -60, 0xf59e0b);
    offline->OnlineCheck(true);

    GameObject* groupGo = GameObject::Create("Tabs", panel.GetTransform());
    auto* group = groupGo->AddComponent<ToggleGroup>();
    const char* tabs[] = {"MUSIC", "SOUND", "PUSH"};
    for (int i = 0; i < 3; ++i) {
        // (i - 1) * 320 puts the centres at -320, 0 and 320, and a width of 300 leaves 20 between
        // neighbours.
        UINode t = panel.Child(tabs[i], Anchor::Center(300, 140, (i - 1) * 320.0f, -320))
                       .Image(Color::Hex(0x334155));
        t.Active(false);
        UINode check = t.Child("On", Anchor::Stretch(8, 8, 8, 8)).Image(Color::Hex(0x22c55e));
        check.RaycastTarget(false);
        t.Child("Label", Anchor::Stretch()).Label(tabs[i], 48, TextAnchor::MiddleCenter).RaycastTarget(false);
        auto* toggle = t.Add<CommonToggle>();
        toggle->TargetGraphic(t.Get<Image>());
        toggle->Checkmark(check.Get<Image>());
        toggle->Group(group);
        // Only SOUND, at index 1, starts on, so one picture shows both states of a toggle.
        toggle->isOnDefault = i == 1;
        t.Active(true);
    }

    UINode spinner = panel.Child("Spinner", Anchor::Bottom(160, 160, 260)).Image(Color::Hex(0xe85d4a));
    spinner.Active(false);
    spinner.Add<SimpleRotationObject2D>()->_rotationTime = 1.2f;
    spinner.Active(true);
    UINode notch = canvas.Child("Notch", Anchor::Top(420, 114, 0)).Image(Color::Black());
    notch.RaycastTarget(false);
    // Half a second also leaves the spinner partway through its 1.2 s turn, so the picture shows
    // it tilted.
    StepSeconds(0.5);

    pressed->Click(); // caught shrunk, early in its press animation
    StepFrames(3);
    EXPECT_TRUE(pictures.Take("toolkit_controls"));
    // The network is cut only after the first picture, and the override must be in place before
    // the tap, because the button with the online check looks at it when pressed.
    Reachability::SetOverride(Reachability::NotReachable);
    StepFrames(2);
    Tap(CenterOf(offline));
    StepSeconds(0.5);
    EXPECT_TRUE(pictures.Take("toolkit_offline_message"));
    pictures.Close();
}

} // namespace
} // namespace Orvane::Testing
