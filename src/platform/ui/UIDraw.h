#pragma once
// What the canvas hands to the renderer: screen-space quads grouped into draw commands.
//
// Screen space is in pixels with the origin at the bottom-left corner and y up, the same space the
// event system receives pointer positions in. A command is one draw: consecutive quads that share
// a texture and a clip rectangle.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Texture.h"

namespace Orvane {

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

// Corners in the order bottom-left, top-left, top-right, bottom-right.
struct UIQuad {
    UIVertex v[4];
    TextureId texture = 0;
};

struct UIDrawCommand {
    TextureId texture = 0;
    bool clipped = false;
    Rect clip;               // screen pixels, used when `clipped`
    uint32_t firstQuad = 0;  // index into UIDrawList::quads
    uint32_t quadCount = 0;
    int sortingLayerValue = 0;
    int sortingOrder = 0;
    bool cameraSpace = false;  // drawn in the interface camera's pass rather than over everything
};

struct UIDrawList {
    std::vector<UIQuad> quads;
    std::vector<UIDrawCommand> commands;
    void Clear() {
        quads.clear();
        commands.clear();
    }
};

// Builds a quad from a rectangle (x, y, w, h) and a uv rectangle.
inline UIQuad MakeQuad(const Rect& r, const Rect& uv, Color32 c, TextureId tex) {
    UIQuad q;
    q.texture = tex;
    q.v[0] = {{r.x, r.y}, {uv.x, uv.y}, c};
    q.v[1] = {{r.x, r.YMax()}, {uv.x, uv.YMax()}, c};
    q.v[2] = {{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, c};
    q.v[3] = {{r.XMax(), r.y}, {uv.XMax(), uv.y}, c};
    return q;
}

} // namespace Orvane
