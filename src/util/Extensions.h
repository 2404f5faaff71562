#pragma once
// Extension functions on lists, numbers, animators, callbacks, colours, vectors and pixel images.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/time/Random.h"

namespace Orvane {

class Animator;

namespace ListExtension {
// Count times: swap two random positions (the same position may come twice).
template <class T>
void Suffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i) {
        int a = Random::Range(0, n);
        int b = Random::Range(0, n);
        std::swap(list[a], list[b]);
    }
}
} // namespace ListExtension

namespace NumberExtensions {
// Of to, to-360 and to+360, the one nearest to from (ties prefer that order).
float closestRot(float from, float to);
} // namespace NumberExtensions

namespace AnimatorExtensions {
// Whether the current state of `layerIndex` is called `stateName`; false without an animator, and
// for a layer that has no current state.
bool IsCurrentState(const Animator* animator, int layerIndex, const std::string& stateName);
} // namespace AnimatorExtensions

namespace DelegateExtension {
template <class... P>
bool IsValid(const std::function<void(P...)>& cb) {
    return static_cast<bool>(cb);
}
// Calls `cb` when it exists and the argument count matches its parameters.
template <class... P, class... A>
void ValidInvoke(const std::function<void(P...)>& cb, A&&... args) {
    if (!cb) return;
    if constexpr (sizeof...(P) != sizeof...(A)) {
        Log::Error("Parameters Error");
    } else if constexpr ((std::is_convertible_v<A, P> && ...)) {
        cb(std::forward<A>(args)...);
    }
}
} // namespace DelegateExtension

namespace ColorExtension {
inline Color SetAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
inline Color SetR(Color c, float r) { return {r, c.g, c.b, c.a}; }
inline Color SetG(Color c, float g) { return {c.r, g, c.b, c.a}; }
inline Color SetB(Color c, float b) { return {c.r, c.g, b, c.a}; }
inline Color SetRGB(Color c, float r, float g, float b) { return {r, g, b, c.a}; }
inline Color SetRGBWithAlpha1(Color, float r, float g, float b) { return {r, g, b, 1.0f}; }
inline Color Set(Color, float r, float g, float b, float a) { return {r, g, b, a}; }
} // namespace ColorExtension

namespace VectorExtensions {
inline Vector3 X(Vector3 v, float x) { return {x, v.y, v.z}; }
inline Vector3 Y(Vector3 v, float y) { return {v.x, y, v.z}; }
inline Vector3 Z(Vector3 v, float z) { return {v.x, v.y, z}; }
inline Vector3 SetX(Vector3 v, float x) { return X(v, x); }
inline Vector3 SetY(Vector3 v, float y) { return Y(v, y); }
inline Vector3 SetZ(Vector3 v, float z) { return Z(v, z); }
inline Vector3 SetXY(Vector3 v, float s) { return {s, s, v.z}; }
inline Vector3 SetYZ(Vector3 v, float s) { return {v.x, s, s}; }
inline Vector3 ResetX(Vector3 v) { return {0, v.y, v.z}; }
inline Vector3 ResetY(Vector3 v) { return {v.x, 0, v.z}; }
inline Vector3 ResetZ(Vector3 v) { return {v.x, v.y, 0}; }
inline Vector3 ResetZX(Vector3 v) { return {0, v.y, 0}; }
Vector3 ZEROe3(Vector3 v);
Vector3 ZEROe4(Vector3 v);
Vector3 ZEROe5(Vector3 v);
inline Vector3 MultiX(Vector3 v, float s) { return {v.x * s, v.y, v.z}; }
inline Vector3 MultiY(Vector3 v, float s) { return {v.x, v.y * s, v.z}; }
inline Vector3 MultiZ(Vector3 v, float s) { return {v.x, v.y, v.z * s}; }
inline Vector3 MultiYZ(Vector3 v, float s) { return {v.x, v.y * s, v.z * s}; }
inline Vector3 Multiply(Vector3 a, Vector3 b) { return Vector3::Scale(a, b); }
inline Vector3 Divide(Vector3 a, Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
inline Vector3 Zero(Vector3) { return {0, 0, 0}; }
inline Vector3 One(Vector3) { return {1, 1, 1}; }
inline Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
inline Vector3 ToVector3(Vector2 a) { return {a.x, a.y, 0}; }
inline Quaternion ToQuaternion(Vector3 v) { return Quaternion::LookRotation(v, Vector3::Up()); }
inline Quaternion ToQuaternion(float x, float y, float z, float w) { return {x, y, z, w}; }
std::vector<Vector3> Add(const std::vector<Vector3>& array, Vector3 offset);
inline float MaxValue(Vector3 v) { return std::max(v.x, std::max(v.y, v.z)); }
inline float MinValue(Vector3 v) { return std::min(v.x, std::min(v.y, v.z)); }
inline float Average(Vector3 v) { return (v.x + v.y + v.z) * 0.33333334f; }
inline Vector2 SetX(Vector2 v, float x) { return {x, v.y}; }
inline Vector2 SetY(Vector2 v, float y) { return {v.x, y}; }
inline Vector2 SetXY(Vector2, float s) { return {s, s}; }
} // namespace VectorExtensions

// A CPU-side 32-bit image; textures are made from it.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // row-major, row 0 first
    Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

namespace TextureExtension {
enum class FilterMode : uint8_t { Nearest = 0, Biliner = 1, Average = 2 };
// An ARGB32 copy of `src` at the new size. An Average box that holds no source pixel gives transparent black.
PixelImage ResizeTexture(const PixelImage& src, int width, int height, FilterMode filter);
} // namespace TextureExtension

} // namespace Orvane
