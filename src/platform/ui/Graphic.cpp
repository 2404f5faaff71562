#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Orvane {

void Graphic::Awake() {
    _rect = EnsureRectTransform(GetGameObject());
    _rect->_graphic = this;
    GetGameObject()->Layer(5);
}

void Graphic::OnDestroy() {
    if (_rect && _rect->_graphic == this) _rect->_graphic = nullptr;
}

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
    Orvane::Rect r = _rect ? _rect->GetRect() : Orvane::Rect{};
    if (_dirty || !(r == _meshRect) || NeedsRebuild()) {
        _meshRect = r;
        _dirty = false;
        _mesh.clear();
        PopulateMesh(r, _mesh);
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
    if (!_rect || !_rect->ContainsScreenPoint(screenPoint)) return false;
    for (auto& c : GetGameObject()->Components())
        if (auto* f = dynamic_cast<ICanvasRaycastFilter*>(c.get()); f && c->Enabled())
            if (!f->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
    return true;
}

} // namespace Orvane
