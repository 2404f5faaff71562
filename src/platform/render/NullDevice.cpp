// The null backend: draws nothing, counts what a real device would draw.
#include "platform/render/RenderDevice.h"

namespace Orvane {

// Adds up the draw calls, instances and triangles a frame plan would cost, without a GPU; the
// device below only remembers its size and passes each plan here. Totals are added to `stats`,
// never reset, so the caller hands in zeroed ones. Groups with no instances or no indices cost
// nothing. The 2D batches are counted once for a plan, whether or not a camera pass carries the
// interface.
void CountPlan(const FramePlan& plan, RenderStats& stats) {
    bool interfaceDrawn = false;
    for (const CameraPass& pass : plan.passes) {
        for (const DrawGroup& g : pass.groups) {
            if (g.instances.empty() || g.mesh->indices.empty()) continue;
            ++stats.drawCalls3D;
            stats.instances += static_cast<int>(g.instances.size());
            stats.triangles += g.mesh->TriangleCount() * static_cast<int>(g.instances.size());
            // Outlined instances are drawn a second time, so they add a draw and triangles but no
            // instances. Ten instances of a 12-triangle mesh, three of them outlined, give 2
            // draws, 10 instances and 120 + 36 = 156 triangles.
            if (g.outlined > 0) {
                ++stats.drawCalls3D;
                stats.triangles += g.mesh->TriangleCount() * g.outlined;
            }
        }
        for (const FigureGroup& g : pass.figures) {
            if (g.count == 0 || g.mesh->indices.empty()) continue;
            ++stats.drawCalls3D;
            stats.instances += g.count;
            stats.triangles += g.mesh->TriangleCount() * g.count;
            if (g.outlined > 0) {
                ++stats.drawCalls3D;
                stats.triangles += g.mesh->TriangleCount() * g.outlined;
            }
        }
        for (const ParticleBatch& b : pass.particles)
            if (!b.particles.empty()) ++stats.drawCalls3D;
        if (pass.drawInterface && plan.pass2D && !interfaceDrawn) {
            stats.drawCalls2D += static_cast<int>(plan.pass2D->Batches().size());
            interfaceDrawn = true;
        }
        ++stats.camerasRendered;
    }
    // No pass carried the interface, so it is counted over the bare frame. A plan without a 2D
    // pass, such as the one RenderCamera makes, adds nothing.
    if (!interfaceDrawn && plan.pass2D) stats.drawCalls2D += static_cast<int>(plan.pass2D->Batches().size());
}

namespace {

class NullDevice : public RenderDevice {
public:
    NullDevice(int w, int h) : _w(w), _h(h) {}
    RenderBackendKind Kind() const override { return RenderBackendKind::Null; }
    int Width() const override { return _w; }
    int Height() const override { return _h; }
    void Resize(int w, int h) override { _w = w, _h = h; }
    void Draw(FramePlan& plan, RenderStats& stats) override { CountPlan(plan, stats); }

private:
    int _w, _h;
};

} // namespace

std::unique_ptr<RenderDevice> CreateNullDevice(int width, int height) { return std::make_unique<NullDevice>(width, height); }

} // namespace Orvane
