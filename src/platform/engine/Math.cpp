/*
 * Holds the longer rotation and matrix routines: quaternion to Euler angles, interpolation, look
 * rotations, and the transform, projection and view matrices. Degenerate input such as a zero
 * direction or a singular matrix yields the identity instead of dividing by zero. The matrix
 * builders start from a default Matrix4x4, which is the identity, and write only the entries that
 * differ, except Perspective, which clears it first. View is composed from TRS and Inverse.
 */
#include "platform/engine/Math.h"

namespace Orvane {

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quaternion q = Normalized();
    // Sine of the pitch, read from the rotation matrix entry that depends on x alone in this
    // order.
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Near 90 degrees of pitch (from about 89.74) yaw and roll turn about the same axis and
        // cannot be told apart, so the whole turn goes to yaw and roll is 0.
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2.0f * (q.w * q.y - q.x * q.z), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * Mathf::Rad2Deg;
        ey = std::atan2(2.0f * (q.w * q.y + q.x * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
        ez = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
    }
    // Brings angles into [0, 360): -90 becomes 270. Values from 359.9995 up become 0, so rounding
    // noise just below zero does not read as almost a full turn.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9995f) a = 0.0f;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // Nearly equal rotations have a sine close to 0, which would spoil the division below, so they
    // are blended linearly and normalized again.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}.Normalized();
    }
    float th = std::acos(d);
    float s = std::sin(th);
    // The weights are 1 and 0 at t = 0, and 0 and 1 at t = 1; in between they give a constant
    // turning speed. Both inputs are expected to be unit length.
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.Normalized();
    // A zero direction normalizes to the zero vector and has no rotation to offer.
    if (f.SqrMagnitude() < 1e-10f) return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    // When forward is parallel to up their cross product vanishes. Looking straight up with the
    // default up gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (r.SqrMagnitude() < 1e-10f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    // The trace equals 4w² - 1, so a positive one means w is large enough to divide by. Otherwise
    // the largest diagonal entry picks the largest of x, y and z, which keeps the divisor s at 2
    // or more. A half turn about y has trace -1 and m11 = 1, giving s = 4 and y = 1.
    float tr = m00 + m11 + m22;
    Quaternion q;
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Scales first, then rotates, then translates: each rotation column is multiplied by its axis
// scale and t fills the last column. q must be unit length for the columns to form a pure
// rotation.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.At(0, 0) = (1 - 2 * (yy + zz)) * s.x;
    r.At(1, 0) = (2 * (xy + wz)) * s.x;
    r.At(2, 0) = (2 * (xz - wy)) * s.x;
    r.At(0, 1) = (2 * (xy - wz)) * s.y;
    r.At(1, 1) = (1 - 2 * (xx + zz)) * s.y;
    r.At(2, 1) = (2 * (yz + wx)) * s.y;
    r.At(0, 2) = (2 * (xz + wy)) * s.z;
    r.At(1, 2) = (2 * (yz - wx)) * s.z;
    r.At(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

// Full 4x4 inverse: the adjugate divided by the determinant, so projections work as well as
// transforms.
Matrix4x4 Matrix4x4::Inverse() const {
    const float* a = m;
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A determinant of 0 returns the untouched identity, for example for an unrotated scale of (1,
    // 0, 1).
    if (det == 0) return r;
    det = 1.0f / det;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * det;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
    // Left-handed view space (+z forward) into GL clip space.
    Matrix4x4 r;
    float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    for (float& v : r.m) v = 0;
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    r.At(2, 2) = (f + n) / (f - n);
    // Together with the w row below this maps z = near to -1 and z = far to 1. With n = 1 and f =
    // 3 the entries are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3.
    r.At(2, 3) = -2.0f * f * n / (f - n);
    // Copies view z into w, so the later division by w shrinks things with distance.
    r.At(3, 2) = 1.0f;
    return r;
}

// Maps the box linearly onto -1 to 1 on each axis: with l = 0 and rt = 540, x = 0 goes to -1 and x
// = 540 to 1. Opposite bounds must differ. The depth scale is positive because +z points away from
// the viewer.
Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
    Matrix4x4 r;
    r.At(0, 0) = 2.0f / (rt - l);
    r.At(1, 1) = 2.0f / (t - b);
    r.At(2, 2) = 2.0f / (f - n);
    r.At(0, 3) = -(rt + l) / (rt - l);
    r.At(1, 3) = -(t + b) / (t - b);
    r.At(2, 3) = -(f + n) / (f - n);
    return r;
}

// The inverse of the camera's own transform: for a camera at (0, 0, -10) without rotation, the
// world origin lands at (0, 0, 10).
Matrix4x4 Matrix4x4::View(Vector3 pos, Quaternion rot) {
    return TRS(pos, rot, Vector3::One()).Inverse();
}

} // namespace Orvane
