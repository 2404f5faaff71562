/*
 * Turns the scene into a frame plan and has one device draw it. For each frame the figures are
 * posed, the active cameras sorted, a pass built for each camera and the 2D painters run; then the
 * device draws, screenshots are read and the frame is presented. Rendering a single camera to its
 * texture goes through the same pass building. All passes borrow their lists and lookup table from
 * one scratch object, so they have to be built one after another. The pacer at the end is
 * separate: it sleeps between frames and reports the time step.
 */
#include "platform/render/RenderSystem.h"

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/engine/EngineOptions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FigureRenderer.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderDevice.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/Time.h"

namespace Orvane {

namespace {
// The system constructed last; it is not owned here, and the destructor clears it only when it
// still points to the dying object.
RenderSystem* g_instance = nullptr;
} // namespace

// What a pass needs from one frame to the next: the groups' instance lists and a small table from
// (mesh, material) to group, so building a frame's plan does not allocate once the scene is steady.
struct RenderSystem::PassScratch {
    // A null mesh marks a free slot. The raw pointers are safe to compare within one pass because
    // the group holds shared references to the same mesh and material.
    struct Slot {
        const void* mesh = nullptr;
        const void* material = nullptr;
        size_t group = 0;
    };
    std::vector<Slot> table;
    std::vector<DrawGroup> spareGroups;
    std::vector<ParticleBatch> spareBatches;
    // Runs parallel to the pass's groups: entry i collects the outlined instances of group i until
    // they can be appended behind the plain ones.
    std::vector<std::vector<InstanceData>> outlined;
    std::vector<std::vector<float>> figureOutlined;  // per figure group of the pass being built

    // Hands the pass's lists back for reuse; the order is kept so each group gets its own list again.
    void Recycle(CameraPass& pass) {
        // Pushed from last to first because BuildPass takes spares from the back: groups 0, 1, 2
        // go in as 2, 1, 0 and come out as 0, 1, 2, each with the capacity it needed last time.
        for (size_t i = pass.groups.size(); i-- > 0;) {
            DrawGroup& g = pass.groups[i];
            g.instances.clear();
            // Clearing the instances keeps their memory, but the references are dropped so that a
            // spare group does not keep a mesh or material alive.
            g.mesh.reset();
            g.material.reset();
            g.outlined = 0;
            spareGroups.push_back(std::move(g));
        }
        pass.groups.clear();
        for (size_t i = pass.particles.size(); i-- > 0;) {
            ParticleBatch& b = pass.particles[i];
            b.particles.clear();
            b.texture.reset();
            spareBatches.push_back(std::move(b));
        }
        pass.particles.clear();
    }

