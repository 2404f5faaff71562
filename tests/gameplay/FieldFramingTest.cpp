// The owl's head stays fully on screen and clear of the HUD at every moment of a day and on the
// ready screen; the player's runner stays above the run button. Checked from the projected points
// against the HUD's rectangles on tall, very tall and wide screens and with a notch.
#include "GameplayFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/FieldCamera.h"
#include "gameplay/MainUI.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {
namespace {

struct ScreenCase {
    const char* name;
    int w, h;
    float left, top, right, bottom;  // safe-area insets
};

class FieldFraming : public Testing::GameplayTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    void SetUp() override {
        GameplayTest::SetUp();
        const ScreenCase& c = GetParam();
        Screen::SetSize(c.w, c.h);
        Screen::SetSafeAreaInsets(c.left, c.top, c.right, c.bottom);
    }
    void TearDown() override {
        GameplayTest::TearDown();
        Screen::Reset();
    }
    static Camera* FieldCam() {
        GameObject* g = GameObject::Find("Main Camera");
        return g ? g->GetComponent<Camera>() : nullptr;
    }
    // The screen box of world points (pixels, bottom-left origin); false when any is behind the camera.
    static bool Project(const std::vector<Vector3>& pts, Rect& out) {
        Camera* cam = FieldCam();
        if (!cam || pts.empty()) return false;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vector3& p : pts) {
            Vector3 s = cam->WorldToScreenPoint(p, Screen::Width(), Screen::Height());
            if (s.z <= 0) return false;
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        out = Rect(x0, y0, x1 - x0, y1 - y0);
        return true;
    }
    // The HUD boxes shown now that the owl must never be under, looked up in the HUD's own canvas (the
    // field has objects of the same names).
    static GameObject* InHud(Transform* t, const std::string& name) {
        for (int i = 0; i < t->ChildCount(); ++i) {
            GameObject* c = t->GetChild(i)->GetGameObject();
            if (c->Name() == name) return c;
            if (GameObject* g = InHud(c->GetTransform(), name)) return g;
        }
        return nullptr;
    }
    static std::vector<std::pair<std::string, Rect>> HudBoxes() {
        std::vector<std::pair<std::string, Rect>> boxes;
        MainUI* ui = MainUI::Instance();
        if (!ui) return boxes;
        for (const char* n : {"ReadyDesc", "SettingButton", "SkinShopButton", "StartButton", "DayTextGroup",
                              "LastDayGroupText", "Survivors", "Timer", "RunButton"}) {
            GameObject* g = InHud(ui->GetTransform(), n);
            EXPECT_NE(g, nullptr) << n << " is not in the HUD";
            if (!g || !g->ActiveInHierarchy()) continue;
            auto* r = g->GetComponent<RectTransform>();
            EXPECT_NE(r, nullptr) << n;
            if (r) boxes.emplace_back(n, r->WorldRect());
        }
        return boxes;
    }
    // One look at the frame: the head inside the screen and under no HUD box, the runner's feet above
    // the run button.
    void CheckFrame(const std::string& when) {
        FieldCamera* fc = FieldCam()->GetGameObject()->GetComponent<FieldCamera>();
        ASSERT_NE(fc, nullptr);
        std::vector<Vector3> head;
        fc->HeadPoints(head);
        Rect h;
        ASSERT_TRUE(Project(head, h)) << when;
        EXPECT_GE(h.XMin(), 0) << when;
        EXPECT_LE(h.XMax(), Screen::Width()) << when;
        EXPECT_GE(h.YMin(), 0) << when;
        EXPECT_LE(h.YMax(), Screen::Height() - GetParam().top) << when << ": head in the notch";
        auto boxes = HudBoxes();
        for (auto& [name, box] : boxes) EXPECT_FALSE(box.Overlaps(h)) << when << ": head under " << name;
        // The ready screen shows its banner and three buttons; a day its counters, day label and run button.
        EXPECT_GE(boxes.size(), 4u) << when;
        GameObject* run = GameObject::Find("RunButton");
        SurvivorObject* p = gc->Player();
        if (run && run->ActiveInHierarchy() && p) {
            Rect feet;
            Vector3 at = p->GetTransform()->Position();
            ASSERT_TRUE(Project({at}, feet)) << when;
            EXPECT_GT(feet.YMin(), run->GetComponent<RectTransform>()->WorldRect().YMax()) << when << ": feet under the run button";
        }
        ++checked;
    }
    int checked = 0;
};

