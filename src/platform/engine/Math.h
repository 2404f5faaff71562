/*
 * Provides the value types for positions, rotations, matrices, colors and rectangles, with scalar
 * helpers on which they build. Public angles are in degrees and are converted to radians only
 * around the trigonometric calls. Products read right to left: in a * b * v, b acts on v first,
 * for quaternions and matrices alike. Normalizing a near-zero vector gives zero and a near-zero
 * quaternion gives the identity, which callers such as LookRotation rely on. The == operators
 * compare exactly; Approximately is there for computed floats.
 */
#pragma once
// Small vector math in the engine's convention: left-handed, y up, z forward, angles in degrees.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Orvane {

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between 1 and the next float: adding it to 1 changes
// nothing.
constexpr float Epsilon = 1.17549435e-38f;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Also works for a falling range: a = 10, b = 0, v = 7.5 gives 0.25. An empty range gives 0
// instead of dividing by zero.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// Floor, not truncation, so negative values wrap upward: -30 with length 360 gives 330. The clamp
// catches rounding that strays outside the range; length must not be 0.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed difference between two angles, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    // From 350 to 10 the wrapped difference is 20; from 10 to 350 it is 340, which becomes -20.
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
// Takes the short way round and does not wrap the result: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Lands exactly on the target once it is within maxDelta, so repeated steps do not overshoot. A
// negative maxDelta moves away from it.
inline float MoveTowards(float cur, float target, float maxDelta) {
    return std::fabs(target - cur) <= maxDelta ? target : cur + (target > cur ? maxDelta : -maxDelta);
}
// Eases in and out with 3t² - 2t³: from 0 to 10 at t = 0.25 the weight is 0.15625 and the result
// 1.5625.
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}
// The tolerance grows with the larger value: about 1 at a million, about 0.000001 at 1. The
// Epsilon floor keeps the strict comparison true for 0 against 0.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// In the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give
// 2.
inline int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
// Rounds down for negatives too: -0.5 gives -1, where a plain cast would give 0.
inline int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
inline int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
} // namespace Mathf

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    static constexpr Vector2 Zero() { return {0, 0}; }
    static constexpr Vector2 One() { return {1, 1}; }
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Magnitude() const { return std::sqrt(x * x + y * y); }
    float SqrMagnitude() const { return x * x + y * y; }
    // Lengths up to 1e-5 give the zero vector, so a caller needing a direction has to check for
    // it.
    Vector2 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is expected, with z = 0.
    constexpr Vector3(Vector2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Down() { return {0, -1, 0}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }
    static constexpr Vector3 Left() { return {-1, 0, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Back() { return {0, 0, -1}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    // Indices other than 0 and 1 reach z; there is no range check.
    float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 Normalized() const { float m = Magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
    // Explicit because it drops z.
    explicit operator Vector2() const { return {x, y}; }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of operands sets the sign: Cross(Right, Up) is Forward and Cross(Up, Forward) is
    // Right, which LookRotation uses to build its axes.
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
    // Does not limit t, so 1.5 continues half the distance beyond b.
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.Magnitude();
        // The test for m == 0 matters when maxDelta is negative: the first test then fails, and d
        // / m would divide by zero.
        return (m <= maxDelta || m == 0.0f) ? target : cur + d / m * maxDelta;
    }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr bool operator==(const Vector4&) const = default;
};

// A rotation, stored as the axis times the sine of half the angle in x, y, z and the cosine of
// half the angle in w. The default is no rotation. Rotating vectors and building matrices assume
// unit length, so normalize after arithmetic that may drift.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    constexpr bool operator==(const Quaternion&) const = default;

    // The order matters: (a * b) turns by b first, then by a.
    Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    // Gives the same result as q * v * inverse(q) for a unit quaternion, using two cross products.
    // For 90 degrees about y and v = (0, 0, 1), t is (1.414, 0, 0), the w term adds (1, 0, 0) and
    // the last cross product (0, 0, -1), so forward becomes (1, 0, 0).
    Vector3 operator*(Vector3 v) const {
        Vector3 u{x, y, z};
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    // The axis may have any length above the Normalized threshold. Half the angle is used because
    // the quaternion acts twice on a vector, once from each side.
    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        Vector3 a = axis.Normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    // Rotation order z, then x, then y (roll, pitch, yaw), the engine's Euler convention.
    static Quaternion Euler(float ex, float ey, float ez) {
        return AngleAxis(ey, Vector3::Up()) * AngleAxis(ex, Vector3::Right()) * AngleAxis(ez, Vector3::Forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    Vector3 EulerAngles() const;
    Quaternion Normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : Identity();
    }
    // Dividing by the squared length makes this correct for quaternions that are not unit length;
    // all zeros gives the identity.
    Quaternion Inverse() const {
        float n = x * x + y * y + z * z + w * w;
        return n > 0 ? Quaternion{-x / n, -y / n, -z / n, w / n} : Identity();
    }
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b) {
        // The absolute value treats q and -q as the same rotation, and the cap at 1 keeps rounding
        // from pushing acos out of its domain.
        float d = std::min(std::fabs(Dot(a, b)), 1.0f);
        // Near 1 the float dot product is too coarse for acos, so angles below roughly 0.16
        // degrees are reported as 0.
        return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
};

struct Matrix4x4 {
    // Column-major, as OpenGL reads it: m[col * 4 + row].
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Matrix4x4 Identity() { return {}; }
    // Translation sits in column 3: At(0, 3) is m[12], At(1, 3) is m[13].
    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }
    // The right-hand matrix acts first, so a full chain reads projection * view * model. The
    // result is built in a separate matrix, so m = m * o works.
    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k) s += At(rr, k) * o.At(k, c);
                r.At(rr, c) = s;
            }
        return r;
    }
    // Divides by w, as projections need. A w of 1 needs no division, and a w of 0 returns the
    // undivided coordinates.
    Vector3 MultiplyPoint(Vector3 p) const {
        float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
        Vector3 r{At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                  At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                  At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
        return w != 0 && w != 1 ? r / w : r;
    }
    // Ignores the bottom row, so it matches MultiplyPoint only for matrices whose bottom row is 0,
    // 0, 0, 1, such as those from TRS.
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
                At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
                At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
    }
    // For directions and offsets: translation is left out, but scale still applies, so a unit
    // vector may come back with another length.
    Vector3 MultiplyVector(Vector3 v) const {
        return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z, At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z,
                At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z};
    }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 Inverse() const;
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // View matrix of a camera at `pos` with rotation `rot` (looks along +z in its own space).
    static Matrix4x4 View(Vector3 pos, Quaternion rot);
};

// Float channels, nominally 0 to 1, opaque black by default. Arithmetic does not clamp, so sums
// may exceed 1 until Color32::From limits them.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // From 0xRRGGBB or 0xRRGGBBAA written as a hex literal.
    static constexpr Color Hex(uint32_t rgb, float a = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
    }
    constexpr bool operator==(const Color&) const = default;
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha as well, so halving white gives (0.5, 0.5, 0.5, 0.5).
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    static Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Eight bits per channel. Going through ToColor and back through From returns the same bytes.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(Color c) {
        // Clamps before scaling so that out-of-range channels saturate instead of wrapping, and
        // rounds to nearest: 0.5 becomes 127.5 and then 128.
        auto q = [](float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Stored as the minimum corner and a size; the tests below expect width and height not to be
// negative.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 Size() const { return {width, height}; }
    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining ones falls in just one: x = 10 is outside a rectangle from 0 to 10
    // and inside one starting at 10.
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool Overlaps(const Rect& o) const {
        // Strict comparisons: rectangles that only touch along an edge do not overlap.
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace Orvane
