/*
 * Exercises the lookup from a camera type to a camera, the mapping of layer names to indices, and
 * the hand-over of a camera to a canvas. The manager is a component reached through a static
 * instance, so tests that need cameras create it and call SetCameras first. CanvasCamera then asks
 * that instance for the camera of its type and writes it to the Canvas on the same game object.
 * Without a manager, the canvas keeps the camera it had.
 */
#include <gtest/gtest.h>

#include "core/CameraManager.h"
#include "core/CanvasCamera.h"
#include "core/GameLayers.h"
#include "support/EngineFixture.h"

namespace Orvane::Testing {
namespace {

class CameraManagerTest : public EngineTest {
protected:
    Camera* NewCamera(const char* name) { return GameObject::Create(name)->AddComponent<Camera>(); }
    CameraManager* NewManager() { return GameObject::Create("CameraManager")->AddComponent<CameraManager>(); }
};

TEST_F(CameraManagerTest, GetCameraAnswersEachTypeAndNoneForOthers) {
    CameraManager* m = NewManager();
    Camera* def = NewCamera("Default");
    Camera* ui = NewCamera("UI");
    Camera* obj = NewCamera("Object");
    m->SetCameras(def, ui, obj);
    EXPECT_EQ(m->GetCamera(UICameraType::DefaultCamera), def);
    EXPECT_EQ(m->GetCamera(UICameraType::UiCamera), ui);
    EXPECT_EQ(m->GetCamera(UICameraType::ObjectCamera), obj);
    EXPECT_EQ(m->DefaultUICamera(), def);
    EXPECT_EQ(m->GetCamera(UICameraType::None), nullptr);
    // An out-of-range value gets the same null as None, so callers have one case to handle.
    EXPECT_EQ(m->GetCamera(static_cast<UICameraType>(7)), nullptr);
}

TEST_F(CameraManagerTest, DestroyedCameraReadsAsNone) {
    CameraManager* m = NewManager();
    Camera* obj = NewCamera("Object");
    m->SetCameras(nullptr, nullptr, obj);
    // The test does not tell the manager of the destruction, yet the lookup must give null and not
    // a dangling pointer.
    DestroyImmediate(obj->GetGameObject());
    EXPECT_EQ(m->GetCamera(UICameraType::ObjectCamera), nullptr);
}

TEST_F(CameraManagerTest, LayerNamesAndIndices) {
    // None has a name, the empty string, while values outside the enum give nullopt. The index
    // lookup has no such split: both give 0.
    EXPECT_EQ(CameraManager::GetCameraLayerName(Cameralayer::None), std::optional<std::string>(""));
    EXPECT_EQ(CameraManager::GetCameraLayerName(Cameralayer::Default), std::optional<std::string>("DefaultCameraLayer"));
    EXPECT_EQ(CameraManager::GetCameraLayerName(static_cast<Cameralayer>(-1)), std::nullopt);
    EXPECT_EQ(CameraManager::GetCameraLayerName(static_cast<Cameralayer>(2)), std::nullopt);
    EXPECT_EQ(CameraManager::GetCameraLayerIndex(Cameralayer::None), 0);
    EXPECT_EQ(CameraManager::GetCameraLayerIndex(Cameralayer::Default), GameLayers::DefaultCameraLayer);
    // Since 0 is also the answer for unknown values, the real layer must sit above it to be told
    // apart.
    EXPECT_GT(CameraManager::GetCameraLayerIndex(Cameralayer::Default), 0);
    EXPECT_EQ(CameraManager::GetCameraLayerIndex(static_cast<Cameralayer>(5)), 0);
}

TEST(GameLayersTest, NamesCoverTheGamesLayersAndTheEnginesOwn) {
    const struct {
        const char* name;
        int layer;
    } cases[] = {{"InputObject", GameLayers::InputObject},   {"DefaultCameraLayer", GameLayers::DefaultCameraLayer},
                 {"CharacterStage", GameLayers::CharacterStage}, {"Runner", GameLayers::Runner},
                 {"Default", Layers::Default},               {"UI", Layers::UI},
                 {"runner", -1},                             {"", -1}};
    for (const auto& c : cases) EXPECT_EQ(GameLayers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::NameToLayer("Runner"), -1);  // the engine knows none of the game's names
}

TEST_F(CameraManagerTest, SecondCopyRemovesItselfAndTheFirstStays) {
    CameraManager* first = NewManager();
    CameraManager* second = NewManager();
    EXPECT_EQ(CameraManager::Instance(), first);
    // Checked before a frame runs: the second copy is already inactive when AddComponent returns.
    // The pointer is not touched after the step.
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    StepFrames(1);
    EXPECT_EQ(CameraManager::Instance(), first);
    EXPECT_TRUE(first->GetGameObject()->ActiveSelf());
}

TEST_F(CameraManagerTest, CanvasCameraTakesTheManagersCameraOfItsType) {
    CameraManager* m = NewManager();
    Camera* def = NewCamera("Default");
    Camera* ui = NewCamera("UI");
    m->SetCameras(def, ui, nullptr);
    GameObject* go = GameObject::Create("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    auto* cc = go->AddComponent<CanvasCamera>(UICameraType::UiCamera);
    EXPECT_EQ(canvas->WorldCamera(), ui);
    // None looks up to null, and that null is written to the canvas, so this clears the camera.
    cc->SetCanvasCamera(UICameraType::None);
    EXPECT_EQ(canvas->WorldCamera(), nullptr);
    cc->SetCanvasCamera(UICameraType::DefaultCamera);
    EXPECT_EQ(canvas->WorldCamera(), def);
}

TEST_F(CameraManagerTest, CanvasCameraBeforeTheManagerLeavesTheCanvasAlone) {
    Camera* keep = NewCamera("Keep");
    GameObject* go = GameObject::Create("Canvas");
    Canvas* canvas = go->AddComponent<Canvas>();
    // Set first, so that writing a null camera would show as a change.
    canvas->WorldCamera(keep);
    go->AddComponent<CanvasCamera>(UICameraType::UiCamera);
    EXPECT_EQ(canvas->WorldCamera(), keep);
}

} // namespace
} // namespace Orvane::Testing
