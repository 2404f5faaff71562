#include "platform/render/MeshRenderer.h"

#include <algorithm>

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

MeshRenderer::~MeshRenderer() { std::erase(Registry(), this); }

void MeshRenderer::OnEnable() {
    auto& r = Registry();
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& r = Registry();
    // Crowds hide renderers by the hundred: search from the back, where recent ones are.
    auto it = std::find(r.rbegin(), r.rend(), this);
    if (it != r.rend()) r.erase(std::next(it).base());
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry(); }

} // namespace Orvane