TEST_P(FieldFraming, OwlHeadClearOfTheHudAllDayAndRunnerAboveTheRunButton) {
    BuildField(30);
    gc->GameReady();
    for (int i = 0; i < 3; ++i) {
        StepFrames(20);
        CheckFrame("ready screen");
    }
    // The whole first day, from the start to the goal (the owl looks away and watches meanwhile).
    PlayerBot::Attach("careful");
    bool watched = false;
    int frame = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            watched = watched || !gc->IsMovePossible();
            if (++frame % 10 == 0) CheckFrame("day 1, frame " + std::to_string(frame));
            return HasFatalFailure() || !opened.empty() || !GameRecorder::Games().empty();
        },
        60));
    EXPECT_TRUE(watched);
    EXPECT_GT(checked, 50);
}

// At a day's start the runners close behind the player are framed too: they stand above the run
// button, not hidden under the bottom of the HUD.
TEST_P(FieldFraming, RunnersCloseBehindThePlayerAreInViewAtADaysStart) {
    BuildField(30);
    StartFirstDay();
    StepFrames(30);
    SurvivorObject* p = gc->Player();
    ASSERT_NE(p, nullptr);
    const float runTop = HudBuilder::RunButton()->GetGameObject()->GetComponent<RectTransform>()->WorldRect().YMax();
    const float pz = p->GetTransform()->Position().z;
    int behind = 0, shown = 0;
    for (auto& h : gc->Survivors()) {
        SurvivorObject* s = h ? h->Value().Get() : nullptr;
        if (!s || !s->GetGameObject()->ActiveInHierarchy()) continue;
        Vector3 at = s->GetTransform()->Position();
        if (at.z >= pz || at.z < pz - 6) continue;
        ++behind;
        Rect feet;
        if (Project({at}, feet) && feet.YMin() > runTop) ++shown;
    }
    ASSERT_GE(behind, 3);
    EXPECT_GE(shown, 3) << "of " << behind << " runners up to 6 steps behind";
}

// On the ready screen the pack behind the player is the picture: it stands above the Start plate.
TEST_P(FieldFraming, ThePackBehindThePlayerIsInViewOnTheReadyScreen) {
    BuildField(30);
    gc->GameReady();
    StepFrames(60);
    SurvivorObject* p = gc->PlayerCharacter();
    ASSERT_NE(p, nullptr);
    const float startTop = HudBuilder::StartButton()->GetGameObject()->GetComponent<RectTransform>()->WorldRect().YMax();
    const Vector3 me = p->GetTransform()->Position();
    int behind = 0, shown = 0;
    for (auto& h : gc->Survivors()) {
        SurvivorObject* s = h ? h->Value().Get() : nullptr;
        if (!s || s == p || !s->GetGameObject()->ActiveInHierarchy()) continue;
        Vector3 at = s->GetTransform()->Position();
        if (at.z >= me.z || std::fabs(at.x - me.x) > 6) continue;
        ++behind;
        Rect feet;
        if (Project({at}, feet) && feet.YMin() > startTop && feet.XMin() >= 0 && feet.XMax() <= Screen::Width()) ++shown;
    }
    ASSERT_GE(behind, 5);
    EXPECT_GE(shown * 4, behind * 3) << shown << " of " << behind << " runners behind the player";
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldFraming,
                         ::testing::Values(ScreenCase{"tall_9x16", 540, 960, 0, 0, 0, 0},
                                           ScreenCase{"taller_9x19_5", 540, 1170, 0, 0, 0, 0},
                                           ScreenCase{"wide_3x4", 720, 960, 0, 0, 0, 0},
                                           ScreenCase{"notch", 540, 1170, 0, 90, 0, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Orvane
