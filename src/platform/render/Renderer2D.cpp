/*
 * Collects interface quads from direct Submit calls and from painters, then sorts and merges them
 * into batches that a backend can draw. The backend calls BeginPass, RunPainters and BuildBatches,
 * reads Quads() and Batches(), and finishes with EndPass, which empties both lists. Quads wait in
 * _pending until BuildBatches takes them, so one submitted after that goes to the next pass.
 */
#include "platform/render/Renderer2D.h"

#include <algorithm>

#include "platform/render/RenderSystem.h"

namespace Orvane {

namespace {
bool SameClip(const State2D& a, const Batch2D& b) {
    if (a.clipped != b.clipped) return false;
    if (!a.clipped) return true;
    return a.clip.x == b.clip.x && a.clip.y == b.clip.y && a.clip.width == b.clip.width &&
           a.clip.height == b.clip.height;
}
} // namespace

Quad2D Quad2D::FromRect(const Rect& r, const Rect& uv, Color32 c) {
    Quad2D q;
    q.v[0] = {{r.x, r.y}, {uv.x, uv.y}, c};
    q.v[1] = {{r.x, r.YMax()}, {uv.x, uv.YMax()}, c};
    q.v[2] = {{r.XMax(), r.YMax()}, {uv.XMax(), uv.YMax()}, c};
    q.v[3] = {{r.XMax(), r.y}, {uv.XMax(), uv.y}, c};
    return q;
}

// Unlike SameClip and the batching, this also compares the sort key: two unequal states can still
// end up in one batch.
bool State2D::operator==(const State2D& o) const {
    return texture == o.texture && clipped == o.clipped && sortKey == o.sortKey &&
           (!clipped || (clip.x == o.clip.x && clip.y == o.clip.y && clip.width == o.clip.width &&
                         clip.height == o.clip.height));
}

Renderer2D::Renderer2D() = default;
Renderer2D::~Renderer2D() = default;

Renderer2D* Renderer2D::Current() {
    RenderSystem* rs = RenderSystem::Instance();
    return rs ? &rs->Pass2D() : nullptr;
}

void Renderer2D::Submit(const Quad2D& quad, const State2D& state) {
    _pending.push_back({quad, state, static_cast<uint32_t>(_pending.size())});
}

void Renderer2D::Submit(const Quad2D* quads, size_t count, const State2D& state) {
    // Grows at least twofold, so many small calls do not reallocate each time: with 100 quads in a
    // full buffer of 100, adding 4 reserves 200, not 104.
    if (_pending.capacity() < _pending.size() + count) _pending.reserve(std::max(_pending.size() + count, 2 * _pending.capacity()));
    for (size_t i = 0; i < count; ++i) Submit(quads[i], state);
}

int Renderer2D::AddPainter(Painter painter, int order) {
    int id = _nextPainterId++;
    // upper_bound lands after entries of equal order, which keeps registration order for ties:
    // adding order 0 to {0, 0, 5} inserts at index 2.
    auto at = std::upper_bound(_painters.begin(), _painters.end(), order,
                               [](int o, const PainterEntry& e) { return o < e.order; });
    _painters.insert(at, {id, order, std::move(painter)});
    return id;
}

void Renderer2D::RemovePainter(int id) {
    for (auto& p : _painters)
        if (p.id == id) p.fn = nullptr;  // erased after the pass when removed while painting
    if (!_paintingNow)
        _painters.erase(std::remove_if(_painters.begin(), _painters.end(), [](const PainterEntry& e) { return !e.fn; }),
                        _painters.end());
}

void Renderer2D::BeginPass(int width, int height) {
    _width = width;
    _height = height;
}

void Renderer2D::RunPainters() {
    _paintingNow = true;
    // Index loop: a painter may add another painter (it runs from the next frame on).
    size_t n = _painters.size();
    for (size_t i = 0; i < n && i < _painters.size(); ++i)
        if (_painters[i].fn) {
            // Called through a copy, because the painter may remove itself (which clears the
            // stored function) or add another (which may move the vector's storage).
            auto fn = _painters[i].fn;
            fn(*this);
        }
    _paintingNow = false;
    _painters.erase(std::remove_if(_painters.begin(), _painters.end(), [](const PainterEntry& e) { return !e.fn; }),
                    _painters.end());
}

void Renderer2D::BuildBatches() {
    // Submission order breaks ties: the same order stable_sort gives, without its scratch buffer.
    std::sort(_pending.begin(), _pending.end(), [](const Pending& a, const Pending& b) {
        return a.state.sortKey != b.state.sortKey ? a.state.sortKey < b.state.sortKey : a.seq < b.seq;
    });
    _sortedQuads.clear();
    _batches.clear();
    _sortedQuads.reserve(_pending.size());
    for (const auto& p : _pending) {
        // Skipped before the batch test, so an invisible quad does not split the batch around it.
        if (p.state.clipped && (p.state.clip.width <= 0 || p.state.clip.height <= 0)) continue;  // clipped away
        // Only the previous batch is compared, which keeps the paint order. Textures A, A, B, A
        // give three batches, with firstQuad 0, 2 and 3.
        if (_batches.empty() || _batches.back().texture != p.state.texture || !SameClip(p.state, _batches.back())) {
            Batch2D b;
            b.texture = p.state.texture;
            b.clipped = p.state.clipped;
            b.clip = p.state.clip;
            b.firstQuad = static_cast<uint32_t>(_sortedQuads.size());
            _batches.push_back(b);
        }
        _sortedQuads.push_back(p.quad);
        ++_batches.back().quadCount;
    }
    _pending.clear();
}

void Renderer2D::EndPass() {
    _lastDrawCalls = static_cast<int>(_batches.size());
    _lastQuadCount = static_cast<int>(_sortedQuads.size());
    _sortedQuads.clear();
    _batches.clear();
}

// The figures of the last finished pass stay as they were.
void Renderer2D::Discard() {
    _pending.clear();
    _sortedQuads.clear();
    _batches.clear();
}

} // namespace Orvane
