#include "platform/render/MeshRenderer.h"

#include <algorithm>

#include "platform/render/FigureRenderer.h"

namespace Orvane {

namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> all;
    return all;
}
} // namespace

RenderSettings& RenderSettings::Current() {
    static RenderSettings s;
    return s;
}

MeshRenderer::~MeshRenderer() {
    std::erase(Registry(), this);
    if (_figure) _figure->PartGone(this);
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> m) {
    _mesh = std::move(m);
    if (_figure) _figure->PartChanged();
}

void MeshRenderer::FarMesh(std::shared_ptr<Mesh> m) {
    _farMesh = std::move(m);
    if (_figure) _figure->PartChanged();
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> m) {
    _material = std::move(m);
    if (_figure) _figure->PartChanged();
}

// A figure keeps its parts' tints and outlines in its pose.
void MeshRenderer::Tint(Color c) {
    _tint = c;
    if (_figure) _figure->PartLookChanged();
}

void MeshRenderer::OutlineEnabled(bool on) {
    _outline = on;
    if (_figure) _figure->PartLookChanged();
}

void MeshRenderer::OutlineSlot(int slot) {
    _outlineSlot = Mathf::Clamp(slot, 0, 2);
    if (_figure) _figure->PartLookChanged();
}

void MeshRenderer::Figure(FigureRenderer* figure) {
    if (_figure == figure) return;
    if (figure) OnDisable();
    _figure = figure;
    if (!figure && IsActiveAndEnabled()) OnEnable();
}

void MeshRenderer::OnEnable() {
    if (_figure) {
        _figure->PartShownOrHidden();
        return;
    }
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDisable() {
    // A figure's part is not in the list (the figure draws it).
    if (_figure) {
        _figure->PartShownOrHidden();
        return;
    }
    auto& r = Registry();
    // Crowds hide renderers by the hundred: search from the back, where recent ones are.
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

} // namespace Orvane
