#pragma once
// A backend of the render system: the null device counts, the GL devices draw.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/RenderPlan.h"
#include "platform/render/RenderSystem.h"

namespace Orvane {

// The GL context cannot do what the game needs (version, shader compile): not recoverable.
class RenderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual RenderBackendKind Kind() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void Resize(int width, int height) = 0;
    virtual void SetFullscreen(bool) {}
    virtual std::string GLVersion() const { return {}; }
    // Draws the plan into the frame; fills the draw counts of `stats`.
    virtual void Draw(FramePlan& plan, RenderStats& stats) = 0;
    virtual void Present() {}
    // Once, after the first frame is out: work the first frame did not need (shader programs).
    virtual void AfterFirstPresent() {}
    // The last drawn frame, RGBA8, top row first.
    virtual std::vector<uint8_t> ReadPixels(int& width, int& height) { width = height = 0; return {}; }
    // What a camera last rendered into `rt`, RGBA8, top row first; empty when nothing was.
    virtual std::vector<uint8_t> ReadPixels(const RenderTexture& rt, int& width, int& height) {
        width = height = 0;
        return {};
    }
};

std::unique_ptr<RenderDevice> CreateNullDevice(int width, int height);
// nullptr (with a log line) when no display / no EGL; throws RenderError for an unusable context.
std::unique_ptr<RenderDevice> CreateWindowDevice(const RenderConfig& config);
std::unique_ptr<RenderDevice> CreateOffscreenDevice(const RenderConfig& config);

// Counts the draws a plan makes, as the GL devices issue them.
void CountPlan(const FramePlan& plan, RenderStats& stats);

} // namespace Orvane
