#pragma once
// The interface's place in the frame: lays out every canvas, builds the batched draw list and
// hands it to the renderer, and feeds pointer input to the event system.
//
// One instance per engine, created by the program (or a test) after the engine:
//     UISystem ui;   // registers itself with Engine::Instance()
// The screen size comes from Screen. In the render phase (before the renderer's own turn) the draw
// list is built and, when a renderer's interface pass exists (Renderer2D::Current), submitted to it;
// without one the list is still built, so headless runs lay out, batch and hit-test exactly as a
// drawing run does.
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderer2D.h"
#include "platform/ui/UIDraw.h"

namespace Orvane {

class Canvas;
class Graphic;
class RectTransform;
class Renderer2D;
struct Quad2D;

// A graphic in draw order with what the tree above it says about it.
struct CanvasEntry {
    Graphic* graphic = nullptr;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
};

// Walks the enabled canvases into a list of graphics in draw order (bottom first). Reused vectors,
// so a steady frame allocates nothing.
class CanvasWalker {
public:
    struct Bucket {
        Canvas* canvas = nullptr;
        uint32_t first = 0, count = 0;
        bool cameraSpace = false;
        int layerValue = 0, order = 0;
        uint64_t seq = 0;
    };
    // Lays out and collects; `screen` sizes the root canvases.
    void Collect(Vector2 screen);
    const std::vector<CanvasEntry>& Entries() const { return _entries; }
    // Buckets in draw order; each covers a contiguous range of Entries().
    const std::vector<Bucket>& Buckets() const { return _buckets; }
    const std::vector<uint32_t>& Order() const { return _order; }

private:
    struct State {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool clipped = false;
        Rect clip;
    };
    struct Pending {
        Canvas* canvas;
        State state;
    };
    void Walk(RectTransform* rt, State st, bool bucketRoot);
    static int SortingLayerValue(Canvas* c);
    std::vector<CanvasEntry> _staging;
    std::vector<CanvasEntry> _entries;
    std::vector<Bucket> _buckets;
    std::vector<uint32_t> _order;
    std::vector<Pending> _pending;
    std::vector<Canvas*> _roots;
};

class UISystem : public EngineSubsystem {
public:
    UISystem();
    ~UISystem() override;
    static UISystem* Instance() { return s_instance; }

    // The current event system, or a new one on a persistent "EventSystem" object when the game
    // has none yet (start-up calls this once).
    static class EventSystem* EnsureEventSystem();

    // Screen size in pixels (from Screen).
    static Vector2 ScreenSize();

    // Also called with every built list (tests, tools); the renderer needs no sink.
    void SetDrawSink(std::function<void(const UIDrawList&)> sink) { _sink = std::move(sink); }
    // Sends a built list to a 2D pass: one submission per draw command.
    static void Submit(const UIDrawList& list, Renderer2D& pass);

    // Lays out and builds the draw list now (the render phase does this every frame).
    const UIDrawList& BuildDrawList();
    const UIDrawList& LastDrawList() const { return _list; }

    // Hits under a screen point, topmost first.
    void RaycastAll(Vector2 screenPoint, std::vector<struct RaycastResult>& out);

    // Before the renderer (100), whose pass takes what was submitted earlier in the frame.
    int Order() const override { return 50; }
    void OnInput() override;
    void OnRender() override;

private:
    static UISystem* s_instance;
    std::function<void(const UIDrawList&)> _sink;
    struct Item {
        uint32_t first = 0, count = 0;  // range in _scratch
        uint32_t index = 0;             // walk order within the canvas
        TextureId texture = 0;
        bool mixed = false;  // quads on more than one texture
        bool clipped = false;
        uint32_t clipId = 0;
        int depthLevel = 0;
        Rect bounds;
    };
    CanvasWalker _drawWalker, _rayWalker;
    UIDrawList _list;
    std::vector<UIQuad> _scratch;
    std::vector<Item> _items;
    std::vector<uint32_t> _sorted;
    std::vector<Rect> _clips;
};

} // namespace Orvane
