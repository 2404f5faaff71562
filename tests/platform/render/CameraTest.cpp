/*
 * Builds cameras from a position and a look-at point and checks the mapping from world to pixels
 * and back, the orthographic scale, and how Camera::Main chooses. Screen size is passed with each
 * call, and pixel y runs up.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

class CameraTest : public EngineTest {
protected:
    Camera* Make(Vector3 pos, Vector3 look) {
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->Position(pos);
        go->GetTransform()->LookAt(look);
        return go->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, WorldPointsMapToScreenPixelsAndBackAlongTheRay) {
    Camera* cam = Make({0, 5, -10}, {0, 0, 0});
    Vector3 s = cam->WorldToScreenPoint({0, 0, 0}, 540, 960);
    EXPECT_NEAR(s.x, 270, 0.5f);
    EXPECT_NEAR(s.y, 480, 0.5f);
    // z holds the distance: from (0, 5, -10) to the origin it is the root of 25 + 100, about
    // 11.18.
    EXPECT_NEAR(s.z, std::sqrt(125.0f), 1e-3f);
    // Right in the world is right on screen, up is up.
    EXPECT_GT(cam->WorldToScreenPoint({1, 0, 0}, 540, 960).x, 270);
    EXPECT_GT(cam->WorldToScreenPoint({0, 1, 0}, 540, 960).y, 480);
    Vector3 o, d;
    cam->ScreenPointToRay({400, 300}, 540, 960, o, d);
    // Any distance along the ray must land on the same pixel; 7 is just one of them.
    Vector3 p = cam->WorldToScreenPoint(o + d * 7.0f, 540, 960);
    EXPECT_NEAR(p.x, 400, 0.5f);
    EXPECT_NEAR(p.y, 300, 0.5f);
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
    Camera* cam = Make({0, 0, -10}, {0, 0, 0});
    cam->Orthographic(true);
    cam->OrthographicSize(5);
    EXPECT_NEAR(cam->WorldToScreenPoint({0, 5, 0}, 100, 200).y, 200, 0.5f);
    // At 100 by 200 the half width is 5 * 0.5 = 2.5, so this point sits on the right edge whatever
    // its z.
    EXPECT_NEAR(cam->WorldToScreenPoint({2.5f, 0, 20}, 100, 200).x, 100, 0.5f);  // no perspective
}

TEST_F(CameraTest, MainIsTheLowestDepthCameraSeeingTheDefaultLayer) {
    Camera* ui = Make({0, 0, 0}, {0, 0, 1});
    ui->CullingMask(Layers::Mask(Layers::UI));
    ui->Depth(-5);
    Camera* a = Make({0, 0, 0}, {0, 0, 1});
    a->Depth(2);
    Camera* b = Make({0, 0, 0}, {0, 0, 1});
    b->Depth(1);
    // The interface camera has the lowest depth, -5, but its mask leaves out the default layer, so
    // b wins with 1.
    EXPECT_EQ(Camera::Main(), b);
    EXPECT_TRUE(ui->IsInterfaceCamera());
    b->Enabled(false);
    EXPECT_EQ(Camera::Main(), a);
    a->GetGameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

} // namespace
} // namespace Orvane::Testing
