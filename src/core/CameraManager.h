#pragma once
// Holds the three cameras the framework tells apart: the default camera (the game world, and the
// one touches are converted with), the interface camera and the object camera (the skin preview).
// Exists once, survives scene changes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/CommonBehaviour.h"
#include "platform/render/Camera.h"

namespace Orvane {

enum class UICameraType : int32_t { None = 0, DefaultCamera = 1, UiCamera = 2, ObjectCamera = 3 };

enum class Cameralayer : int32_t { None = 0, Default = 1 };

class CameraManager : public DontDestroyOnLoadObject<CameraManager> {
public:
    // Collision-layer names by Cameralayer.
    static const std::array<std::string, 2> CameraLayer;

    Camera* DefaultUICamera() const { return _defaultCamera.Get(); }
    bool IsEnblePopupCamera() const { return _isBlur; }

    // The default, interface or object camera; nullptr for None and any other value.
    Camera* GetCamera(UICameraType type) const;
    // The entry of CameraLayer; none for a negative or too large value.
    static std::optional<std::string> GetCameraLayerName(Cameralayer layer);
    // The engine's layer index of that name; 0 when the name is missing or empty.
    static int GetCameraLayerIndex(Cameralayer layer);

    // Scene data.
    void SetCameras(Camera* defaultCamera, Camera* uiCamera, Camera* objectCamera);
    void IsEnblePopupCamera(bool blur) { _isBlur = blur; }

private:
    Ref<Camera> _defaultCamera;
    Ref<Camera> _uiCamera;
    Ref<Camera> _objectCamera;
    bool _isBlur = false;
};

} // namespace Orvane
