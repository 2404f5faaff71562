#pragma once
// A camera renders the renderers of the layers in its culling mask, after the cameras of lower depth.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/engine/ViewVolumes.h"
#include "platform/render/Texture.h"

namespace Orvane {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    bool Orthographic() const { return _orthographic; }
    void Orthographic(bool o) { _orthographic = o; }
    float FieldOfView() const { return _fov; }  // vertical, degrees
    void FieldOfView(float f) { _fov = f; }
    float OrthographicSize() const { return _orthoSize; }  // half the view height in world units
    void OrthographicSize(float s) { _orthoSize = s; }
    float NearClipPlane() const { return _near; }
    void NearClipPlane(float n) { _near = n; }
    float FarClipPlane() const { return _far; }
    void FarClipPlane(float f) { _far = f; }
    int CullingMask() const { return _cullingMask; }
    void CullingMask(int mask) { _cullingMask = mask; }
    float Depth() const { return _depth; }
    void Depth(float d) { _depth = d; }
    Color BackgroundColor() const { return _background; }
    void BackgroundColor(Color c) { _background = c; }
    CameraClearFlags ClearFlags() const { return _clear; }
    void ClearFlags(CameraClearFlags c) { _clear = c; }
    // Normalized viewport rectangle on the target.
    Rect ViewportRect() const { return _viewport; }
    void ViewportRect(Rect r) { _viewport = r; }
    // Renders into this texture instead of the screen when set.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return _target; }
    void TargetTexture(std::shared_ptr<RenderTexture> t) { _target = std::move(t); }

    bool SeesLayer(int layer) const { return (_cullingMask & Layers::Mask(layer)) != 0; }
    // The interface camera: the one whose mask holds layer 5 draws the interface pass.
    bool IsInterfaceCamera() const { return SeesLayer(Layers::UI); }

    float Aspect(int targetWidth, int targetHeight) const;
    Matrix4x4 ViewMatrix() const;
    Matrix4x4 ProjectionMatrix(float aspect) const;
    // Screen pixels (origin bottom-left) of a world point on a target of this size; z = distance.
    Vector3 WorldToScreenPoint(Vector3 world, int targetWidth, int targetHeight) const;
    // A world-space ray through a screen pixel: origin and normalized direction.
    void ScreenPointToRay(Vector2 screen, int targetWidth, int targetHeight, Vector3& origin, Vector3& direction) const;

    void OnEnable() override;
    void OnDisable() override;

    // Every enabled camera of an active object, in creation order.
    static const std::vector<Camera*>& AllCameras();
    // The enabled camera of lowest depth that sees the default layer, or nullptr.
    static Camera* Main();
    // The view volumes of the enabled cameras, for skipping work nobody would see.
    static IViewVolumes& Views();

private:
    bool _orthographic = false;
    float _fov = 60, _orthoSize = 5, _near = 0.3f, _far = 1000;
    int _cullingMask = Layers::Everything;
    float _depth = 0;
    Color _background = Color(0.19f, 0.30f, 0.47f, 1);
    CameraClearFlags _clear = CameraClearFlags::SolidColor;
    Rect _viewport{0, 0, 1, 1};
    std::shared_ptr<RenderTexture> _target;
};

} // namespace Orvane
