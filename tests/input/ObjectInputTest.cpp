// Touches reaching objects of the world: down, move, up, leaving them, interface on top, pausing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/CameraManager.h"
#include "core/GameLayers.h"
#include "input/ObjectInputBase.h"
#include "input/ObjectInputManager.h"
#include "platform/engine/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

// Writes down what it is told.
struct Probe : ObjectInputBase {
    std::vector<std::string> log;
    // Presses and lifts are logged without merging, so a doubled event shows up and tests can
    // count the entries.
    void InputDown(Vector2) override { log.push_back("down"); }
    void InputUp() override { log.push_back("up"); }
    void InputMove(Vector2) override { Note("move"); }
    void InputNotHitMove(Vector2) override { Note("nothit"); }
    void InputPressOutFocus() override { Note("outfocus"); }
    // A held finger repeats its event every frame; one entry per run is enough to read.
    void Note(const char* e) {
        // Compares text, not pointers. The run move, move, down, move is logged as move, down,
        // move, because only neighbouring repeats are merged.
        if (log.empty() || log.back() != e) log.push_back(e);
    }
};

// Answers named messages, but not "InputMove".
struct MessageProbe : Component, IInputMessageReceiver {
    std::vector<std::string> log;
    bool ReceiveInputMessage(const char* name, const Vector2*) override {
        // Returning false stands for an object without that handler; the name is not logged, so
        // the tests can tell a refused message from an answered one.
        if (std::string(name) == "InputMove") return false;
        if (log.empty() || log.back() != name) log.push_back(name);
        return true;
    }
};

using Log = std::vector<std::string>;

// Sets up a scene with real pointer input, an event system, one camera and the input manager, so a
// touch travels the whole way from Input to a Probe. Tests place their objects, step a frame so
// that these are taken up, then touch through Down, Move and Up, each of which also runs frames.
class ObjectInput : public Testing::EngineTest {
protected:
    static constexpr Vector2 kCenter{540, 960}; // the object is under the middle of the screen
    static constexpr Vector2 kAside{100, 200};  // nothing is there

    void SetUp() override {
        EngineTest::SetUp();
        Screen::Reset();
        Screen::SetSize(1080, 1920);
        _input = std::make_unique<InputSystem>();
        _input->PollWindowEvents(false);
        E().AddSubsystem(_input.get());
        _ui = std::make_unique<UISystem>();
        UISystem::EnsureEventSystem();
        GameObject* camObj = GameObject::Create("DefaultCamera");
        // Ten units in front of the origin, where Box puts its 2-unit cubes by default, so a ray
        // through the middle of the screen meets them.
        camObj->GetTransform()->Position({0, 0, -10});
        camera = camObj->AddComponent<Camera>();
        cameras = GameObject::Create("CameraManager")->AddComponent<CameraManager>();
        cameras->SetCameras(camera, nullptr, nullptr);
        manager = GameObject::Create("ObjectInputManager")->AddComponent<ObjectInputManager>();
    }
    void TearDown() override {
        // The engine was given a bare pointer to the input system, so it has to let go of it
        // before the object is freed below.
        E().RemoveSubsystem(_input.get());
        _ui.reset();
        _input.reset();
        EngineTest::TearDown();
        // The screen size is shared by the whole process; resetting it keeps 1080 by 1920 out of
        // the tests that follow.
        Screen::Reset();
    }

    // A box on the "InputObject" layer in front of the camera, taking input.
    Probe* Box(const char* name, Vector3 at = {}) {
        GameObject* go = GameObject::Create(name);
        go->Layer(GameLayers::InputObject);
        go->GetTransform()->Position(at);
        go->AddComponent<BoxCollider>()->Size({2, 2, 2});
        return go->AddComponent<Probe>();
    }
    void Down(Vector2 p, int finger = 1) {
        // The pointer event is only queued up to here; the frame that follows lets the manager see
        // it, so log checks can come straight after the call.
        Input::PointerDown(finger, p);
        StepFrames(1);
    }
    void Move(Vector2 p, int finger = 1) {
        Input::PointerMove(finger, p);
        StepFrames(1);
    }
    void Up(Vector2 p, int finger = 1) {
        Input::PointerUp(finger, p);
        StepFrames(2);
    }

