#pragma once
// Attaches its object's canvas to one of the camera manager's cameras when it is created.
#include "core/CameraManager.h"
#include "core/CommonBehaviour.h"
#include "platform/ui/Canvas.h"

namespace Orvane {

class CanvasCamera : public CommonBehaviour {
public:
    // The camera type is scene data, so it is given at creation (Awake runs as the component is added).
    explicit CanvasCamera(UICameraType cameraType = UICameraType::DefaultCamera) : _cameraType(cameraType) {}

    UICameraType CameraType() const { return _cameraType; }

    void Awake() override;
    // With both a canvas and the camera manager present, the canvas's render camera becomes the
    // manager's camera of that type (none for other values); otherwise nothing changes.
    void SetCanvasCamera(UICameraType type);

private:
    UICameraType _cameraType = UICameraType::DefaultCamera;
    Ref<Canvas> _canvas;
};

} // namespace Orvane
