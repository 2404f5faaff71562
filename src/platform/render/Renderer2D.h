#pragma once
// The batched interface pass: textured, coloured quads in screen pixels, drawn after the 3D pass by
// the interface camera (layer 5).
//
// Screen space is in pixels of the render target with the origin at the bottom-left and y up.
// Quads are drawn in order of their sort key (lower first), ties in submission order; consecutive
// quads that share texture and clip rectangle become one draw call. Painters (the canvas) are called
// once per frame at the start of the pass and submit then; direct Submit calls made earlier in the
// frame join the same pass. The null backend builds the same batches and counts them, without drawing.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

struct Vertex2D {
    Vector2 position;  // screen pixels
    Vector2 uv;        // texture coordinates, origin bottom-left
    Color32 color;     // multiplies the texture
};

// Corners in the order bottom-left, top-left, top-right, bottom-right.
struct Quad2D {
    Vertex2D v[4];
    // An axis-aligned quad from a pixel rectangle and a uv rectangle.
    static Quad2D FromRect(const Rect& r, const Rect& uv, Color32 c);
};

struct State2D {
    TextureId texture = 0;  // 0: plain white
    bool clipped = false;
    Rect clip;              // screen pixels, used when `clipped`
    int64_t sortKey = 0;
    bool operator==(const State2D& o) const;
};

// One draw call of the pass.
struct Batch2D {
    TextureId texture = 0;
    bool clipped = false;
    Rect clip;
    uint32_t firstQuad = 0;  // index into Quads()
    uint32_t quadCount = 0;
};

class Renderer2D {
public:
    Renderer2D();
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // The pass of the active render system (nullptr before one exists).
    static Renderer2D* Current();

    void Submit(const Quad2D& quad, const State2D& state);
    void Submit(const Quad2D* quads, size_t count, const State2D& state);

    using Painter = std::function<void(Renderer2D&)>;
    // Painters run in ascending `order` (ties: registration order). Returns an id for RemovePainter.
    int AddPainter(Painter painter, int order = 0);
    void RemovePainter(int id);

    // Size of the target of the pass in pixels (the window's drawable or the offscreen frame).
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Figures of the last finished pass.
    int DrawCalls() const { return _lastDrawCalls; }
    int QuadCount() const { return _lastQuadCount; }

    // Backend side: start a pass, run the painters, sort and batch, then read the result.
    void BeginPass(int width, int height);
    void RunPainters();
    void BuildBatches();
    const std::vector<Quad2D>& Quads() const { return _sortedQuads; }
    const std::vector<Batch2D>& Batches() const { return _batches; }
    void EndPass();
    // Drops everything submitted so far without drawing.
    void Discard();

private:
    struct Pending {
        Quad2D quad;
        State2D state;
        uint32_t seq;
    };
    struct PainterEntry {
        int id;
        int order;
        Painter fn;
    };
    std::vector<Pending> _pending;
    std::vector<Quad2D> _sortedQuads;
    std::vector<Batch2D> _batches;
    std::vector<PainterEntry> _painters;
    int _nextPainterId = 1;
    int _width = 0, _height = 0;
    int _lastDrawCalls = 0, _lastQuadCount = 0;
    bool _paintingNow = false;
};

} // namespace Orvane