    Camera* camera = nullptr;
    CameraManager* cameras = nullptr;
    ObjectInputManager* manager = nullptr;

private:
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<UISystem> _ui;
};

TEST_F(ObjectInput, ATouchOnAnObjectSendsDownMoveAndUpAsItPressesHoldsAndLifts) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kCenter);
    Move(kCenter + Vector2{10, 0});
    StepFrames(3); // held still: more moves
    Up(kCenter);
    // The single "move" stands for several frames of reports: the slide of 10 pixels and the three
    // frames held still.
    EXPECT_EQ(box->log, (Log{"down", "move", "up"}));
    EXPECT_EQ(manager->PressedCount(1), 0u);
}

TEST_F(ObjectInput, SlidingOffAnObjectTellsItThePressLeftThenUpOnLift) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kCenter);
    Move(kAside);
    Up(kAside);
    // The lift still reaches the object although the finger is elsewhere by then, because the
    // press belongs to the object where it began.
    EXPECT_EQ(box->log, (Log{"down", "nothit", "outfocus", "up"}));
}

TEST_F(ObjectInput, ATouchBeginningOnNothingGetsMoveNeverDownWhenItSlidesOn) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kAside);
    EXPECT_TRUE(box->log.empty());
    Move(kCenter);
    Up(kCenter);
    // An "up" arrives without a "down" before it, so a receiver cannot count on the two coming in
    // pairs.
    EXPECT_EQ(box->log, (Log{"move", "up"}));
}

TEST_F(ObjectInput, InterfaceOnTopOfTheTouchKeepsItFromTheObjectBelow) {
    Probe* box = Box("Box");
    UINode canvas = UIBuilder::Canvas("Overlay", 10);
    // Half transparent and still blocking: being a raycast target is what matters. The touch and
    // its 5 pixel move both stay on the cover.
    canvas.Child("Cover", Anchor::Center(400, 400)).Image(Color(0, 0, 0, 0.5f)).RaycastTarget(true);
    StepFrames(1);
    Down(kCenter);
    Move(kCenter + Vector2{5, 5});
    Up(kCenter);
    EXPECT_TRUE(box->log.empty()) << "the touch was on the interface";
    // The same spot without the cover reaches the object.
    canvas.Active(false);
    StepFrames(1);
    Down(kCenter);
    Up(kCenter);
    EXPECT_EQ(box->log, (Log{"down", "up"}));
}

TEST_F(ObjectInput, PausingTheAppTakesFocusFromEveryPressAndEndsIt) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kCenter, 1);
    Down(kCenter, 2);
    // No frame is stepped between this call and the checks, so the manager must send its events
    // within the call itself.
    E().SendApplicationPause(true);
    // The "move" between the two "down" entries is finger 1, still held during the frame in which
    // finger 2 lands. After that each finger loses focus and then lifts, one finger at a time.
    EXPECT_EQ(box->log, (Log{"down", "move", "down", "outfocus", "up", "outfocus", "up"}))
        << "each finger in turn";
    EXPECT_EQ(manager->PressedCount(1), 0u);
    EXPECT_EQ(manager->PressedCount(2), 0u);
    // The input system now ends the same two touches on its own account. The count of "up" must
    // stay at 2, one for each finger, since the pause already released them.
    Input::CancelAll();
    StepFrames(2);
    EXPECT_EQ(box->log.back(), "up") << "the cancelled touches find nothing left to release";
    EXPECT_EQ(std::count(box->log.begin(), box->log.end(), "up"), 2);
}

TEST_F(ObjectInput, TwoFingersOnOneObjectKeepTheirOwnPresses) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kCenter, 1);
    Down(kCenter, 2);
    EXPECT_EQ(manager->PressedCount(1), 1u);
    EXPECT_EQ(manager->PressedCount(2), 1u);
    Input::PointerUp(1, kCenter);
    StepFrames(1);
    EXPECT_EQ(std::count(box->log.begin(), box->log.end(), "up"), 1);
    // Lifting finger 1 must not clear what finger 2 holds, even though both press the same object.
    EXPECT_EQ(manager->PressedCount(2), 1u);
}

