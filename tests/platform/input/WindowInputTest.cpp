// Real window events: under xvfb-run, a click sent with xdotool arrives as finger 0 beginning and
// ending, and Escape as the back key. It moves the pointer of whatever display it is given, so it
// runs only when asked (EMBERTIDE_WINDOW_TESTS=1), with a display and xdotool:
//   EMBERTIDE_WINDOW_TESTS=1 xvfb-run -a build/test/tests/platform/input/et_test_input
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/input/Input.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

class WindowInputTest : public EngineTest {};

TEST_F(WindowInputTest, XdotoolClickIsATouchAndEscapeIsTheBackKey) {
    const char* wanted = std::getenv("EMBERTIDE_WINDOW_TESTS");
    if (!wanted || std::string(wanted) != "1") GTEST_SKIP() << "set EMBERTIDE_WINDOW_TESTS=1 and run under xvfb-run";
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display (run under xvfb-run)";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is not installed";
    RenderConfig c;
    c.kind = RenderBackendKind::Window;
    c.title = "EmbertideInputCheck";
    std::unique_ptr<RenderSystem> render;
    try {
        render = RenderSystem::Create(c);
    } catch (const RenderError& e) {
        GTEST_SKIP() << e.what();
    }
    if (render->Kind() != RenderBackendKind::Window) GTEST_SKIP() << "no window could be opened";
    InputSystem input;
    E().AddSubsystem(render.get());
    E().AddSubsystem(&input);
    StepFrames(2);

    // xdotool returns once the X server has the events; they are then waiting for us.
    int rc = std::system(
        "xdotool search --sync --name '^EmbertideInputCheck$' windowfocus --sync %1 "
        "mousemove --window %1 100 200 click 1 key Escape");
    ASSERT_EQ(rc, 0);

    bool began = false, ended = false, back = false;
    Vector2 at;
    for (int frame = 0; frame < 600 && !(began && ended && back); ++frame) {
        StepFrames(1);
        for (const Touch& t : Input::Touches()) {
            if (t.fingerId != 0) continue;
            if (t.phase == TouchPhase::Began) began = true, at = t.position;
            if (t.phase == TouchPhase::Ended) ended = began;
        }
        back = back || Input::BackKeyDown();
    }
    E().RemoveSubsystem(&input);
    E().RemoveSubsystem(render.get());
    EXPECT_TRUE(began);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(back);
    // Window y runs down, screen y up: 200 px below the top of a 960 px window.
    EXPECT_NEAR(at.x, 100, 1);
    EXPECT_NEAR(at.y, render->Height() - 200, 1);
}

} // namespace
} // namespace Orvane::Testing
