/*
 * Checks the look of the kit's buttons: how face, lip and label behave under a press, how face and
 * lip follow the button's colour, and that the named sprites can be found. The two helpers look up
 * a child of the button by name and read its position or colour, which the tests compare before
 * and after a change.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/PopupKit.h"

namespace Orvane::Testing {
namespace {

class PopupKitTest : public ToolkitTest {
protected:
    // World y grows upwards, so a part that sinks gives a smaller value. The child must exist, as
    // the result of Find is used directly.
    float Y(const UINode& b, const char* child) const {
        return b.GetTransform()->Find(child)->GetGameObject()->GetComponent<RectTransform>()->WorldRect().y;
    }
    Color Colour(const UINode& b, const char* child) const {
        return b.GetTransform()->Find(child)->GetGameObject()->GetComponent<Image>()->Color();
    }
};

TEST_F(PopupKitTest, APressedPlateSinksOntoItsLipAndComesBackUpOnRelease) {
    UINode b = PopupKit::TextButton(_canvas, "Go", Anchor::Center(400, 160), PopupKit::kGood, "Go");
    int clicks = 0;
    b.OnClick([&] { ++clicks; });
    StepFrames(1);
    const float lip = Y(b, "Lip"), face = Y(b, "Face"), label = Y(b, "Label");
    EXPECT_GT(face, lip) << "the face stands on its lip";
    Press(CenterOf(b.Get<Image>()));
    EXPECT_NEAR(face - Y(b, "Face"), PopupKit::PlateLook::kTravel, 0.5f);
    EXPECT_NEAR(label - Y(b, "Label"), PopupKit::PlateLook::kTravel, 0.5f);
    EXPECT_FLOAT_EQ(Y(b, "Lip"), lip);
    Release(CenterOf(b.Get<Image>()));
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(Y(b, "Face"), face);
    EXPECT_FLOAT_EQ(Y(b, "Label"), label);
}

TEST_F(PopupKitTest, APlatesFaceWearsTheButtonsColourOverADarkerLip) {
    UINode b = PopupKit::Plate(_canvas, "Go", Anchor::Center(400, 160), PopupKit::kAccent);
    // The half-transparent colour is the case that shows the lip taking over the alpha too.
    for (Color c : {PopupKit::kAccent, PopupKit::kDisabled, Color(0.2f, 0.6f, 0.9f, 0.5f)}) {
        // The colour is set on the button's own image; one frame later both children must have
        // followed it.
        b.Get<Image>()->Color(c);
        StepFrames(1);
        EXPECT_EQ(Colour(b, "Face"), c);
        Color lip = Colour(b, "Lip");
        EXPECT_LT(lip.r + lip.g + lip.b, c.r + c.g + c.b);
        EXPECT_FLOAT_EQ(lip.a, c.a);
    }
}

TEST(PopupKitSprites, EveryPictureTheKitNamesIsThere) {
    for (const char* name : {"round", "shadow", "clear", "disc", "close", "home", "share", "play", "check", "gear", "shirt",
                             "person", "clock", "ingots"})
        EXPECT_NE(PopupKit::Sprite(name), nullptr) << name;
}

} // namespace
} // namespace Orvane::Testing
