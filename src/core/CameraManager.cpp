/*
 * Holds the cameras handed over by the scene and turns layer values into engine layer indices,
 * with 0 as the fallback.
 */
#include "core/CameraManager.h"

#include "core/GameLayers.h"

namespace Orvane {

const std::array<std::string, 2> CameraManager::CameraLayer = {"", "DefaultCameraLayer"};

Camera* CameraManager::GetCamera(UICameraType type) const {
    switch (type) {
    case UICameraType::DefaultCamera: return _defaultCamera.Get();
    case UICameraType::UiCamera: return _uiCamera.Get();
    case UICameraType::ObjectCamera: return _objectCamera.Get();
    default: return nullptr;
    }
}

std::optional<std::string> CameraManager::GetCameraLayerName(Cameralayer layer) {
    auto i = static_cast<int32_t>(layer);
    // Checked while still signed, so a negative value cannot become a huge index: 1 gives
    // "DefaultCameraLayer", 2 gives none.
    if (i < 0 || i >= static_cast<int32_t>(CameraLayer.size())) return std::nullopt;
    return CameraLayer[static_cast<size_t>(i)];
}

int CameraManager::GetCameraLayerIndex(Cameralayer layer) {
    std::optional<std::string> name = GetCameraLayerName(layer);
    if (!name || name->empty()) return 0;
    int index = GameLayers::NameToLayer(*name);
    return index < 0 ? 0 : index;
}

// Canvases attached earlier are not updated here; CanvasCamera::SetCanvasCamera must run again to
// hand them a new camera.
void CameraManager::SetCameras(Camera* defaultCamera, Camera* uiCamera, Camera* objectCamera) {
    _defaultCamera = defaultCamera;
    _uiCamera = uiCamera;
    _objectCamera = objectCamera;
}

} // namespace Orvane