TEST_F(ObjectInput, WithoutADefaultCameraTouchesAreIgnored) {
    Probe* box = Box("Box");
    // Replaces the default camera given in SetUp with null, before the first touch; the touches
    // must then be dropped without a crash.
    cameras->SetCameras(nullptr, nullptr, nullptr);
    StepFrames(1);
    Down(kCenter);
    Up(kCenter);
    EXPECT_TRUE(box->log.empty());
}

TEST_F(ObjectInput, ThePointTestFindsFlatObjectsWhenRaysAreOff) {
    // Flat objects carry 2D colliders, which the ray test against 3D colliders does not meet, so
    // the manager is switched to testing the point.
    manager->_inputCheckRay = false;
    camera->Orthographic(true);
    GameObject* flat = GameObject::Create("Flat");
    flat->Layer(GameLayers::InputObject);
    flat->AddComponent<BoxCollider2D>()->Size({2, 2});
    Probe* p = flat->AddComponent<Probe>();
    GameObject* other = GameObject::Create("OtherLayer");
    // The first square covers x from -1 to 1 and this one from 2 to 4, so they do not overlap and
    // each touch can meet just one of them. Its layer is left as created.
    other->GetTransform()->Position({3, 0, 0});
    other->AddComponent<BoxCollider2D>()->Size({2, 2});
    Probe* q = other->AddComponent<Probe>();
    StepFrames(1);
    Down(kCenter);
    Up(kCenter);
    EXPECT_EQ(p->log, (Log{"down", "up"}));
    // Projects the second square's centre to pixels, so that the touch really lands on it and
    // silence can only be due to its layer.
    Vector3 s = camera->WorldToScreenPoint({3, 0, 0}, 1080, 1920);
    Down({s.x, s.y});
    Up({s.x, s.y});
    EXPECT_TRUE(q->log.empty()) << "only the \"InputObject\" layer takes touches";
}

TEST_F(ObjectInput, MessagesReachOnlyTheHandlersThatExist) {
    manager->_type = InputCallbackType::SendMessage;
    GameObject* go = GameObject::Create("Messages");
    go->Layer(GameLayers::InputObject);
    go->AddComponent<BoxCollider>()->Size({2, 2, 2});
    MessageProbe* m = go->AddComponent<MessageProbe>();
    StepFrames(1);
    Down(kCenter);
    Move(kCenter + Vector2{4, 0});
    Move(kAside);
    Up(kAside);
    // The first slide stays on the object and sends "InputMove", which the probe refuses. That
    // refusal must not hold back the messages after it.
    EXPECT_EQ(m->log, (Log{"InputDown", "InputNotHitMove", "InputPressOutFocus", "InputUp"}));
}

TEST_F(ObjectInput, AnObjectRegisteredTwiceKeepsItsFirstReceiver) {
    Probe* first = Box("Box");
    StepFrames(1);
    Probe* second = first->GetGameObject()->AddComponent<Probe>();
    second->_type = AddRemoveType::Custom;
    // The object was already registered with the first probe during the frame above. Registering
    // it again must neither replace that receiver nor add a second one.
    manager->AddInputObject(first->GetGameObject(), second);
    Down(kCenter);
    Up(kCenter);
    EXPECT_EQ(first->log, (Log{"down", "up"}));
    EXPECT_TRUE(second->log.empty());
}

TEST_F(ObjectInput, ADestroyedPressedObjectIsSkippedOnLift) {
    Probe* box = Box("Box");
    StepFrames(1);
    Down(kCenter);
    // Destroyed while the finger is still down; the frame after it lets the destruction take
    // effect. From then on box must not be read, which is why the check asks the manager alone.
    Destroy(box->GetGameObject());
    StepFrames(1);
    Up(kCenter);
    EXPECT_EQ(manager->PressedCount(1), 0u);
}

TEST_F(ObjectInput, TheHitMaskIsTheBitOfTheInputObjectLayer) {
    EXPECT_EQ(manager->MaskLayerIndex(), GameLayers::InputObject);
    // The mask has one bit set at the position of the layer index: index 3, for example, would
    // give 8.
    EXPECT_EQ(manager->HitLayerMask(), 1 << GameLayers::InputObject);
}

} // namespace
} // namespace Orvane
