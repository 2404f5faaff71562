/*
 * Keeps the list of enabled canvases and fits root canvases to the screen. Awake ties a canvas to
 * its RectTransform and sizes it at once; UpdateRoot derives the scale first, then writes
 * position, scale and size to that rectangle. Nested canvases take their scale from the topmost
 * enabled canvas above them. CanvasGroup and RectMask2D also leave a pointer to themselves in the
 * RectTransform and clear it when destroyed.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SortingLayer.h"
#include "platform/ui/UISystem.h"

namespace Orvane {

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
uint64_t g_enableSeq = 0;
} // namespace

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

std::string Canvas::SortingLayerName() const { return SortingLayer::IDToName(_sortingLayerId); }
void Canvas::SortingLayerName(const std::string& name) { _sortingLayerId = SortingLayer::NameToID(name); }

void Canvas::Awake() {
    RectTransform* rt = EnsureRectTransform(GetGameObject());
    rt->_canvas = this;
    _rect = rt;
    // Interface objects live on the interface layer.
    GetGameObject()->Layer(5);
    SyncToScreen();
}

void Canvas::OnEnable() {
    // A new number on each enable moves a re-enabled canvas above others of equal sorting; 0 means
    // not enabled yet.
    _enableSeq = ++g_enableSeq;
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() { std::erase(Registry(), this); }

// Also on plain deletion, so the registry never holds a dead canvas.
Canvas::~Canvas() { std::erase(Registry(), this); }

void Canvas::OnDestroy() {
    std::erase(Registry(), this);
    if (RectTransform* rt = _rect.Get(); rt && rt->_canvas == this) rt->_canvas = nullptr;
}

bool Canvas::IsRootCanvas() const {
    // Disabled canvases above do not count, so switching one off can turn a nested canvas into a
    // root.
    for (Transform* p = GetTransform()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
    return true;
}

Canvas* Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (Transform* p = GetTransform()->Parent(); p; p = p->Parent())
        if (auto* c = p->GetGameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    return const_cast<Canvas*>(root);
}

float Canvas::ScaleFactor() const {
    Canvas* root = RootCanvas();
    return root == this ? _scale : root->ScaleFactor();
}

void Canvas::SyncToScreen() {
    if (_syncing || !_rect || !GetTransform() || !IsRootCanvas()) return;
    UpdateRoot(UISystem::ScreenSize());
}

void Canvas::UpdateRoot(Vector2 screen) {
    RectTransform* rt = _rect.Get();
    // A zero-sized screen would lead to log2 of zero and a division by a zero scale below.
    if (screen.x <= 0 || screen.y <= 0 || _syncing || !rt) return;
    // Resizing the root re-resolves layout, which asks for the screen again: not re-entered.
    _syncing = true;
    if (_scaleMode == ScaleMode::ConstantPixelSize) {
        _scale = _constantScale > 0 ? _constantScale : 1;
    } else {
        float sw = screen.x / _referenceResolution.x, sh = screen.y / _referenceResolution.y;
        if (_matchMode == ScreenMatchMode::Expand) {
            _scale = std::min(sw, sh);
        } else if (_matchMode == ScreenMatchMode::Shrink) {
            _scale = std::max(sw, sh);
        } else {
            // Blending logarithms lets doubling and halving cancel out: ratios 2 and 0.5 with a
            // match of 0.5 give 2^0 = 1, where a plain average would give 1.25.
            float lw = std::log2(sw), lh = std::log2(sh);
            _scale = std::exp2(lw + (lh - lw) * _match);
        }
    }
    Transform* t = GetTransform();
    Vector2 piv = rt->Pivot();
    // With a pivot of (0.5, 0.5), a 1080 by 1920 screen puts the root at (540, 960).
    Vector3 pos{screen.x * piv.x, screen.y * piv.y, 0};
    // Each setter runs only on a real change, so an unchanged screen does not touch the transform.
    if (!(t->LocalPosition() == pos)) t->LocalPosition(pos);
    Vector3 sc{_scale, _scale, 1};
    if (!(t->LocalScale() == sc)) t->LocalScale(sc);
    Vector2 size = screen / _scale;
    if (!(rt->SizeDelta() == size)) rt->SizeDelta(size);
    _syncing = false;
}

void CanvasGroup::Awake() { EnsureRectTransform(GetGameObject())->_group = this; }
void CanvasGroup::OnDestroy() {
    // Another group may have taken the link since, so it is cleared only while it still points
    // here.
    if (auto* rt = GetGameObject()->GetComponent<RectTransform>(); rt && rt->_group == this) rt->_group = nullptr;
}

void RectMask2D::Awake() { EnsureRectTransform(GetGameObject())->_mask = this; }
void RectMask2D::OnDestroy() {
    if (auto* rt = GetGameObject()->GetComponent<RectTransform>(); rt && rt->_mask == this) rt->_mask = nullptr;
}

GroupState GroupStateOf(const GameObject* go) {
    GroupState s;
    for (Transform* t = go->GetTransform(); t; t = t->Parent()) {
        auto* g = t->GetGameObject()->GetComponent<CanvasGroup>();
        // A disabled group is skipped whole, including its IgnoreParentGroups; two enabled groups
        // of alpha 0.5 give 0.25.
        if (!g || !g->Enabled()) continue;
        s.alpha *= g->Alpha();
        s.interactable = s.interactable && g->Interactable();
        s.blocksRaycasts = s.blocksRaycasts && g->BlocksRaycasts();
        if (g->IgnoreParentGroups()) break;
    }
    return s;
}

} // namespace Orvane
