/*
 * Turns the canvas trees into a batched list of screen-space quads, and answers pointer hits from
 * the same kind of walk. CanvasWalker lays out each root canvas, flattens the trees into entries
 * and sorts them by canvas, so layout happens as a side effect of collecting. BuildDrawList then
 * takes one canvas at a time: it culls and transforms the quads, gives each graphic a batching
 * level and appends draw commands. RaycastAll reads a second walker's entries backwards, so a hit
 * test leaves the entries of the last draw untouched. Input and render phases drive both through
 * OnInput and OnRender.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Screen.h"
#include "platform/time/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventData.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SortingLayer.h"

namespace Orvane {

UISystem* UISystem::s_instance = nullptr;

namespace {
// Rectangles that do not meet give a zero size instead of a negative one: x ranges 0..10 and
// 20..30 give x0 = 20, x1 = 10 and so a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
} // namespace

// Roots go into _pending first, and the walk adds nested canvases behind them. Entries are
// gathered in _staging in walk order and copied to _entries once the buckets are sorted.
void CanvasWalker::Collect(Vector2 screen) {
    _staging.clear();
    _entries.clear();
    _buckets.clear();
    _order.clear();
    _pending.clear();
    _roots.clear();
    for (Canvas* c : Canvas::All())
        if (c->IsActiveAndEnabled() && c->GetRectTransform() && c->IsRootCanvas()) _roots.push_back(c);
    for (Canvas* c : _roots) {
        c->UpdateRoot(screen);
        // The root's rectangle has to be settled before Walk, which lays out the children from its
        // cached rectangle.
        c->GetRectTransform()->ApplyAsRoot();
        _pending.push_back({c, State{}});
    }
    // Each canvas (roots and nested canvases that sort on their own) becomes one bucket.
    for (size_t i = 0; i < _pending.size(); ++i) {
        // Taken by value, and the loop runs by index, because Walk may append to _pending and move
        // its storage.
        Pending p = _pending[i];
        Bucket b;
        b.canvas = p.canvas;
        b.first = static_cast<uint32_t>(_staging.size());
        Canvas* root = p.canvas->RootCanvas();
        // The render mode comes from the root canvas, so a nested canvas stays in the same pass as
        // its root; layer and order are its own.
        b.cameraSpace = root->GetRenderMode() == RenderMode::ScreenSpaceCamera;
        b.layerValue = SortingLayerValue(p.canvas);
        b.order = p.canvas->SortingOrder();
        b.seq = p.canvas->EnableSequence();
        Walk(p.canvas->GetRectTransform(), p.state, true);
        b.count = static_cast<uint32_t>(_staging.size()) - b.first;
        _buckets.push_back(b);
    }
    for (uint32_t i = 0; i < _buckets.size(); ++i) _order.push_back(i);
    // Camera-space canvases come before overlays whatever their order: a camera canvas with order
    // 10 still draws before an overlay with order 0. The enable sequence settles ties, which
    // std::sort would otherwise leave in no particular order.
    std::sort(_order.begin(), _order.end(), [this](uint32_t a, uint32_t b) {
        const Bucket &x = _buckets[a], &y = _buckets[b];
        if (x.cameraSpace != y.cameraSpace) return x.cameraSpace;
        if (x.layerValue != y.layerValue) return x.layerValue < y.layerValue;
        if (x.order != y.order) return x.order < y.order;
        return x.seq < y.seq;
    });
    // Entries in final draw order; buckets re-pointed at their new ranges.
    for (uint32_t bi : _order) {
        // _buckets itself stays in walk order and only _order holds the draw order. The old
        // `first` points into _staging, so it must be read by the copy before it is replaced with
        // the position in _entries.
        Bucket& b = _buckets[bi];
        uint32_t first = static_cast<uint32_t>(_entries.size());
        for (uint32_t k = 0; k < b.count; ++k) _entries.push_back(_staging[b.first + k]);
        b.first = first;
    }
}

int CanvasWalker::SortingLayerValue(Canvas* c) { return SortingLayer::GetLayerValueFromID(c->SortingLayerID()); }

// Visits a node before its children, so children land later in the list and draw on top. The state
// is passed by value: what a node changes reaches its descendants but not its siblings.
void CanvasWalker::Walk(RectTransform* rt, State st, bool bucketRoot) {
    if (CanvasGroup* g = rt->GetCanvasGroup(); g && g->Enabled()) {
        // A group that ignores its parents replaces the inherited values; otherwise they combine,
        // so alpha 0.5 inside alpha 0.5 gives 0.25, and one non-interactable ancestor is enough to
        // switch the subtree off.
        if (g->IgnoreParentGroups()) {
            st.alpha = g->Alpha();
            st.interactable = g->Interactable();
            st.blocksRaycasts = g->BlocksRaycasts();
        } else {
            st.alpha *= g->Alpha();
            st.interactable = st.interactable && g->Interactable();
            st.blocksRaycasts = st.blocksRaycasts && g->BlocksRaycasts();
        }
    }
    // A nested canvas that sorts on its own leaves this walk and waits for its own bucket, which
    // keeps the current bucket's entries contiguous. bucketRoot marks the canvas whose turn has
    // come; without it the canvas would put itself off again forever.
    if (!bucketRoot)
        if (Canvas* c = rt->GetCanvasComponent(); c && c->Enabled() && c->OverrideSorting()) {
            _pending.push_back({c, st});
            return;
        }
    if (Graphic* g = rt->GetGraphic(); g && g->Enabled() && !g->IsDestroyPending())
        _staging.push_back({g, st.alpha, st.interactable, st.blocksRaycasts, st.clipped, st.clip});
    // Handled after the node's own graphic is recorded, so a mask clips its descendants but not
    // the graphic beside it on the same object. Nested masks narrow the clip to their overlap.
    if (RectMask2D* m = rt->GetMask(); m && m->Enabled()) {
        Rect r = rt->WorldRect();
        st.clip = st.clipped ? Intersect(st.clip, r) : r;
        st.clipped = true;
    }
    Transform* t = rt->GetTransform();
    const Rect& parentRect = rt->CachedRect();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        // Objects destroyed this frame are already gone for drawing and touches.
        if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
        auto* crt = child->GetComponent<RectTransform>();
        // Skipping the child skips its whole subtree, including any RectTransform further down.
        if (!crt) continue;  // 3D content under a canvas draws with its own renderers
        // Layout goes from parent to child: the recursion reads this child's cached and world
        // rectangles, so they must be current first.
        crt->Apply(parentRect);
        Walk(crt, st, false);
    }
}

UISystem::UISystem() {
    s_instance = this;
    // Without an engine the object still becomes the instance, but it is not registered for the
    // frame phases. BuildDrawList and RaycastAll can then be called directly.
    if (Engine* e = Engine::Instance()) e->AddSubsystem(this);
}

UISystem::~UISystem() {
    if (Engine* e = Engine::Instance()) e->RemoveSubsystem(this);
    // Cleared only if it still points here, so destroying an older system does not drop a newer
    // one.
    if (s_instance == this) s_instance = nullptr;
}

EventSystem* UISystem::EnsureEventSystem() {
    if (EventSystem* es = EventSystem::Current()) return es;
    GameObject* go = GameObject::Create("EventSystem");
    if (Engine* e = Engine::Instance()) e->DontDestroyOnLoad(go);
    return go->AddComponent<EventSystem>();
}

Vector2 UISystem::ScreenSize() {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

// Works through the canvases in draw order, with the scratch vectors holding one canvas at a time.
// The returned reference is to the member list, which the next call overwrites.
const UIDrawList& UISystem::BuildDrawList() {
    Vector2 screen = ScreenSize();
    _drawWalker.Collect(screen);
    _list.Clear();
    int depth = 0;
    for (uint32_t bi : _drawWalker.Order()) {
        const auto& b = _drawWalker.Buckets()[bi];
        _scratch.clear();
        _items.clear();
        _clips.clear();
        // 1. Every graphic's quads in screen space, culled against the screen and its clip.
        for (uint32_t k = 0; k < b.count; ++k) {
            const CanvasEntry& e = _drawWalker.Entries()[b.first + k];
            Graphic* g = e.graphic;
            // Numbered before any culling and across all canvases, so hidden graphics take a
            // number too and the value equals the graphic's index in the walker's entries.
            g->SetDepth(depth++);
            Color tint = g->TintColor();
            float alpha = tint.a * e.alpha;
            // Invisible graphics (clear hit areas, faded-out popups) cost no draw.
            if (alpha <= 0 || g->Color().a <= 0) continue;
            // Mesh points lie in the z = 0 plane, so only the x, y and translation columns matter.
            // The result is used as screen pixels directly.
            const Matrix4x4& m = g->GetTransform()->LocalToWorldMatrix();
            float m00 = m.At(0, 0), m01 = m.At(0, 1), m03 = m.At(0, 3);
            float m10 = m.At(1, 0), m11 = m.At(1, 1), m13 = m.At(1, 3);
            // Skip graphics wholly off screen or outside their clip before building anything.
            if (RectTransform* rt = g->GetRectTransform()) {
                // When MeshBounds reports that it cannot bound the mesh, this early test is
                // skipped and only the per-quad test below culls.
                bool unbounded = false;
                Rect lb = g->MeshBounds(rt->CachedRect(), unbounded);
                if (!unbounded) {
                    // All four corners are transformed because under rotation or negative scale
                    // any of them can become the extreme one.
                    float xs[2] = {lb.x, lb.XMax()}, ys[2] = {lb.y, lb.YMax()};
                    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
                    for (float lx : xs)
                        for (float ly : ys) {
                            float wx = m00 * lx + m01 * ly + m03, wy = m10 * lx + m11 * ly + m13;
                            x0 = std::min(x0, wx);
                            x1 = std::max(x1, wx);
                            y0 = std::min(y0, wy);
                            y1 = std::max(y1, wy);
                        }
                    if (x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y) continue;
                    // Merely touching the clip counts as outside: with a clip over x 100..300, a
                    // graphic starting at 300 is dropped. The screen test above is strict and
                    // keeps one that starts exactly at the edge.
                    if (e.clipped && (x1 <= e.clip.x || x0 >= e.clip.XMax() || y1 <= e.clip.y || y0 >= e.clip.YMax()))
                        continue;
                }
            }
            const std::vector<UIQuad>& mesh = g->Mesh();
            if (mesh.empty()) continue;
            bool tinted = !(tint == Color::White()) || e.alpha != 1;
            Item it;
            it.first = static_cast<uint32_t>(_scratch.size());
            it.index = k;
            it.clipped = e.clipped;
            it.texture = mesh.front().texture;
            float bx0 = 1e30f, bx1 = -1e30f, by0 = 1e30f, by1 = -1e30f;
            for (const UIQuad& lq : mesh) {
                UIQuad q = lq;
                float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
                for (auto& v : q.v) {
                    Vector2 p = v.position;
                    v.position = {m00 * p.x + m01 * p.y + m03, m10 * p.x + m11 * p.y + m13};
                    x0 = std::min(x0, v.position.x);
                    x1 = std::max(x1, v.position.x);
                    y0 = std::min(y0, v.position.y);
                    y1 = std::max(y1, v.position.y);
                    if (tinted) {
                        Color c = v.color.ToColor();
                        // Colour is multiplied by the tint and alpha by tint and group together:
                        // vertex alpha 1, tint alpha 0.8 and group alpha 0.5 give 0.4. The vertex
                        // is a copy, so the graphic's own mesh keeps its colours.
                        v.color = Color32::From({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * alpha});
                    }
                }
                // Quads outside the screen or their clip rectangle are not sent at all.
                if (x1 < 0 || y1 < 0 || x0 > screen.x || y0 > screen.y) continue;
                if (e.clipped && (x1 <= e.clip.x || x0 >= e.clip.XMax() || y1 <= e.clip.y || y0 >= e.clip.YMax()))
                    continue;
                // A graphic with several textures never shares a level with one it overlaps. Its
                // quads keep their own order, and emission splits them wherever the texture
                // changes.
                if (q.texture != it.texture) it.mixed = true;
                _scratch.push_back(q);
                bx0 = std::min(bx0, x0);
                bx1 = std::max(bx1, x1);
                by0 = std::min(by0, y0);
                by1 = std::max(by1, y1);
            }
            it.count = static_cast<uint32_t>(_scratch.size()) - it.first;
            if (it.count == 0) continue;
            // Parts hidden by the clip must not count as overlap below, or they would push later
            // graphics up a level for nothing.
            if (e.clipped) {
                bx0 = std::max(bx0, e.clip.x);
                by0 = std::max(by0, e.clip.y);
                bx1 = std::min(bx1, e.clip.XMax());
                by1 = std::min(by1, e.clip.YMax());
            }
            it.bounds = {bx0, by0, bx1 - bx0, by1 - by0};
            it.clipId = 0;
            if (e.clipped) {
                // Equal rectangles get the same id even when they come from different masks. Ids
                // start at 1 because 0 means unclipped, and they are valid only within this
                // canvas, as _clips is emptied for the next one.
                size_t c = 0;
                while (c < _clips.size() && !(_clips[c] == e.clip)) ++c;
                if (c == _clips.size()) _clips.push_back(e.clip);
                it.clipId = static_cast<uint32_t>(c) + 1;
            }
            _items.push_back(it);
        }
        // 2. Batching depth: a graphic must draw after everything earlier that it overlaps; with
        //    the same texture and clip it may share that one's draw, otherwise it goes one level up.
        //    Graphics that overlap nothing in between sink to the lowest level and batch together.
        for (size_t i = 0; i < _items.size(); ++i) {
            // Two buttons side by side, each a plate on texture 1 with a label on texture 2, get
            // level 0 for both plates and level 1 for both labels: two draws instead of four. The
            // search compares each graphic with all earlier ones of its canvas, so its cost grows
            // with the square of their number.
            Item& it = _items[i];
            int d = 0;
            for (size_t j = 0; j < i; ++j) {
                const Item& o = _items[j];
                // An earlier graphic can raise the level to at most its own plus one, so the
                // overlap test is skipped when that would change nothing.
                if (o.depthLevel + 1 <= d) continue;
                const Rect &a = it.bounds, &bb = o.bounds;
                if (a.x >= bb.XMax() || bb.x >= a.XMax() || a.y >= bb.YMax() || bb.y >= a.YMax()) continue;
                bool same = !it.mixed && !o.mixed && it.texture == o.texture && it.clipId == o.clipId;
                d = std::max(d, o.depthLevel + (same ? 0 : 1));
            }
            it.depthLevel = d;
        }
        _sorted.clear();
        for (uint32_t i = 0; i < _items.size(); ++i) _sorted.push_back(i);
        // Overlapping graphics on one level have the same texture and clip, so they reach the
        // index comparison and keep their walk order.
        std::sort(_sorted.begin(), _sorted.end(), [this](uint32_t x, uint32_t y) {
            const Item &a = _items[x], &c = _items[y];
            if (a.depthLevel != c.depthLevel) return a.depthLevel < c.depthLevel;
            if (a.texture != c.texture) return a.texture < c.texture;
            if (a.clipId != c.clipId) return a.clipId < c.clipId;
            return a.index < c.index;
        });
        // 3. Emit, merging neighbours that share texture and clip into one command.
        for (uint32_t si : _sorted) {
            const Item& it = _items[si];
            const Rect clip = it.clipId ? _clips[it.clipId - 1] : Rect{};
            for (uint32_t qi = 0; qi < it.count; ++qi) {
                const UIQuad& q = _scratch[it.first + qi];
                UIDrawCommand* last = _list.commands.empty() ? nullptr : &_list.commands.back();
                // Only the last command is a candidate, so merging never reorders quads.
                // Neighbouring canvases can merge as well, and the command then keeps the layer
                // and order of the first.
                bool merge = last && last->texture == q.texture && last->clipped == it.clipped &&
                             (!it.clipped || last->clip == clip) && last->cameraSpace == b.cameraSpace;
                if (!merge) {
                    UIDrawCommand c;
                    c.texture = q.texture;
                    c.clipped = it.clipped;
                    c.clip = clip;
                    c.firstQuad = static_cast<uint32_t>(_list.quads.size());
                    c.sortingLayerValue = b.layerValue;
                    c.sortingOrder = b.order;
                    c.cameraSpace = b.cameraSpace;
                    _list.commands.push_back(c);
                    last = &_list.commands.back();
                }
                _list.quads.push_back(q);
                ++last->quadCount;
            }
        }
    }
    return _list;
}

// Lays the canvases out afresh, so hits follow the current tree and not the last drawn frame.
// Entry alpha is not tested here, which lets a clear graphic act as a hit area.
void UISystem::RaycastAll(Vector2 p, std::vector<RaycastResult>& out) {
    out.clear();
    _rayWalker.Collect(ScreenSize());
    const auto& entries = _rayWalker.Entries();
    for (size_t i = entries.size(); i-- > 0;) {
        const CanvasEntry& e = entries[i];
        Graphic* g = e.graphic;
        if (!g->RaycastTarget() || !e.blocksRaycasts) continue;
        // Points on the clip's edge count as inside.
        if (e.clipped && !(p.x >= e.clip.x && p.x <= e.clip.XMax() && p.y >= e.clip.y && p.y <= e.clip.YMax()))
            continue;
        Canvas* c = g->GetCanvas();
        Component* cam = c ? c->RootCanvas()->WorldCamera() : nullptr;
        if (!g->Raycast(p, cam)) continue;
        RaycastResult r;
        r.gameObject = g->GetGameObject();
        r.graphic = g;
        r.screenPosition = p;
        // The index in draw order, so a larger depth lies nearer the top.
        r.depth = static_cast<int>(i);
        out.push_back(r);
    }
}

void UISystem::Submit(const UIDrawList& list, Renderer2D& pass) {
    // Quads go over as they are; the pass re-batches by state, which keeps our command boundaries.
    static thread_local std::vector<Quad2D> scratch;
    for (const UIDrawCommand& c : list.commands) {
        // One buffer is refilled for each command, so the pass must be done with the pointer by
        // the time its Submit returns.
        scratch.resize(c.quadCount);
        for (uint32_t i = 0; i < c.quadCount; ++i) {
            const UIQuad& q = list.quads[c.firstQuad + i];
            for (int k = 0; k < 4; ++k) scratch[i].v[k] = {q.v[k].position, q.v[k].uv, q.v[k].color};
        }
        State2D st;
        st.texture = c.texture;
        st.clipped = c.clipped;
        st.clip = c.clip;
        // Camera-space canvases first, then overlays; within each, submission order decides.
        st.sortKey = c.cameraSpace ? 0 : 1;
        pass.Submit(scratch.data(), scratch.size(), st);
    }
}

void UISystem::OnInput() {
    if (EventSystem* es = EventSystem::Current()) es->Process();
}

void UISystem::OnRender() {
    BuildDrawList();
    // The sink gets the list before the pass does, and also when there is no pass.
    if (_sink) _sink(_list);
    if (Renderer2D* pass = Renderer2D::Current()) Submit(_list, *pass);
}

} // namespace Orvane
