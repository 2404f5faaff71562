/*
 * Picks nearby angles, checks animator states, clears tiny vector components and resizes pixel
 * images. The functions share no state and leave their inputs unchanged. The longest path is
 * ResizeTexture, which walks the target pixels, maps each one back to a source position and
 * samples there by the chosen filter.
 */
#include "util/Extensions.h"

#include <cmath>

#include "platform/anim/Animator.h"

namespace Orvane {

// Shifts by one turn at most: from 350 to 10 the distances are 340, 700 and 20, so 370 is
// returned. `to` itself must be strictly nearest, so from 0 to 180, a tie with -180, gives -180.
float NumberExtensions::closestRot(float from, float to) {
    float d0 = std::fabs(to - from);
    float dm = std::fabs(to - 360.0f - from);
    float dp = std::fabs(to + 360.0f - from);
    if (d0 < dm && d0 < dp) return to;
    if (dm < dp) return to - 360.0f;
    return to + 360.0f;
}

bool AnimatorExtensions::IsCurrentState(const Animator* animator, int layerIndex, const std::string& stateName) {
    if (!animator) return false;
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(layerIndex);
    // The name is tested first, so a layer without a state gives false even when `stateName` is
    // empty too.
    return !info.name.empty() && info.IsName(stateName);
}

namespace {
Vector3 ZeroBelow(Vector3 v, float eps) {
    // The comparison is strict and by size, so -0.0004 becomes 0 at eps 0.001 while exactly eps
    // stays.
    auto z = [eps](float f) { return std::fabs(f) < eps ? 0.0f : f; };
    return {z(v.x), z(v.y), z(v.z)};
}
} // namespace

Vector3 VectorExtensions::ZEROe3(Vector3 v) { return ZeroBelow(v, 0.001f); }
Vector3 VectorExtensions::ZEROe4(Vector3 v) { return ZeroBelow(v, 0.0001f); }
Vector3 VectorExtensions::ZEROe5(Vector3 v) { return ZeroBelow(v, 0.00001f); }

std::vector<Vector3> VectorExtensions::Add(const std::vector<Vector3>& array, Vector3 offset) {
    std::vector<Vector3> out;
    out.reserve(array.size());
    for (auto& v : array) out.push_back(v + offset);
    return out;
}

PixelImage TextureExtension::ResizeTexture(const PixelImage& src, int width, int height, FilterMode filter) {
    PixelImage dst;
    dst.width = width;
    dst.height = height;
    dst.pixels.resize(static_cast<size_t>(width) * height);
    // With no source pixel to sample, the result keeps the asked size and its default pixels.
    if (src.width <= 0 || src.height <= 0) return dst;
    float rx = static_cast<float>(src.width) / width;
    float ry = static_cast<float>(src.height) / height;
    for (int i = 0; i < width * height; ++i) {
        // Maps the pixel's left edge, not its centre: column 1 of 2 over a source 4 wide gives u =
        // 2.
        float u = static_cast<float>(i % width) / width * src.width;
        float v = static_cast<float>(i / width) / height * src.height;
        Color32 out{};
        if (filter == FilterMode::Nearest) {
            // The clamp matters when enlarging: from width 2 to 4, column 3 gives u = 1.5, which
            // rounds to 2, one past the last column.
            int x = std::min(static_cast<int>(std::nearbyint(u)), src.width - 1);
            int y = std::min(static_cast<int>(std::nearbyint(v)), src.height - 1);
            out = src.At(x, y);
        } else if (filter == FilterMode::Biliner) {
            // Past the last pixel both neighbours clamp to the same column or row, so the edge
            // colour repeats instead of blending outward.
            int x0 = std::min(static_cast<int>(std::floor(u)), src.width - 1);
            int x1 = std::min(static_cast<int>(std::ceil(u)), src.width - 1);
            int y0 = std::min(static_cast<int>(std::floor(v)), src.height - 1);
            int y1 = std::min(static_cast<int>(std::ceil(v)), src.height - 1);
            float fx = u - std::floor(u), fy = v - std::floor(v);
            Color top = Color::Lerp(src.At(x0, y0).ToColor(), src.At(x1, y0).ToColor(), fx);
            Color bottom = Color::Lerp(src.At(x0, y1).ToColor(), src.At(x1, y1).ToColor(), fx);
            out = Color32::From(Color::Lerp(top, bottom, fy));
        } else {
            // The box is one target pixel wide in source units, centred on (u, v), with x1 and y1
            // exclusive. From width 4 to 2, column 1 has u = 2 and rx = 2, so it averages columns
            // 1 and 2; column 0 is cut at the edge and takes column 0 alone.
            int x0 = std::max(0, static_cast<int>(std::floor(u - rx / 2)));
            int x1 = std::min(src.width, static_cast<int>(std::ceil(u + rx / 2)));
            int y0 = std::max(0, static_cast<int>(std::floor(v - ry / 2)));
            int y1 = std::min(src.height, static_cast<int>(std::ceil(v + ry / 2)));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    Color32 c = src.At(x, y);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                    ++n;
                }
            // Adding 0.5 before the cast rounds to nearest, since the cast alone drops the
            // fraction.
            if (n > 0)
                out = {static_cast<uint8_t>(r / n + 0.5), static_cast<uint8_t>(g / n + 0.5),
                       static_cast<uint8_t>(b / n + 0.5), static_cast<uint8_t>(a / n + 0.5)};
            else
                out = {0, 0, 0, 0};
        }
        dst.pixels[i] = out;
    }
    return dst;
}

} // namespace Orvane