    // Stands in for a modulo, which holds only while the table size is a power of two: 64 slots
    // give the mask 63.
    size_t Mask() const { return table.size() - 1; }
    // Different multipliers for the two pointers and the extra shift make the pair's order count.
    // The final shift drops the lowest bits, which vary least in aligned addresses.
    static size_t Hash(const void* a, const void* b) {
        auto x = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull;
        auto y = reinterpret_cast<uintptr_t>(b) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>((x ^ (y >> 7)) >> 11);
    }
    // Leaves the table empty and at least twice the expected group count: 100 groups take it from
    // 64 over 128 to 256. It never shrinks, and starting at 64 and doubling keeps the size a power
    // of two.
    void ClearTable(size_t expectedGroups) {
        size_t want = 64;
        while (want < expectedGroups * 2) want *= 2;
        if (table.size() < want) table.resize(want);
        std::fill(table.begin(), table.end(), Slot{});
    }
    // The group of (mesh, material); `fresh` when it was not there yet.
    size_t Find(const void* mesh, const void* material, size_t next, bool& fresh) {
        // Linear probing, which ends only at a match or a free slot. The caller must therefore
        // grow the table before it fills up; a full one would loop forever on a new pair.
        for (size_t i = Hash(mesh, material) & Mask();; i = (i + 1) & Mask()) {
            Slot& s = table[i];
            if (!s.mesh) {
                s = {mesh, material, next};
                fresh = true;
                return next;
            }
            if (s.mesh == mesh && s.material == material) {
                fresh = false;
                return s.group;
            }
        }
    }
    void Grow() {
        std::vector<Slot> old;
        old.swap(table);
        table.resize(old.size() * 2);
        // The mask changes with the size, so every entry has to be placed again. Keys in the old
        // table are already distinct, so looking for a free slot is enough.
        for (const Slot& s : old) {
            if (!s.mesh) continue;
            for (size_t i = Hash(s.mesh, s.material) & Mask();; i = (i + 1) & Mask())
                if (!table[i].mesh) {
                    table[i] = s;
                    break;
                }
        }
    }
};

namespace {

// How much a matrix stretches along its longest axis (for bounding spheres).
float MaxAxisScale(const Matrix4x4& m) {
    // The first three columns are where the unit axes land. Their squared lengths are compared and
    // only the largest is rooted: scales 1, 2 and 3 give 1, 4 and 9, hence 3.
    float sx = Vector3(m.At(0, 0), m.At(1, 0), m.At(2, 0)).SqrMagnitude();
    float sy = Vector3(m.At(0, 1), m.At(1, 1), m.At(2, 1)).SqrMagnitude();
    float sz = Vector3(m.At(0, 2), m.At(1, 2), m.At(2, 2)).SqrMagnitude();
    return std::sqrt(std::max(sx, std::max(sy, sz)));
}

// Each figure in view is one instance of its group, its pose copied as the figure keeps it (posed for
// `stamp`; a figure not posed yet is posed now). Figures with an outlined part go last, for the outline draw.
void AddFigures(CameraPass& pass, Camera& cam, const Frustum& frustum, int& culled, RenderSystem::PassScratch& scratch,
                uint64_t stamp) {
    // Figure groups stay in the pass between frames, unlike the mesh groups, so their pose buffers
    // keep their capacity. Count, outline count and pose must start from nothing or last frame's
    // figures would be drawn again.
    for (FigureGroup& g : pass.figures) {
        g.count = g.outlined = 0;
        g.pose.clear();
    }
    auto& outlined = scratch.figureOutlined;
    if (outlined.size() < pass.figures.size()) outlined.resize(pass.figures.size());
    // The lists are shared by all passes, so what another camera left in them has to go, including
    // lists beyond this pass's group count.
    for (auto& o : outlined) o.clear();
    const Vector3 eye = cam.GetTransform() ? cam.GetTransform()->Position() : Vector3{};
    const int seen = cam.CullingMask();
    for (FigureRenderer* f : FigureRenderer::All()) {
        f->Refresh();
        const auto& mat = f->GetMaterial();
        GameObject* go = f->GetGameObject();
        if (!f->GetMesh() || !mat || !go) continue;
        // Culled as a whole first: most of a crowd is out of view in play.
        f->UpdateBounds(stamp);
        const Vector3 centre = f->WorldCenter();
        const bool inView = frustum.Sees(centre, f->WorldRadius());
        // A part shows when its renderer is on and the camera sees that renderer's own layer.
        f->Drawing();
        // Tested before the view result is used, so a figure on layers this camera does not see is
        // skipped without being counted as culled.
        if (!(seen & f->LayerMask())) continue;
        if (!inView) {
            ++culled;
            continue;
        }
        const std::vector<float>& pose = f->Pose(stamp);
        const int parts = f->PartCount();
        // Some shown part on a layer this camera does not see: those parts are left out here.
        const bool whole = (seen & f->LayerMask()) == f->LayerMask();
        // With seen layers 0011 and figure layers 0110 the overlap is 0010: enough to draw the
        // figure, but not the whole of it. The figure's own outline answer covers all its parts,
        // so it is worked out again from the parts this camera sees.
        bool anyOutline = f->AnyOutline();
        if (!whole) {
            anyOutline = false;
            const std::vector<FigureRenderer::Drawn>& drawing = f->Drawing();
            for (int k = 0; k < parts; ++k) {
                const FigureRenderer::Drawn& d = drawing[static_cast<size_t>(k)];
                anyOutline = anyOutline || (d.renderer && cam.SeesLayer(d.layer) && d.renderer->OutlineEnabled());
            }
        }
        const float farFrom = f->FarDistance();
        // The choice is made per camera, so one figure may use its far mesh in one pass and the
        // full mesh in another. Squared distances avoid a root.
        const auto& mesh = f->GetFarMesh() && (centre - eye).SqrMagnitude() > farFrom * farFrom ? f->GetFarMesh() : f->GetMesh();
        size_t gi = 0;
        while (gi < pass.figures.size() && (pass.figures[gi].mesh != mesh || pass.figures[gi].material != mat)) ++gi;
        if (gi == pass.figures.size()) {
            pass.figures.emplace_back();
            pass.figures.back().mesh = mesh;
            pass.figures.back().material = mat;
            pass.figures.back().parts = parts;
            if (outlined.size() < pass.figures.size()) outlined.emplace_back();
        }
        // Taken only after a group may have been added, since adding one can move the others in
        // memory.
        FigureGroup& g = pass.figures[gi];
        std::vector<float>& out = anyOutline ? outlined[gi] : g.pose;
        // Where this figure's floats begin. An offset survives the insert below, which may
        // reallocate the buffer; an iterator would not.
        const size_t at = out.size();
        out.insert(out.end(), pose.begin(), pose.end());
        if (!whole) {
            // Five texels of four floats make 20 floats a part: for a figure starting at 400, part
            // 3 covers 460 to 479. Zeroing them in the copy clears the part's shown flag and
            // leaves the figure's own pose intact for other cameras.
            constexpr size_t kFloats = FigureGroup::kTexelsPerPart * 4;
            const std::vector<FigureRenderer::Drawn>& drawing = f->Drawing();
            for (int k = 0; k < parts; ++k)
                if (!cam.SeesLayer(drawing[static_cast<size_t>(k)].layer))
                    std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(at + static_cast<size_t>(k) * kFloats), kFloats, 0.0f);
        }
        ++g.count;
        g.outlined += anyOutline;
    }
    // With three plain and two outlined figures the buffer holds the three first, so `outlined` =
    // 2 names exactly the tail.
    for (size_t i = 0; i < pass.figures.size(); ++i)
        pass.figures[i].pose.insert(pass.figures[i].pose.end(), outlined[i].begin(), outlined[i].end());
    // Groups nobody used this time are removed, which also releases their mesh and material.
    std::erase_if(pass.figures, [](const FigureGroup& g) { return g.count == 0; });
}

// Rebuilds `pass` in place for one camera. `culled` is added to, so it sums over the passes of a
// frame, and `stamp` says which posing of the figures to use. The frame size matters only for a
// camera without a target texture.
void BuildPass(CameraPass& pass, Camera& cam, int frameW, int frameH, int& culled, RenderSystem::PassScratch& scratch,
               uint64_t stamp) {
    // Has to come first: it empties the old lists, and the number of spare groups is then the
    // estimate for sizing the table.
    scratch.Recycle(pass);
    pass.camera = &cam;
    pass.target = cam.TargetTexture();
    pass.width = pass.target ? pass.target->Width() : frameW;
    pass.height = pass.target ? pass.target->Height() : frameH;
    Rect vr = cam.ViewportRect();
    // The camera gives shares of the target, the plan wants pixels: x = 0.5 on a target 540 wide
    // becomes 270.
    pass.viewport = Rect(vr.x * pass.width, vr.y * pass.height, vr.width * pass.width, vr.height * pass.height);
    pass.view = cam.ViewMatrix();
    pass.projection = cam.ProjectionMatrix(cam.Aspect(pass.width, pass.height));
    Transform* ct = cam.GetTransform();
    pass.cameraRight = ct ? ct->Right() : Vector3::Right();
    pass.cameraUp = ct ? ct->Up() : Vector3::Up();
    // A solid colour clears both colour and depth, Nothing clears neither, and any other flag
    // clears depth alone.
    pass.clearColor = cam.ClearFlags() == CameraClearFlags::SolidColor;
    pass.clearDepth = cam.ClearFlags() != CameraClearFlags::Nothing;
    pass.background = cam.BackgroundColor();

    Frustum frustum(pass.projection * pass.view);
    // Everything sharing a mesh and a material is one group, drawn instanced.
    scratch.ClearTable(scratch.spareGroups.size());
    size_t used = 0;  // groups so far; their outlined instances wait in scratch.outlined
    for (MeshRenderer* r : MeshRenderer::All()) {
        const auto& mesh = r->GetMesh();
        const auto& mat = r->GetMaterial();
        if (!mesh || !mat) continue;
        GameObject* go = r->GetGameObject();
        if (!go || !cam.SeesLayer(go->Layer())) continue;
        const Matrix4x4& m = go->GetTransform()->LocalToWorldMatrix();
        // The mesh's bounding sphere, grown by the largest axis scale.
        float radius = mesh->BoundingRadius() * MaxAxisScale(m);
        // The sphere is centred on the object's translation, that is, on the mesh's own origin.
        // Layers were checked before, so only objects this camera could have shown count as
        // culled.
        if (!frustum.Sees({m.At(0, 3), m.At(1, 3), m.At(2, 3)}, radius)) {
            ++culled;
            continue;
        }
        // Keeps the table at most half full, which Find needs in order to stop. With 64 slots and
        // 32 groups, 33 * 2 = 66 exceeds 64 and the table doubles before the lookup.
        if ((used + 1) * 2 > scratch.table.size()) scratch.Grow();
        bool fresh = false;
        // `used` is offered as the index of a new group. It equals the size of pass.groups, as
        // both advance together, so the result indexes the groups and the outlined lists alike.
        size_t gi = scratch.Find(mesh.get(), mat.get(), used, fresh);
        if (fresh) {
            if (!scratch.spareGroups.empty()) {
                pass.groups.push_back(std::move(scratch.spareGroups.back()));
                scratch.spareGroups.pop_back();
            } else {
                pass.groups.emplace_back();
            }
            pass.groups.back().mesh = mesh;
            pass.groups.back().material = mat;
            if (scratch.outlined.size() <= used) scratch.outlined.emplace_back();
            // The list may still hold instances from a pass built earlier.
            scratch.outlined[used].clear();
            ++used;
        }
        InstanceData d;
        std::copy(m.m, m.m + 16, d.model);
        Color t = r->Tint();
        d.tint[0] = t.r, d.tint[1] = t.g, d.tint[2] = t.b, d.tint[3] = t.a;
        d.outlineSlot = r->OutlineEnabled() ? static_cast<float>(r->OutlineSlot()) : -1.0f;
        (r->OutlineEnabled() ? scratch.outlined[gi] : pass.groups[gi].instances).push_back(d);
    }
    for (size_t i = 0; i < pass.groups.size(); ++i) {
        auto& g = pass.groups[i];
        // Recorded along with appending the outlined instances at the end, so a device can draw
        // that tail again for the outline.
        g.outlined = static_cast<int>(scratch.outlined[i].size());
        g.instances.insert(g.instances.end(), scratch.outlined[i].begin(), scratch.outlined[i].end());
    }

    AddFigures(pass, cam, frustum, culled, scratch, stamp);

    // Only the layer decides here; particle systems are not tested against the frustum and do not
    // add to `culled`.
    for (ParticleSystem* ps : ParticleSystem::All()) {
        GameObject* go = ps->GetGameObject();
        if (!go || ps->ParticleCount() == 0 || !cam.SeesLayer(go->Layer())) continue;
        // Systems drawn alike (same texture, same blending) share one draw.
        bool alike = !pass.particles.empty() && pass.particles.back().texture == ps->texture &&
                     pass.particles.back().additive == ps->additive;
        // Only the latest batch is compared, which keeps the systems in their order: textures A,
        // B, A make three batches, not two.
        if (!alike && !scratch.spareBatches.empty()) {
            pass.particles.push_back(std::move(scratch.spareBatches.back()));
            scratch.spareBatches.pop_back();
        } else if (!alike) {
            pass.particles.emplace_back();
        }
        ParticleBatch& b = pass.particles.back();
        b.texture = ps->texture;
        b.additive = ps->additive;
        // Local particles follow the object's position only; its rotation already went into their
        // velocity when they were emitted.
        Vector3 offset = ps->worldSpace ? Vector3{} : go->GetTransform()->Position();
        for (const auto& p : ps->Particles()) {
            float f = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
            Color c = ps->ColorAt(f);
            // The index was chosen at emission. It is -1 without a palette, and may lie past the
            // end if the palette was shortened since.
            if (p.colour >= 0 && p.colour < static_cast<int>(ps->palette.size())) c = c * ps->palette[static_cast<size_t>(p.colour)];
            // A particle of size 0.2 at a quarter of its life with an end factor of 3 gets 0.2 *
            // 1.5 = 0.3.
            float size = p.size * Mathf::LerpUnclamped(1.0f, ps->endSizeFactor, f);
            Vector3 at = p.position + offset;
            // With no pieces set, or an index past the list, the whole texture is shown.
            Rect uv = p.frame < static_cast<int>(ps->frames.size()) ? ps->frames[static_cast<size_t>(p.frame)] : Rect(0, 0, 1, 1);
            b.particles.push_back({{at.x, at.y, at.z},
                                   size,
                                   {c.r, c.g, c.b, c.a},
                                   {p.angle, ps->FlutterAt(p)},
                                   {uv.x, uv.y, uv.width, uv.height}});
        }
    }
}

// The counter tells apart two pictures taken within the same second. The stamp is 15 characters
// long, well within the buffer.
std::string DefaultScreenshotPath(int counter) {
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    return StoragePaths::StateDir() + "/screenshots/embertide-" + stamp + "-" + std::to_string(counter) + ".png";
}
} // namespace

