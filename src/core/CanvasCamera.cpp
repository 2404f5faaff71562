/*
 * Looks the camera up only at Awake or on a later SetCanvasCamera call, so
 * CameraManager::SetCameras should have run before.
 */
#include "core/CanvasCamera.h"

namespace Orvane {

void CanvasCamera::Awake() {
    _canvas = GetComponent<Canvas>();
    SetCanvasCamera(_cameraType);
}

void CanvasCamera::SetCanvasCamera(UICameraType type) {
    Canvas* canvas = _canvas.Get();
    CameraManager* manager = CameraManager::Instance();
    if (!canvas || !manager) return;
    canvas->WorldCamera(manager->GetCamera(type));
}

} // namespace Orvane
