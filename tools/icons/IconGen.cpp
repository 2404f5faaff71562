// Draws the desktop icons from the ember mark: a scalable SVG and PNGs at the hicolor sizes.
//   et_icongen OUTDIR APP_ID     writes OUTDIR/<n>x<n>/apps/APP_ID.png and OUTDIR/scalable/apps/APP_ID.svg
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/EmberMark.h"

namespace fs = std::filesystem;
using namespace Orvane;

namespace {

// The icon, in units of a 512-square canvas (y down, as in SVG): a rounded tile of the logo's
// night, a soft ember glow, and the mark scaled into the tile.
constexpr float kCanvas = 512;
// With the inset of 16 the tile spans 16 to 496 on both axes, and the corner circles have their
// centres at 112 and 400.
constexpr float kTileInset = 16;
constexpr float kTileRadius = 96;
constexpr float kMarkScale = 1.08f;  // mark units to canvas units
constexpr float kMarkCentreY = 262;  // the mark's coal sits low: centre it by eye
constexpr float kGlowRadius = 190;
constexpr float kGlowAlpha = 0.35f;

struct Rgba {
    float r, g, b, a;
};

// Takes 0xRRGGBB and returns straight, not premultiplied, colour: 0xFF8000 becomes about 1, 0.502,
// 0.
Rgba FromHex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, a};
}

// Canvas position of a shape's centre; angles turn the other way once y points down.
float CanvasX(const EmberMark::Shape& s) { return kCanvas / 2 + s.x * kMarkScale; }
// Subtracts because the mark has y pointing up: a shape at y = 100 lands at 262 - 108 = 154, above
// the centre.
float CanvasY(const EmberMark::Shape& s) { return kMarkCentreY - s.y * kMarkScale; }

// Turns the point back into the shape's own axes, where the test is a plain comparison with half
// the width and height. The negated angle must agree with the rotation written by Svg, or the PNGs
// and the SVG would differ.
bool InShape(const EmberMark::Shape& s, float x, float y) {
    float a = -s.angle * 3.14159265f / 180.0f;
    float dx = x - CanvasX(s), dy = y - CanvasY(s);
    float u = dx * std::cos(a) + dy * std::sin(a);
    float v = -dx * std::sin(a) + dy * std::cos(a);
    return std::fabs(u) <= s.width * kMarkScale / 2 && std::fabs(v) <= s.height * kMarkScale / 2;
}

// Clamps the point to the inner square 112..400 and measures the distance to that nearest point.
// At (16, 256) the offset is 96, which is on the edge and inside; at the corner (16, 16) it is 96
// on both axes, and 18432 exceeds 9216, so the corner is cut off.
bool InTile(float x, float y) {
    float lo = kTileInset + kTileRadius, hi = kCanvas - kTileInset - kTileRadius;
    float cx = std::fmin(std::fmax(x, lo), hi), cy = std::fmin(std::fmax(y, lo), hi);
    float ex = x - cx, ey = y - cy;
    return x >= kTileInset && x <= kCanvas - kTileInset && y >= kTileInset && y <= kCanvas - kTileInset &&
           ex * ex + ey * ey <= kTileRadius * kTileRadius;
}

// Source-over of premultiplied colour.
void Over(Rgba& dst, Rgba src) {
    // The source comes in with straight colour and is multiplied by its alpha here, while the
    // destination is already premultiplied and is only dimmed.
    dst.r = src.r * src.a + dst.r * (1 - src.a);
    dst.g = src.g * src.a + dst.g * (1 - src.a);
    dst.b = src.b * src.a + dst.b * (1 - src.a);
    dst.a = src.a + dst.a * (1 - src.a);
}

// The colour of one sample point, premultiplied.
Rgba Sample(float x, float y) {
    Rgba c{0, 0, 0, 0};
    // Returning transparent at once clips the glow and the mark to the tile.
    if (!InTile(x, y)) return c;
    Over(c, FromHex(EmberMark::kNight));
    float gx = x - kCanvas / 2, gy = y - kMarkCentreY;
    float t = std::sqrt(gx * gx + gy * gy) / kGlowRadius;
    // The glow falls off with the square of the remaining distance: 0.35 at the centre, 0.0875
    // halfway, 0 at the radius. Without the t < 1 test the square would grow again outside.
    if (t < 1) Over(c, FromHex(EmberMark::kEmber, kGlowAlpha * (1 - t) * (1 - t)));
    // Later shapes cover earlier ones, so the table order is the stacking order, as it is in the
    // SVG.
    for (const auto& s : EmberMark::kShapes)
        if (InShape(s, x, y)) Over(c, FromHex(s.rgb));
    return c;
}