// Needs a device that is not null, as its size is read at once. The new system replaces any
// earlier one as the global instance and screen surface.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device)
    : _device(std::move(device)), _scratch(std::make_unique<PassScratch>()) {
    g_instance = this;
    Screen::SetSurface(this);
    Screen::SetSize(_device->Width(), _device->Height());
}

RenderSystem::~RenderSystem() {
    if (g_instance == this) g_instance = nullptr;
    // As with the instance, a surface set by a newer system is left alone.
    if (Screen::CurrentSurface() == this) Screen::SetSurface(nullptr);
}

RenderSystem* RenderSystem::Instance() { return g_instance; }

// A window or offscreen device that comes back null is replaced by the null device, so the result
// always has a device. A RenderError thrown for an unusable context passes through to the caller.
std::unique_ptr<RenderSystem> RenderSystem::Create(const RenderConfig& config) {
    std::unique_ptr<RenderDevice> device;
    if (config.kind == RenderBackendKind::Window) device = CreateWindowDevice(config);
    else if (config.kind == RenderBackendKind::Offscreen) device = CreateOffscreenDevice(config);
    if (!device) device = CreateNullDevice(config.width, config.height);
    auto rs = std::unique_ptr<RenderSystem>(new RenderSystem(std::move(device)));
    // Judged by the device actually made: after falling back to the null device, fullscreen stays
    // false even if it was asked for.
    rs->_fullscreen = config.fullscreen && rs->Kind() == RenderBackendKind::Window;
    if (rs->Draws()) Log::Info("Renderer: " + rs->GLVersion());
    return rs;
}

