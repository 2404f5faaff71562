#pragma once
// Draws frame plans with OpenGL 3.3 core into an offscreen frame buffer; the devices that own the
// context present or read that frame.
#include <map>
#include <memory>
#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2
#else
#include <epoxy/gl.h>
#endif

#include "platform/render/RenderDevice.h"

namespace Orvane {

// Where the frame is drawn: a frame buffer of the renderer's own (copied to a window when shown), or
// straight into the context's default one (a browser canvas, which shows what was drawn there).
enum class FrameTarget { Own, Default };

class GLRenderer {
public:
    // Needs a current context; throws RenderError below GL 3.3 or on a shader that does not compile.
    // With FrameTarget::Default the context's default frame buffer must have a depth buffer.
    GLRenderer(int width, int height, FrameTarget target = FrameTarget::Own);
    ~GLRenderer();

    void Resize(int width, int height);
    int Width() const { return _width; }
    int Height() const { return _height; }
    GLuint FrameBuffer() const { return _frameFbo; }
    // True while the frame holds nothing but the black it was cleared to (no pass, no interface).
    bool FrameIsBlack() const { return _black; }
    void Draw(FramePlan& plan, RenderStats& stats);
    std::vector<uint8_t> ReadPixels(int& width, int& height);
    std::vector<uint8_t> ReadPixels(const RenderTexture& rt, int& width, int& height);
    static std::string VersionString();
    // Links the shader programs not linked yet. The first frame is drawn before any scene is up and
    // needs none; a program wanted earlier is linked on its first use.
    void LinkPending();

private:
    struct GpuMesh {
        std::weak_ptr<Mesh> owner;
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
    };
    struct GpuTexture {
        GLuint tex = 0;
        uint64_t version = 0;
        int w = 0, h = 0;
        // Render textures only.
        GLuint fbo = 0, depth = 0;
    };
    enum ProgramKind { kToon, kToonPlain, kOutline, kFigureToon, kFigureToonPlain, kFigureOutline, kSprite, kParticle, kProgramKinds };
    // The program, linked on first use.
    GLuint P(ProgramKind kind);
    void CreateFrame();
    void DestroyFrame();
    GpuMesh& MeshFor(const std::shared_ptr<Mesh>& mesh);
    GLuint TextureFor(TextureId id);
    GpuTexture* RenderTargetFor(const std::shared_ptr<RenderTexture>& rt);
    void BindInstanceAttributes(GLuint vao, size_t byteOffset);
    void DrawPass(const CameraPass& pass, RenderStats& stats);
    void DrawGroups(const CameraPass& pass, bool transparent, RenderStats& stats);
    void DrawFigures(const CameraPass& pass, RenderStats& stats);
    // The material's state and uniforms for a toon program in use.
    void UseMaterial(GLuint program, const Material& material);
    void DrawHull(const GpuMesh& gm, const Mesh& mesh, int instances, RenderStats& stats);
    void DrawParticles(const CameraPass& pass, RenderStats& stats);
    void Draw2D(Renderer2D& pass, int width, int height, RenderStats& stats);
    void CollectGarbage();
    std::vector<uint8_t> ReadFbo(GLuint fbo, int width, int height);

    int _width, _height;
    FrameTarget _target;
    GLuint _frameFbo = 0, _frameColor = 0, _frameDepth = 0;  // 0: the default frame buffer
    bool _black = true;
    GLuint _programs[kProgramKinds] = {};
    GLuint _poseTex = 0;
    int _poseRows = 0;
    GLuint _instanceVbo = 0;
    GLuint _vao2D = 0, _vbo2D = 0, _ebo2D = 0;
    size_t _ebo2DQuads = 0;
    GLuint _vaoParticle = 0, _vboCorners = 0, _vboParticles = 0;
    GLuint _white = 0, _dot = 0;
    std::map<Mesh*, GpuMesh> _meshes;
    std::map<TextureId, GpuTexture> _textures;
    int _frames = 0;
};

} // namespace Orvane
