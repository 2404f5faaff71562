/*
 * Tracks enabled cameras and converts between world space and target pixels. Enabling and
 * disabling maintain one shared registry, which the main camera choice and the visibility test
 * both read. Projection, picking and visibility share the same view and projection matrices, with
 * the aspect ratio taken from the target size and viewport.
 */
#include "platform/render/Camera.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/render/Frustum.h"

namespace Orvane {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
} // namespace

Camera::Camera() = default;
Camera::~Camera() { std::erase(Registry(), this); }

void Camera::OnEnable() {
    auto& r = Registry();
    // The search keeps a camera from being listed twice if it is enabled again.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}
void Camera::OnDisable() { std::erase(Registry(), this); }

const std::vector<Camera*>& Camera::AllCameras() { return Registry(); }

// The strict comparison lets the earlier registered camera win a tie in depth.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Registry())
        if (c->SeesLayer(Layers::Default) && (!best || c->Depth() < best->Depth())) best = c;
    return best;
}

namespace {
class CameraViews final : public IViewVolumes {
public:
    // Takes a snapshot that Sees() relies on; camera changes made afterwards count only after the
    // next call.
    void Prepare() override {
        _views.clear();
        for (Camera* c : Registry()) {
            if (!c->IsActiveAndEnabled()) continue;
            const auto& t = c->TargetTexture();
            int w = t ? t->Width() : Screen::Width(), h = t ? t->Height() : Screen::Height();
            _views.push_back({Frustum(c->ProjectionMatrix(c->Aspect(w, h)) * c->ViewMatrix()), c->CullingMask()});
        }
    }
    // One camera must match both layer and sphere; with no views the answer is false.
    bool Sees(Vector3 center, float radius, int layer) const override {
        for (const View& v : _views)
            if ((v.mask & Layers::Mask(layer)) && v.frustum.Sees(center, radius)) return true;
        return false;
    }

private:
    struct View {
        Frustum frustum;
        int mask;
    };
    std::vector<View> _views;
};
} // namespace

IViewVolumes& Camera::Views() {
    static CameraViews views;
    return views;
}

// Half the width of a 1920 by 1080 target gives 960 / 1080, about 0.89. A zero-height target
// yields 1 instead of dividing by zero.
float Camera::Aspect(int w, int h) const {
    float vw = w * _viewport.width, vh = h * _viewport.height;
    return vh > 0 ? vw / vh : 1.0f;
}

Matrix4x4 Camera::ViewMatrix() const {
    Transform* t = GetTransform();
    return t ? Matrix4x4::View(t->Position(), t->Rotation()) : Matrix4x4::Identity();
}

Matrix4x4 Camera::ProjectionMatrix(float aspect) const {
    // Size 5 at aspect 2 spans -10 to 10 across and -5 to 5 up.
    if (_orthographic)
        return Matrix4x4::Ortho(-_orthoSize * aspect, _orthoSize * aspect, -_orthoSize, _orthoSize, _near, _far);
    return Matrix4x4::Perspective(_fov, aspect, _near, _far);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int w, int h) const {
    Matrix4x4 v = ViewMatrix();
    Vector3 viewPos = v.MultiplyPoint3x4(world);
    Matrix4x4 p = ProjectionMatrix(Aspect(w, h));
    // The fourth clip coordinate is worked out by hand because MultiplyPoint3x4 returns only
    // three.
    float cw = p.At(3, 0) * viewPos.x + p.At(3, 1) * viewPos.y + p.At(3, 2) * viewPos.z + p.At(3, 3);
    Vector3 clip = p.MultiplyPoint3x4(viewPos);
    if (cw != 0) clip = clip / cw;
    // Maps -1..1 into the viewport, then to pixels: 0 on a full 800-pixel target gives 400.
    float x = (_viewport.x + (clip.x * 0.5f + 0.5f) * _viewport.width) * w;
    float y = (_viewport.y + (clip.y * 0.5f + 0.5f) * _viewport.height) * h;
    return {x, y, viewPos.z};
}

void Camera::ScreenPointToRay(Vector2 s, int w, int h, Vector3& origin, Vector3& direction) const {
    // Undoes the viewport mapping, so its width and height must not be zero. Pixel 200 of 800
    // becomes -0.5.
    float nx = ((s.x / w) - _viewport.x) / _viewport.width * 2 - 1;
    float ny = ((s.y / h) - _viewport.y) / _viewport.height * 2 - 1;
    Matrix4x4 inv = (ProjectionMatrix(Aspect(w, h)) * ViewMatrix()).Inverse();
    auto unproject = [&](float z) {
        float x = nx, y = ny;
        // The inverse of a perspective matrix also needs the divide by the fourth coordinate.
        float cw = inv.At(3, 0) * x + inv.At(3, 1) * y + inv.At(3, 2) * z + inv.At(3, 3);
        Vector3 p = inv.MultiplyPoint3x4({x, y, z});
        return cw != 0 ? p / cw : p;
    };
    // Two depths behind the same pixel define the ray, which works for both projections. It starts
    // at the z = -1 point, not at the camera's position.
    Vector3 a = unproject(-1), b = unproject(1);
    origin = a;
    direction = (b - a).Normalized();
}

} // namespace Orvane