std::unique_ptr<RenderSystem> RenderSystem::CreateFromOptions() { return Create(ConfigFromOptions()); }

RenderConfig RenderSystem::ConfigFromOptions() {
    const EngineOptions& o = EngineOptions::Current();
    RenderConfig c;
    c.width = o.windowWidth > 0 ? o.windowWidth : 540;
    c.height = o.windowHeight > 0 ? o.windowHeight : 960;
    c.fullscreen = o.fullscreen;
    // Headless wins when both it and offscreen are set.
    if (o.headless) c.kind = RenderBackendKind::Null;
    else if (o.offscreen) c.kind = RenderBackendKind::Offscreen;
    else c.kind = RenderBackendKind::Window;  // falls back to Null without a display
    // Besides filling the config this sets the safe area on Screen; a malformed value costs a
    // warning, not the start.
    if (!o.safeArea.empty() && !Screen::SetSafeAreaFromString(o.safeArea))
        Log::Warning("Ignoring malformed --safe-area value: " + o.safeArea);
    return c;
}

RenderBackendKind RenderSystem::Kind() const { return _device->Kind(); }
std::string RenderSystem::GLVersion() const { return _device->GLVersion(); }
int RenderSystem::Width() const { return _device->Width(); }
int RenderSystem::Height() const { return _device->Height(); }
void RenderSystem::SetFullscreen(bool on) {
    if (Kind() != RenderBackendKind::Window) return;
    _device->SetFullscreen(on);
    _fullscreen = on;
}

