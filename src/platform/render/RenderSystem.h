#pragma once
// The renderer as a frame-loop subsystem, and the backends behind it.
//
//   Window    an SDL2 window with an OpenGL 3.3 core context (portrait 540x960 by default, resizable)
//   Offscreen an EGL surfaceless OpenGL 3.3 core context rendering into a framebuffer object
//   Null      everything but drawing: cameras are culled, instances batched and draws counted
//
// Create() falls back to Null with one log line when a window or offscreen context cannot be made.
// Each frame, in the render phase, every enabled camera renders (by depth), then the interface pass
// (Renderer2D) is drawn by the interface camera; the window is presented at the end of the phase.
#include <cstdint>
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Screen.h"
#include "platform/render/RenderPlan.h"
#include "platform/render/Renderer2D.h"

namespace Orvane {

enum class RenderBackendKind { Null, Offscreen, Window };

struct RenderConfig {
    RenderBackendKind kind = RenderBackendKind::Null;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    std::string title = "Embertide";
};

struct RenderStats {
    int drawCalls = 0;        // 3D + interface
    int drawCalls3D = 0;
    int drawCalls2D = 0;
    int instances = 0;        // mesh instances drawn
    int culled = 0;           // renderers outside every camera's view, not sent
    int triangles = 0;
    int camerasRendered = 0;
    double poseMs = 0;        // posing the figures for drawing, after the frame's last moves
    double planMs = 0;        // CPU time spent collecting, grouping and batching (our side of submission)
    double submitMs = 0;      // poseMs and planMs plus issuing the GL calls (with llvmpipe this includes its vertex work)
};

class RenderDevice;

class RenderSystem : public EngineSubsystem, public Screen::Surface {
public:
    // The window or offscreen frame size also sets Screen's size.
    static std::unique_ptr<RenderSystem> Create(const RenderConfig& config);
    // From EngineOptions::Current(): --headless -> Null, --offscreen -> Offscreen, else Window (which
    // falls back to Null without a display); --windowed WxH, --fullscreen, --safe-area.
    static RenderConfig ConfigFromOptions();
    static std::unique_ptr<RenderSystem> CreateFromOptions();
    ~RenderSystem() override;

    static RenderSystem* Instance();

    int Order() const override { return 100; }
    void OnRender() override;

    RenderBackendKind Kind() const;
    bool Draws() const { return Kind() != RenderBackendKind::Null; }
    // The GL version string of the context ("" for Null).
    std::string GLVersion() const;
    int Width() const;
    int Height() const;
    // Windowed <-> fullscreen (window backend only; F11 in the window).
    void SetFullscreen(bool on);
    void ToggleFullscreen() override { SetFullscreen(!_fullscreen); }
    bool Fullscreen() const { return _fullscreen; }
    // Called by the input layer when the window's drawable changed size.
    void OnResize(int width, int height) override;

    Renderer2D& Pass2D() { return _pass2D; }
    const RenderStats& LastFrame() const { return _stats; }
    // When the first frame was presented (empty before).
    const std::optional<std::chrono::steady_clock::time_point>& FirstPresent() const { return _firstPresent; }

    // Writes a PNG of the last rendered frame; false (with a log line) when it cannot
    // (the null backend has no pixels). Also used by F12 and --screenshot.
    bool Screenshot(const std::string& path);
    // RGBA8 pixels of the last rendered frame, top row first; empty for Null.
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    // What a camera last rendered into this texture (RGBA8, top row first); empty for Null. With
    // RenderCamera, this makes sprites from rendered images (SpriteAtlas::Build), e.g. thumbnails.
    std::vector<uint8_t> ReadPixels(const RenderTexture& rt, int& width, int& height);
    // Renders one camera now, enabled or not, into its target (no interface pass). Returns false for
    // a camera without a target texture: the frame is drawn by the frame loop only.
    bool RenderCamera(class Camera& camera);
    // Takes a screenshot at the end of the render phase of the first frame whose game time
    // (Time::TimeSinceStart) reaches `atSeconds`; used by --screenshot FILE --at S.
    void ScheduleScreenshot(const std::string& path, double atSeconds);
    bool ScheduledScreenshotDone() const { return _scheduledDone; }

    struct PassScratch;

private:
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    std::unique_ptr<RenderDevice> _device;
    std::unique_ptr<PassScratch> _scratch;
    FramePlan _plan;              // kept from frame to frame with its lists
    std::vector<Camera*> _cams;
    Renderer2D _pass2D;
    RenderStats _stats;
    std::string _scheduledPath;
    double _scheduledAt = 0;
    bool _scheduled = false;
    bool _scheduledDone = false;
    int _screenshotCounter = 0;
    bool _fullscreen = false;
    std::optional<std::chrono::steady_clock::time_point> _firstPresent;
};

// Self-paced frame loop: vsync cannot be relied on (it never throttles under Xvfb).
class FramePacer {
public:
    explicit FramePacer(double targetFps = 60.0);
    // Sleeps until the next frame is due (at Time::TargetFrameRate() when the game set one) and answers the measured time since the previous frame
    // (clamped to 0.1 s so a stall does not jump the game).
    double WaitNextFrame();
    void TargetFps(double fps);
    double TargetFps() const { return _fps; }

private:
    double _fps;
    int64_t _lastNs = 0;
    int64_t _nextNs = 0;
};

} // namespace Orvane
