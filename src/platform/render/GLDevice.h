#pragma once
// What the GL-drawn devices share (offscreen, the desktop window, the browser's canvas): one
// GLRenderer, drawing into its own frame buffer (a window shows that frame by a copy) or, for the
// browser's canvas, straight into the canvas's.
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GLRenderer.h"
#include "platform/render/RenderDevice.h"

namespace Orvane {

class GLDevice : public RenderDevice {
public:
    int Width() const override { return _gl->Width(); }
    int Height() const override { return _gl->Height(); }
    void Resize(int w, int h) override { _gl->Resize(w, h); }
    std::string GLVersion() const override { return GLRenderer::VersionString(); }
    void Draw(FramePlan& plan, RenderStats& stats) override { _gl->Draw(plan, stats); }
    void AfterFirstPresent() override { _gl->LinkPending(); }
    std::vector<uint8_t> ReadPixels(int& w, int& h) override { return _gl->ReadPixels(w, h); }
    std::vector<uint8_t> ReadPixels(const RenderTexture& rt, int& w, int& h) override { return _gl->ReadPixels(rt, w, h); }

protected:
    // Copies the frame onto the default frame buffer of `w` x `h` pixels, then draws on in its own.
    void CopyToScreen(int w, int h) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _gl->FrameBuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, _gl->Width(), _gl->Height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, _gl->FrameBuffer());
    }

    std::unique_ptr<GLRenderer> _gl;
};

} // namespace Orvane