void RenderSystem::OnResize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    _device->Resize(width, height);
    // Screen gets the size the device reports, which need not be the one asked for.
    Screen::SetSize(_device->Width(), _device->Height());
}

// Draws and presents one frame. The order matters: posing before the passes copy poses, building
// before drawing, and reading pixels before presenting.
void RenderSystem::OnRender() {
    auto start = std::chrono::steady_clock::now();
    // Culling and draw counts are only ever added to, so they must start at zero each frame.
    _stats = {};
    // The frame's last moves are done: the figures are posed here, once, for every camera's plan.
    Camera::Views().Prepare();
    const uint64_t stamp = FigureRenderer::PoseAll(&Camera::Views());
    auto posed = std::chrono::steady_clock::now();
    _stats.poseMs = std::chrono::duration<double, std::milli>(posed - start).count();
    FramePlan& plan = _plan;
    plan.width = _device->Width();
    plan.height = _device->Height();
    plan.pass2D = &_pass2D;

    std::vector<Camera*>& cams = _cams;
    cams.clear();
    for (Camera* c : Camera::AllCameras())
        if (c->IsActiveAndEnabled()) cams.push_back(c);
    // By depth, ties in creation order (insertion sort: a few cameras, no scratch buffer).
    for (size_t i = 1; i < cams.size(); ++i)
        for (size_t j = i; j > 0 && cams[j]->Depth() < cams[j - 1]->Depth(); --j) std::swap(cams[j], cams[j - 1]);
    int interfaceCam = -1;
    // The last match wins, which after sorting is the interface camera with the greatest depth.
    // Cameras that render into a texture are passed over, since the interface belongs on the
    // frame.
    for (int i = 0; i < static_cast<int>(cams.size()); ++i)
        if (cams[i]->IsInterfaceCamera() && !cams[i]->TargetTexture()) interfaceCam = i;
    // Going from three cameras to two would destroy the third pass and its lists in the resize, so
    // they are handed back first.
    for (size_t i = cams.size(); i < plan.passes.size(); ++i) _scratch->Recycle(plan.passes[i]);
    plan.passes.resize(cams.size());
    for (size_t i = 0; i < cams.size(); ++i) {
        BuildPass(plan.passes[i], *cams[i], plan.width, plan.height, _stats.culled, *_scratch, stamp);
        plan.passes[i].drawInterface = static_cast<int>(i) == interfaceCam;
    }
    plan.interfaceWithoutCamera = interfaceCam < 0;

    _pass2D.BeginPass(plan.width, plan.height);
    _pass2D.RunPainters();
    _pass2D.BuildBatches();
    // Counted from the end of posing; it takes in the camera passes and the 2D painters.
    _stats.planMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - posed).count();
    _device->Draw(plan, _stats);
    // Only after the draw, because the plan points at this 2D pass and the device reads its
    // batches from there.
    _pass2D.EndPass();
    _stats.drawCalls = _stats.drawCalls3D + _stats.drawCalls2D;
    // Measured from the start of OnRender, so it includes the posing and planning times.
    _stats.submitMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    // Read before presenting: the frame buffer is ours, but keep the order a swap chain would need.
    if (Input::ScreenshotKeyDown() && Draws()) {
        std::string path = DefaultScreenshotPath(++_screenshotCounter);
        if (Screenshot(path)) Log::Info("Screenshot written: " + path);
    }
    // The small tolerance lets a frame that misses the moment by rounding still count. The done
    // flag is set before the attempt, so a failed write is not tried again each frame.
    if (_scheduled && !_scheduledDone && Time::UnscaledTime() + 1e-6 >= _scheduledAt) {
        _scheduledDone = true;
        if (Screenshot(_scheduledPath)) Log::Info("Screenshot written: " + _scheduledPath);
    }
    _device->Present();
    if (!_firstPresent) {
        _firstPresent = std::chrono::steady_clock::now();
        _device->AfterFirstPresent();
    }
}

