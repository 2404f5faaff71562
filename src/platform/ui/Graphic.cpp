/*
 * Ties a graphic to the rectangle of its object, keeps its quads cached and answers hit tests.
 * Awake() stores the handle that Mesh() and Raycast() read. Setters only mark the mesh dirty; the
 * next Mesh() call compares the rectangle too, then lets PopulateMesh() fill the quads.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

void Graphic::Awake() {
    RectTransform* rt = EnsureRectTransform(GetGameObject());
    rt->_graphic = this;
    _rect = rt;
    GetGameObject()->Layer(5);
}

void Graphic::OnDestroy() {
    // Another graphic may have claimed the back-pointer since, so only our own is cleared.
    if (RectTransform* rt = _rect.Get(); rt && rt->_graphic == this) rt->_graphic = nullptr;
}

Graphic::~Graphic() { OnDestroy(); }

void Graphic::Color(Orvane::Color c) {
    if (c == _color) return;
    _color = c;
    _dirty = true;
}

void Graphic::Alpha(float a) {
    Orvane::Color c = _color;
    c.a = a;
    Color(c);
}

Canvas* Graphic::GetCanvas() const { return GetGameObject()->GetComponentInParent<Canvas>(); }

const std::vector<UIQuad>& Graphic::Mesh() {
    RectTransform* rt = _rect.Get();
    Orvane::Rect r = rt ? rt->GetRect() : Orvane::Rect{};
    // NeedsRebuild() is asked only when the flag and the rectangle give no reason by themselves.
    if (_dirty || !(r == _meshRect) || NeedsRebuild()) {
        _meshRect = r;
        _dirty = false;
        _mesh.clear();
        PopulateMesh(r, _mesh);
        // Modifiers run in component order, each on the quads the previous one left.
        for (auto& c : GetGameObject()->Components())
            if (auto* m = dynamic_cast<IMeshModifier*>(c.get()); m && c->Enabled() && !c->IsDestroyPending())
                m->ModifyMesh(_mesh);
    }
    return _mesh;
}

void Graphic::PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) {
    quads.push_back(MakeQuad(r, {0, 0, 1, 1}, VertexColor(), MainTexture()));
}

bool Graphic::Raycast(Vector2 screenPoint, Component* eventCamera) {
    RectTransform* rt = _rect.Get();
    if (!rt || !rt->ContainsScreenPoint(screenPoint)) return false;
    for (auto& c : GetGameObject()->Components())
        if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()); f && c->Enabled())
            if (!f->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    return true;
}

} // namespace Orvane