// Averages 64 samples for each pixel, in premultiplied form so that transparent samples do not
// darken the edges.
bool WritePng(const fs::path& file, int size) {
    const int ss = 8;  // samples per pixel side: smooth diagonals even at 48 px
    std::vector<unsigned char> px(static_cast<size_t>(size) * size * 4);
    float unit = kCanvas / size;
    for (int py = 0; py < size; ++py)
        for (int pxl = 0; pxl < size; ++pxl) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < ss; ++sy)
                for (int sx = 0; sx < ss; ++sx) {
                    // The half step puts samples at the centres of their sub-cells. At 48 px a
                    // pixel covers about 10.67 canvas units, so the first sample lies at about
                    // 0.67.
                    Rgba c = Sample((pxl + (sx + 0.5f) / ss) * unit, (py + (sy + 0.5f) / ss) * unit);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            float n = ss * ss;
            unsigned char* p = &px[(static_cast<size_t>(py) * size + pxl) * 4];
            float a = sum.a / n;
            auto channel = [&](float premul) {
                // PNG stores straight alpha, so the average colour is divided by coverage. With 32
                // of 64 samples fully red, 32 / 64 / 0.5 gives 1, hence red 255 at alpha 128. Zero
                // coverage would divide by zero and yields 0 instead.
                float v = a > 0 ? premul / n / a : 0;
                return static_cast<unsigned char>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255));
            };
            p[0] = channel(sum.r), p[1] = channel(sum.g), p[2] = channel(sum.b);
            p[3] = static_cast<unsigned char>(std::lround(a * 255));
        }
    return stbi_write_png(file.c_str(), size, size, 4, px.data(), size * 4) != 0;
}

std::string Hex(uint32_t rgb) {
    // Exactly fits the hash sign, six digits and the terminator; the mask below keeps the number
    // to six digits.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06X", rgb & 0xFFFFFF);
    return buf;
}

std::string Svg() {
    char buf[512];
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"0 0 512 512\">\n";
    // The middle stop at a quarter of the alpha approximates with linear pieces the squared
    // falloff used in Sample, so changes to one belong in both.
    std::snprintf(buf, sizeof buf,
                  "  <defs><radialGradient id=\"glow\" cx=\"%g\" cy=\"%g\" r=\"%g\" gradientUnits=\"userSpaceOnUse\">"
                  "<stop offset=\"0\" stop-color=\"%s\" stop-opacity=\"%g\"/>"
                  "<stop offset=\"0.5\" stop-color=\"%s\" stop-opacity=\"%g\"/>"
                  "<stop offset=\"1\" stop-color=\"%s\" stop-opacity=\"0\"/></radialGradient></defs>\n",
                  kCanvas / 2, kMarkCentreY, kGlowRadius, Hex(EmberMark::kEmber).c_str(), kGlowAlpha,
                  Hex(EmberMark::kEmber).c_str(), kGlowAlpha * 0.25f, Hex(EmberMark::kEmber).c_str());
    s += buf;
    float side = kCanvas - 2 * kTileInset;
    std::snprintf(buf, sizeof buf, "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" rx=\"%g\" fill=\"%s\"/>\n",
                  kTileInset, kTileInset, side, side, kTileRadius, Hex(EmberMark::kNight).c_str());
    s += buf;
    std::snprintf(buf, sizeof buf, "  <circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"url(#glow)\"/>\n", kCanvas / 2,
                  kMarkCentreY, kGlowRadius);
    s += buf;
    for (const auto& m : EmberMark::kShapes) {
        float w = m.width * kMarkScale, h = m.height * kMarkScale;
        // The rectangle is placed unrotated by its top left corner and then turned about its own
        // centre. The angle is negated because SVG has y pointing down.
        std::snprintf(buf, sizeof buf,
                      "  <rect x=\"%g\" y=\"%g\" width=\"%g\" height=\"%g\" fill=\"%s\" transform=\"rotate(%g %g %g)\"/>\n",
                      CanvasX(m) - w / 2, CanvasY(m) - h / 2, w, h, Hex(m.rgb).c_str(), -m.angle, CanvasX(m),
                      CanvasY(m));
        s += buf;
    }
    return s + "</svg>\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: et_icongen OUTDIR APP_ID\n");
        return 2;
    }
    fs::path out = argv[1];
    std::string id = argv[2];
    std::error_code ec;
    for (int size : {48, 64, 128, 256, 512}) {
        fs::path dir = out / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir, ec);
        // A directory that already exists is not an error, so the tool can be run again over its
        // own output. If creating it failed, no write is attempted.
        if (ec || !WritePng(dir / (id + ".png"), size)) {
            std::fprintf(stderr, "et_icongen: cannot write %s\n", (dir / (id + ".png")).c_str());
            return 1;
        }
    }
    fs::path dir = out / "scalable" / "apps";
    fs::create_directories(dir, ec);
    std::ofstream svg(dir / (id + ".svg"), std::ios::binary);
    svg << Svg();
    // Closing before the check flushes the buffered text, so a write that fails only at that point
    // still shows in the stream state.
    svg.close();
    if (ec || !svg) {
        std::fprintf(stderr, "et_icongen: cannot write %s\n", (dir / (id + ".svg")).c_str());
        return 1;
    }
    return 0;
}