std::vector<uint8_t> RenderSystem::ReadPixels(int& width, int& height) { return _device->ReadPixels(width, height); }

std::vector<uint8_t> RenderSystem::ReadPixels(const RenderTexture& rt, int& width, int& height) {
    return _device->ReadPixels(rt, width, height);
}

// Draws one camera into its texture outside the frame loop, and returns false if it has none. The
// local plan has no 2D pass, so no interface is drawn, and the local stats leave the frame's
// figures untouched.
bool RenderSystem::RenderCamera(Camera& camera) {
    if (!camera.TargetTexture()) return false;
    FramePlan plan;
    plan.width = _device->Width();
    plan.height = _device->Height();
    plan.passes.resize(1);
    RenderStats stats;
    BuildPass(plan.passes[0], camera, plan.width, plan.height, stats.culled, *_scratch, FigureRenderer::NewStamp());
    _device->Draw(plan, stats);
    // The plan dies on return; its lists go back to the scratch first so that later passes can
    // reuse them.
    _scratch->Recycle(plan.passes[0]);
    return true;
}

bool RenderSystem::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<uint8_t> px = _device->ReadPixels(w, h);
    if (px.empty()) {
        Log::Warning("Screenshot not written (the headless renderer has no pixels; use --offscreen): " + path);
        return false;
    }
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // A failure here is not reported by itself; the write below then fails and gives the warning.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // Written next to the target and renamed, so a reader never sees half a file.
    std::string tmp = path + ".tmp";
    if (!stbi_write_png(tmp.c_str(), w, h, 4, px.data(), w * 4)) {
        Log::Warning("Screenshot could not be written: " + path);
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Warning("Screenshot could not be written: " + path + ": " + ec.message());
        return false;
    }
    return true;
}

// Holds one request at a time: a new call replaces a waiting one and arms the schedule again after
// a finished one. The time is compared with unscaled time, so time scaling does not shift it.
void RenderSystem::ScheduleScreenshot(const std::string& path, double atSeconds) {
    _scheduledPath = path;
    _scheduledAt = atSeconds;
    _scheduled = true;
    _scheduledDone = false;
}

FramePacer::FramePacer(double targetFps) : _fps(targetFps > 0 ? targetFps : 60.0) {}

// Zero and negative rates are ignored, which keeps the period's division valid.
void FramePacer::TargetFps(double fps) {
    if (fps > 0) _fps = fps;
}

// Sleeps until the next frame is due and returns the seconds since the previous call, at most 0.1.
double FramePacer::WaitNextFrame() {
    using namespace std::chrono;
    if (Time::TargetFrameRate() > 0) _fps = Time::TargetFrameRate();
    auto nowNs = [] { return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count(); };
    const int64_t period = static_cast<int64_t>(1e9 / _fps);
    int64_t now = nowNs();
    // Zero marks the first call: there is no earlier frame to measure from, so it returns the
    // nominal step without sleeping.
    if (_lastNs == 0) {
        _lastNs = now;
        _nextNs = now + period;
        return 1.0 / _fps;
    }
    // At 50 frames a second the period is 20 ms. Due at 100 and called at 90, it sleeps 10; waking
    // at 101 still makes the next frame due at 120, so small oversleeps do not add up. Called at
    // 125, more than a period late, it sets the next to 145.
    if (now < _nextNs) {
        std::this_thread::sleep_for(nanoseconds(_nextNs - now));
        now = nowNs();
    }
    // A late frame restarts the schedule instead of rushing to catch up.
    _nextNs = now > _nextNs + period ? now + period : _nextNs + period;
    double dt = (now - _lastNs) / 1e9;
    _lastNs = now;
    // After a long stall the game sees a step of 0.1 s instead of the whole gap.
    return std::min(dt, 0.1);
}

} // namespace Orvane
