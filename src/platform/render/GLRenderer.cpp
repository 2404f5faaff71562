/*
 * Turns a frame plan into GL calls: each camera pass draws its instanced groups, posed figures and
 * particles into the frame or a render texture, and the 2D interface goes on top once. Draw drives
 * this, and the drawing methods set the GL state they need, since they share one context.
 * Programs, mesh buffers and textures are made on first use and reused until their source changes;
 * CollectGarbage frees those whose owners are gone. The GL context must be current throughout,
 * from constructor to destructor.
 */
#include "platform/render/GLRenderer.h"

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace Orvane {

namespace {

// Where a vertex's model matrix, tint and outline slot come from: the instance's attributes, or for a
// figure the pose texture at the instance's part (1024 texels a row). A hidden part is dropped, and so is a
// part without an outline in the outline pass.
const char* kInstanceModel = R"(#version 330 core
layout(location = 5) in mat4 iModel;
layout(location = 9) in vec4 iTint;
layout(location = 10) in float iSlot;
mat4 Model() { return iModel; }
vec4 Tint() { return iTint; }
float Slot() { return iSlot; }
bool Shown(bool outline) { return true; }
)";

// Five texels a part: three rows of the model matrix, the tint, then the shown flag and outline
// slot. With uParts 12, uFirst 2, instance 1 and part 4, Base() is ((2 + 1) * 12 + 4) * 5 = 200.
// Texel 1500 lies at column 1500 & 1023 = 476 of row 1. mat4 takes columns, hence the transpose.
// uFirst is needed because gl_InstanceID starts from 0 in every draw.
const char* kFigureModel = R"(#version 330 core
layout(location = 11) in float aPart;
uniform sampler2D uPose;
uniform int uParts;
uniform int uFirst;
int Base() { return ((uFirst + gl_InstanceID) * uParts + int(aPart + 0.5)) * 5; }
vec4 Texel(int i) { return texelFetch(uPose, ivec2(i & 1023, i >> 10), 0); }
mat4 Model() {
    int b = Base();
    return transpose(mat4(Texel(b), Texel(b + 1), Texel(b + 2), vec4(0.0, 0.0, 0.0, 1.0)));
}
vec4 Tint() { return Texel(Base() + 3); }
float Slot() { return Texel(Base() + 4).y; }
bool Shown(bool outline) {
    vec4 f = Texel(Base() + 4);
    return f.x > 0.5 && (!outline || f.y >= 0.0);
}
)";

// Has no version line: it follows kInstanceModel or kFigureModel, which supply Model(), Tint() and
// Shown(). A hidden part's vertices all land on one point beyond the clip volume, so its triangles
// cover no pixels.
const char* kToonVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vNormal = vec3(0.0);
    vUV = aUV;
    vColor = vec4(0.0);
    if (!Shown(false)) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);  // outside the view: the triangle is clipped away
        return;
    }
    mat4 model = Model();
    gl_Position = uViewProj * (model * vec4(aPos, 1.0));
    vNormal = mat3(model) * aNormal;
    vColor = aColor * Tint();
}
)";

// Untextured materials (all the scenery and figures) leave out the texture read: it multiplied by
// white, and a software rasterizer pays for it on every pixel.
const char* kTexturedFs = "#version 330 core\n#define TEXTURED\n";
const char* kPlainFs = "#version 330 core\n";

// With 3 bands, ndl 0.5 gives floor(1.5) / 2 = 0.5, and uShade 0.4 turns that into a light of 0.8.
// The min() keeps ndl 1 in the top band. uAmbient is a floor under the light, not added to it. One
// band means full light, and testing for it avoids a division by zero.
const char* kToonFs = R"(
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform float uBands;
uniform float uShade;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    base *= texture(uTex, vUV);
#endif
    if (uUnlit == 0) {
        float ndl = max(dot(normalize(vNormal), uToLight), 0.0);
        // A few hard bands instead of a smooth ramp: the toon look.
        float band = uBands > 1.0 ? min(floor(ndl * uBands), uBands - 1.0) / (uBands - 1.0) : 1.0;
        float light = max(mix(1.0 - uShade, 1.0, band), uAmbient);
        base.rgb *= light * uLightColor;
    }
    fragColor = base;
}
)";

// A pixel is 2 / uViewport in normalized device units, and multiplying by clip.w cancels the later
// perspective divide: 3 pixels on a view 600 wide become 3 * 2 / 600 = 0.01. A normal pointing
// straight along the view has no screen direction, so its vertex stays where it is.
const char* kOutlineVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec3 aSmooth;
uniform mat4 uViewProj;
uniform vec2 uViewport;
uniform float uWidth;
flat out int vSlot;
void main() {
    vSlot = 0;
    if (!Shown(true)) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    mat4 model = Model();
    vec4 clip = uViewProj * (model * vec4(aPos, 1.0));
    vec3 n = normalize(mat3(model) * aSmooth);
    vec2 dir = (uViewProj * vec4(n, 0.0)).xy;
    float len = length(dir);
    // Extruded in screen space so the outline keeps its width at any distance.
    if (len > 1e-6) clip.xy += dir / len * uWidth * 2.0 / uViewport * clip.w;
    gl_Position = clip;
    vSlot = int(Slot() + 0.5);
}
)";

// The slot is flat because an index must not be interpolated, and clamped so that one out of range
// still reads inside uColors.
const char* kOutlineFs = R"(#version 330 core
flat in int vSlot;
uniform vec4 uColors[3];
out vec4 fragColor;
void main() { fragColor = uColors[clamp(vSlot, 0, 2)]; }
)";

// Positions are in pixels from the bottom left: with uSize.x 800, x 0 maps to -1, 400 to 0 and 800
// to 1.
const char* kSpriteVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uSize * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

const char* kSpriteFs = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUV) * vColor; }
)";

// The corner is stretched by iShape.y in x, turned by iShape.x radians, then laid along the
// camera's right and up so the quad faces the viewer. Texture coordinates come from the untouched
// corner, so the picture turns and stretches with the quad; iUV is a rectangle given as origin and
// size.
const char* kParticleVs = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 iCenter;
layout(location = 2) in float iSize;
layout(location = 3) in vec4 iColor;
layout(location = 4) in vec2 iShape;
layout(location = 5) in vec4 iUV;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec2 c = vec2(aCorner.x * iShape.y, aCorner.y);
    float s = sin(iShape.x), k = cos(iShape.x);
    c = vec2(k * c.x - s * c.y, s * c.x + k * c.y);
    vec3 p = iCenter + (uRight * c.x + uUp * c.y) * iSize;
    gl_Position = uViewProj * vec4(p, 1.0);
    vUV = iUV.xy + (aCorner + 0.5) * iUV.zw;
    vColor = iColor;
}
)";

const char* kParticleFs = R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    if (c.a <= 0.003) discard;
    fragColor = c;
}
)";

// The shaders are written once for desktop GL 3.3; WebGL2 takes them as GLSL ES 3.00 with precisions.
std::string ForThisGL(const char* src) {
#ifdef __EMSCRIPTEN__
    std::string s = src;
    const std::string desktop = "#version 330 core\n";
    // A prefix test. Just the first line is swapped, so a #define after it stays below the version
    // line, where GLSL wants it.
    if (s.rfind(desktop, 0) == 0)
        s.replace(0, desktop.size(), "#version 300 es\nprecision highp float;\nprecision highp int;\n");
    return s;
#else
    return src;
#endif
}

// `head` (with the version line) and `body` are compiled as one text.
GLuint Compile(GLenum kind, const char* head, const char* body, const char* what) {
    GLuint s = glCreateShader(kind);
    std::string first = ForThisGL(head);
    // `first` has to live until glShaderSource has copied it. A null `body` leaves the head as the
    // whole shader.
    const char* parts[2] = {first.c_str(), body};
    glShaderSource(s, body ? 2 : 1, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw RenderError(std::string("Shader compile failed (") + what + "): " + log);
    }
    return s;
}

GLuint Program(const char* vsHead, const char* vs, const char* fsHead, const char* fs, const char* what) {
    GLuint v = Compile(GL_VERTEX_SHADER, vsHead, vs, what);
    GLuint f = Compile(GL_FRAGMENT_SHADER, fsHead, fs, what);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Deleting an attached shader merely flags it: GL keeps it until the program goes, so the two
    // handles need no tracking.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw RenderError(std::string("Shader link failed (") + what + "): " + log);
    }
    return p;
}

// Gives -1 for a uniform the linked program does not use, and glUniform ignores that location. So
// DrawPass can set uTex on the untextured programs too.
GLint U(GLuint prog, const char* name) { return glGetUniformLocation(prog, name); }

// The interleaved layout MeshFor uploads: eleven floats, four colour bytes and the part number, 52
// bytes in all. The attribute pointers there follow these offsets.
struct MeshVertex {
    float pos[3], normal[3], uv[2], smooth[3];
    uint8_t color[4];
    float part;
};

// Null pixels allocate storage with undefined content, for rendering into. The filters must not be
// mipmap ones, as just level 0 exists. The texture stays bound to the active unit.
GLuint MakeTexture(int w, int h, const uint8_t* rgbaBottomUp, bool nearest) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaBottomUp);
    GLint f = nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// Rows of a top-first region, bottom-first for GL.
std::vector<uint8_t> FlipRows(const uint8_t* src, int w, int h, int srcStride) {
    // The result is tightly packed, while srcStride is the byte width of a source row, so a region
    // can be cut from a wider image. The same swap also turns GL's bottom-first rows back, as
    // ReadFbo needs.
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        std::memcpy(&out[static_cast<size_t>(h - 1 - y) * w * 4], src + static_cast<size_t>(y) * srcStride, static_cast<size_t>(w) * 4);
    return out;
}

} // namespace

std::string GLRenderer::VersionString() {
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return v ? v : "";
}

// Raises both sizes to at least 1, so the frame's storage is never empty. Checks the version
// before making any GL object; shader programs are left to P, which links them on demand.
GLRenderer::GLRenderer(int width, int height, FrameTarget target)
    : _width(std::max(1, width)), _height(std::max(1, height)), _target(target) {
#ifndef __EMSCRIPTEN__
    int version = epoxy_gl_version();
    if (version < 33 || epoxy_is_desktop_gl() == 0)
        throw RenderError("OpenGL 3.3 core profile is required; this context offers " + VersionString());
#endif
    glGenTextures(1, &_poseTex);
    glBindTexture(GL_TEXTURE_2D, _poseTex);
    // The default minifying filter expects mipmaps and would make this texture incomplete. Its
    // storage comes later, in DrawFigures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &_instanceVbo);

    glGenVertexArrays(1, &_vao2D);
    glGenBuffers(1, &_vbo2D);
    glGenBuffers(1, &_ebo2D);
    glBindVertexArray(_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo2D);
    // The bound vertex array stores this binding, so Draw2D gets the indices back with _vao2D.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo2D);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex2D), reinterpret_cast<void*>(offsetof(Vertex2D, color)));

    glGenVertexArrays(1, &_vaoParticle);
    glGenBuffers(1, &_vboCorners);
    glGenBuffers(1, &_vboParticles);
    glBindVertexArray(_vaoParticle);
    const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glBindBuffer(GL_ARRAY_BUFFER, _vboCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _vboParticles);
    // glVertexAttribPointer captures the buffer bound at that moment, so _vboParticles has to be
    // bound before these calls. Divisor 1 advances once a particle instead of once a corner.
    auto perParticle = [](GLuint index, GLint floats, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, floats, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), reinterpret_cast<void*>(offset));
        glVertexAttribDivisor(index, 1);
    };
    perParticle(1, 3, offsetof(ParticleInstance, center));
    perParticle(2, 1, offsetof(ParticleInstance, size));
    perParticle(3, 4, offsetof(ParticleInstance, color));
    perParticle(4, 2, offsetof(ParticleInstance, shape));
    perParticle(5, 4, offsetof(ParticleInstance, uv));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    // Multiplying by white changes nothing, so this serves wherever a texture is absent or has no
    // storage yet.
    _white = MakeTexture(1, 1, white, true);
    // A soft round dot for untextured particles.
    const int n = 32;
    std::vector<uint8_t> dot(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float a = Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
            uint8_t* p = &dot[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // Solid out to half the radius, then fading to the rim: at distance 0.75, a is 0.25
            // and alpha is 0.5 * 255, cut to 127.
            p[3] = static_cast<uint8_t>(std::min(1.0f, a * 2.0f) * 255);
        }
    _dot = MakeTexture(n, n, dot.data(), false);
    CreateFrame();
}

GLRenderer::~GLRenderer() {
    for (auto& [k, m] : _meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ebo);
    }
    for (auto& [k, t] : _textures) {
        glDeleteTextures(1, &t.tex);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }
    DestroyFrame();
    glDeleteTextures(1, &_white);
    glDeleteTextures(1, &_dot);
    glDeleteTextures(1, &_poseTex);
    GLuint bufs[] = {_instanceVbo, _vbo2D, _ebo2D, _vboCorners, _vboParticles};
    glDeleteBuffers(5, bufs);
    GLuint vaos[] = {_vao2D, _vaoParticle};
    glDeleteVertexArrays(2, vaos);
    for (GLuint p : _programs)
        if (p) glDeleteProgram(p);
}

// Links a program the first time it is asked for; 0 in the slot means not linked yet. If linking
// throws, the slot stays 0 and the next call tries again.
GLuint GLRenderer::P(ProgramKind kind) {
    // Indexed by ProgramKind, so the rows must keep the enum's order. A null `vs` or `fs` means
    // the head is the complete shader.
    static const struct {
        const char *vsHead, *vs, *fsHead, *fs, *what;
    } kTexts[kProgramKinds] = {
        {kInstanceModel, kToonVs, kTexturedFs, kToonFs, "toon"},
        {kInstanceModel, kToonVs, kPlainFs, kToonFs, "toon, untextured"},
        {kInstanceModel, kOutlineVs, kOutlineFs, nullptr, "outline"},
        {kFigureModel, kToonVs, kTexturedFs, kToonFs, "figure"},
        {kFigureModel, kToonVs, kPlainFs, kToonFs, "figure, untextured"},
        {kFigureModel, kOutlineVs, kOutlineFs, nullptr, "figure outline"},
        {kSpriteVs, nullptr, kSpriteFs, nullptr, "sprite"},
        {kParticleVs, nullptr, kParticleFs, nullptr, "particle"},
    };
    GLuint& p = _programs[kind];
    if (!p) p = Program(kTexts[kind].vsHead, kTexts[kind].vs, kTexts[kind].fsHead, kTexts[kind].fs, kTexts[kind].what);
    return p;
}

// GLDevice calls this after the first present, so that frame waits just for the programs it uses
// and later ones do not stall on linking.
void GLRenderer::LinkPending() {
    for (int k = 0; k < kProgramKinds; ++k) P(static_cast<ProgramKind>(k));
}

// Leaves a cleared frame bound. FrameTarget::Default draws into the context's own frame buffer 0
// and allocates nothing; otherwise colour and depth-stencil storage of the current size is made.
void GLRenderer::CreateFrame() {
    if (_target == FrameTarget::Default) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glGenFramebuffers(1, &_frameFbo);
    glGenRenderbuffers(1, &_frameColor);
    glGenRenderbuffers(1, &_frameDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _frameColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    glBindRenderbuffer(GL_RENDERBUFFER, _frameDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, _width, _height);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _frameColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _frameDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw RenderError("The frame buffer is incomplete");
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Marks the frame as known to be plain black; Draw updates this.
    _black = true;
}

void GLRenderer::DestroyFrame() {
    if (_frameFbo) glDeleteFramebuffers(1, &_frameFbo);
    if (_frameColor) glDeleteRenderbuffers(1, &_frameColor);
    if (_frameDepth) glDeleteRenderbuffers(1, &_frameDepth);
    // Zeroed so that a repeated call does not delete stale names.
    _frameFbo = _frameColor = _frameDepth = 0;
}

void GLRenderer::Resize(int width, int height) {
    width = std::max(1, width), height = std::max(1, height);
    // An unchanged size keeps the picture; any other loses it.
    if (width == _width && height == _height) return;
    _width = width, _height = height;
    DestroyFrame();
    CreateFrame();
}

// Returns the mesh's GPU copy, uploading it when it is new or its version has changed. The key is
// a raw address, which a later mesh can reuse, so the weak `owner` decides whether the entry
// belongs to this mesh, without keeping the mesh alive.
GLRenderer::GpuMesh& GLRenderer::MeshFor(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& g = _meshes[mesh.get()];
    if (g.owner.lock() != mesh) {
        // A new mesh, or a new one at the address of a freed one.
        g.owner = mesh;
        // Reset, so the version remembered for the previous owner does not count for this mesh.
        // The GL buffers are kept and refilled.
        g.version = 0;
    }
    if (g.version == mesh->Version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ebo);
    }
    // Must hold one entry per position, as the loop reads it unchecked; normals, uvs, colours and
    // parts may be shorter and fall back to defaults.
    const auto& smooth = mesh->SmoothNormals();
    std::vector<MeshVertex> verts(mesh->positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        MeshVertex& v = verts[i];
        Vector3 p = mesh->positions[i];
        Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : Vector3::Up();
        Vector2 uv = i < mesh->uvs.size() ? mesh->uvs[i] : Vector2{};
        Vector3 s = smooth[i];
        Color32 c = i < mesh->colors.size() ? mesh->colors[i] : Color32{};
        float part = i < mesh->parts.size() ? mesh->parts[i] : 0;
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {s.x, s.y, s.z}, {c.r, c.g, c.b, c.a}, part};
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(MeshVertex)), verts.data(), GL_STATIC_DRAW);
    // Bound while g.vao is, so the vertex array remembers it for the draw calls.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * 4), mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei st = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(MeshVertex, pos)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(MeshVertex, smooth)));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, st, reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Locations 5 to 10 are taken by the per-instance attributes that BindInstanceAttributes sets
    // on this same vertex array.
    glEnableVertexAttribArray(11);
    glVertexAttribPointer(11, 1, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(offsetof(MeshVertex, part)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    g.version = mesh->Version();
    return g;
}

// Uploads when the version differs. An id of 0, or of a texture no longer found, gives white, so
// callers can bind the result unchecked. They must bind it after this call, since an upload
// changes the active unit's binding.
GLuint GLRenderer::TextureFor(TextureId id) {
    if (id == 0) return _white;
    Texture* t = Texture::Find(id);
    if (!t) return _white;
    GpuTexture& g = _textures[id];
    // Render textures get their storage when a camera first renders into them.
    if (t->IsRenderTexture()) return g.tex ? g.tex : _white;
    if (g.tex && g.version == t->Version()) return g.tex;
    int x, y, w, h;
    // Same size and a known dirty region: patch that part alone. Otherwise the whole texture is
    // replaced, which also covers a first upload.
    if (g.tex && g.w == t->Width() && g.h == t->Height() && t->HasDirtyRegion(x, y, w, h)) {
        auto rows = FlipRows(&t->Pixels()[(static_cast<size_t>(y) * t->Width() + x) * 4], w, h, t->Width() * 4);
        glBindTexture(GL_TEXTURE_2D, g.tex);
        // Texture rows count from the top, GL's from the bottom. In a texture 64 high, a region at
        // y 10 with h 4 starts at GL row 64 - 10 - 4 = 50.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, t->Height() - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    } else {
        if (g.tex) glDeleteTextures(1, &g.tex);
        auto rows = FlipRows(t->Pixels().data(), t->Width(), t->Height(), t->Width() * 4);
        g.tex = MakeTexture(t->Width(), t->Height(), rows.data(), t->Filter() == TextureFilter::Nearest);
        g.w = t->Width(), g.h = t->Height();
    }
    t->MarkUploaded();
    g.version = t->Version();
    return g.tex;
}

// Builds the frame buffer on first use and again when the size changes. The entry is shared with
// TextureFor, which is how a later draw can sample the picture. Building leaves this frame buffer
// bound, so Draw binds its target after the call.
GLRenderer::GpuTexture* GLRenderer::RenderTargetFor(const std::shared_ptr<RenderTexture>& rt) {
    if (!rt) return nullptr;
    GpuTexture& g = _textures[rt->Id()];
    if (g.fbo && g.w == rt->Width() && g.h == rt->Height()) return &g;
    if (g.tex) glDeleteTextures(1, &g.tex);
    if (g.fbo) glDeleteFramebuffers(1, &g.fbo);
    if (g.depth) glDeleteRenderbuffers(1, &g.depth);
    g.w = rt->Width(), g.h = rt->Height();
    g.tex = MakeTexture(g.w, g.h, nullptr, false);
    glGenRenderbuffers(1, &g.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, g.w, g.h);
    glGenFramebuffers(1, &g.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.tex, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Warning("Render texture frame buffer incomplete");
    g.version = rt->Version();
    return &g;
}

// Points a mesh's per-instance attributes at _instanceVbo, starting `off` bytes in. GL 3.3 draws
// have no base instance, so the offset is how DrawGroups begins at a later one. Leaves `vao` bound
// for the draw.
void GLRenderer::BindInstanceAttributes(GLuint vao, size_t off) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const GLsizei st = sizeof(InstanceData);
    // A mat4 attribute takes four consecutive locations, here 5 to 8, with one 16-byte column
    // each.
    for (int i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(5 + i);
        glVertexAttribPointer(5 + i, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(off + offsetof(InstanceData, model) + i * 16));
        glVertexAttribDivisor(5 + i, 1);
    }
    glEnableVertexAttribArray(9);
    glVertexAttribPointer(9, 4, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(off + offsetof(InstanceData, tint)));
    glVertexAttribDivisor(9, 1);
    glEnableVertexAttribArray(10);
    glVertexAttribPointer(10, 1, GL_FLOAT, GL_FALSE, st, reinterpret_cast<void*>(off + offsetof(InstanceData, outlineSlot)));
    glVertexAttribDivisor(10, 1);
}

// Draws into the frame buffer and viewport that Draw has set: opaque groups, figures, then
// transparent groups. Blended surfaces need what lies behind them to be there already.
void GLRenderer::DrawPass(const CameraPass& pass, RenderStats& stats) {
    const RenderSettings& rs = RenderSettings::Current();
    Matrix4x4 vp = pass.projection * pass.view;
    // The setting is the way the light travels; the shader's dot product wants the way back to it.
    Vector3 toLight = (-rs.lightDirection).Normalized();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    // Nothing to draw: no program needed (the first frames link only the interface's).
    if (pass.groups.empty() && pass.figures.empty()) {
        glDisable(GL_CULL_FACE);
        return;
    }

    // Uniforms belong to the program object and outlast glUseProgram, so the values common to the
    // pass are set once here; UseMaterial and the draw methods add the rest.
    for (GLuint prog : {P(kFigureToon), P(kFigureToonPlain), P(kToon), P(kToonPlain)}) {
        glUseProgram(prog);
        glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, vp.m);
        glUniform3f(U(prog, "uToLight"), toLight.x, toLight.y, toLight.z);
        glUniform3f(U(prog, "uLightColor"), rs.lightColor.r, rs.lightColor.g, rs.lightColor.b);
        glUniform1f(U(prog, "uAmbient"), rs.ambient.r);
        glUniform1i(U(prog, "uTex"), 0);
    }
    for (GLuint prog : {P(kFigureOutline), P(kOutline)}) {
        glUseProgram(prog);
        glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, vp.m);
        glUniform2f(U(prog, "uViewport"), pass.viewport.width, pass.viewport.height);
        glUniform1f(U(prog, "uWidth"), rs.outlineWidthPixels);
        float cols[12];
        for (int i = 0; i < 3; ++i) {
            cols[i * 4] = rs.outlineColors[i].r, cols[i * 4 + 1] = rs.outlineColors[i].g;
            cols[i * 4 + 2] = rs.outlineColors[i].b, cols[i * 4 + 3] = rs.outlineColors[i].a;
        }
        glUniform4fv(U(prog, "uColors"), 3, cols);
    }
    glActiveTexture(GL_TEXTURE0);
    DrawGroups(pass, false, stats);
    // After the scenery, so that a figure's translucent parts (its ground shadow) blend over the ground.
    DrawFigures(pass, stats);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of ONE so that it is not multiplied by itself: half-opaque over
    // empty stores 0.5, not 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still tested against depth but do not write it, so they cannot hide
    // each other whatever their order.
    glDepthMask(GL_FALSE);
    DrawGroups(pass, true, stats);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

// Draws either the opaque or the transparent groups, one instanced call a group plus one for
// outlines. The caller sets blending and the depth mask to match `transparent`.
void GLRenderer::DrawGroups(const CameraPass& pass, bool transparent, RenderStats& stats) {
    for (const DrawGroup& g : pass.groups) {
        if (g.instances.empty() || g.mesh->indices.empty() || g.material->transparent != transparent) continue;
        const Material& m = *g.material;
        GpuMesh& gm = MeshFor(g.mesh);
        glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
        // Orphan, then fill: the driver need not wait for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instances.size() * sizeof(InstanceData)), nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(g.instances.size() * sizeof(InstanceData)), g.instances.data());
        BindInstanceAttributes(gm.vao, 0);
        GLuint toon = P(m.texture ? kToon : kToonPlain);
        glUseProgram(toon);
        UseMaterial(toon, m);
        glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(g.instances.size()));
        ++stats.drawCalls3D;
        stats.instances += static_cast<int>(g.instances.size());
        stats.triangles += g.mesh->TriangleCount() * static_cast<int>(g.instances.size());

        if (g.outlined > 0) {
            glUseProgram(P(kOutline));
            // Outlined instances sit at the end of the array: with 10 instances and 3 outlined,
            // drawing starts at instance 7. Moving the attribute offset avoids a second upload.
            size_t first = g.instances.size() - static_cast<size_t>(g.outlined);
            BindInstanceAttributes(gm.vao, first * sizeof(InstanceData));
            DrawHull(gm, *g.mesh, g.outlined, stats);
        }
    }
}

// Inverted hull: the back faces of the mesh pushed out along smoothed normals (the bound outline program).
void GLRenderer::DrawHull(const GpuMesh& gm, const Mesh& mesh, int instances, RenderStats& stats) {
    // A double-sided material may have switched culling off, and then the hull's front would cover
    // the mesh. With front faces culled, the hull shows where it sticks out past the silhouette.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, instances);
    glCullFace(GL_BACK);
    ++stats.drawCalls3D;
    stats.triangles += mesh.TriangleCount() * instances;
}

// `prog` must be the program in use, since glUniform writes to that one, and texture unit 0 must
// be active for the bind at the end.
void GLRenderer::UseMaterial(GLuint prog, const Material& m) {
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
    }
    glUniform4f(U(prog, "uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform1f(U(prog, "uBands"), static_cast<float>(std::max(1, m.bands)));
    glUniform1f(U(prog, "uShade"), m.shadeStrength);
    glUniform1i(U(prog, "uUnlit"), m.unlit ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, m.texture ? TextureFor(m.texture->Id()) : _white);
}

// Draws each group with one instanced call, its vertices looking up their part in the pose
// texture. Groups overwrite that texture from the first row; GL runs uploads and draws in order,
// so a draw still sees its own poses.
void GLRenderer::DrawFigures(const CameraPass& pass, RenderStats& stats) {
    constexpr int kRow = 1024;  // texels a row of the pose texture, as the figure shaders read it
    for (const FigureGroup& g : pass.figures) {
        if (g.count == 0 || g.mesh->indices.empty()) continue;
        GpuMesh& gm = MeshFor(g.mesh);
        // The group's poses into the pose texture (unit 1): whole rows, then what is left.
        const int texels = static_cast<int>(g.pose.size() / 4);
        // Rounded up: 1500 texels need (1500 + 1023) / 1024 = 2 rows, uploaded as one full row and
        // then 476 texels.
        const int rows = (texels + kRow - 1) / kRow;
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, _poseTex);
        if (rows > _poseRows) {
            // Doubling keeps reallocations rare as groups grow. The new storage is empty, but this
            // group's poses are uploaded right after.
            _poseRows = std::max(rows, _poseRows * 2);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kRow, _poseRows, 0, GL_RGBA, GL_FLOAT, nullptr);
        }
        if (texels / kRow > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kRow, texels / kRow, GL_RGBA, GL_FLOAT, g.pose.data());
        if (texels % kRow > 0)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texels / kRow, texels % kRow, 1, GL_RGBA, GL_FLOAT,
                            g.pose.data() + static_cast<size_t>(texels / kRow) * kRow * 4);
        // UseMaterial binds to the active unit; on unit 1 it would replace the pose texture.
        glActiveTexture(GL_TEXTURE0);
        glBindVertexArray(gm.vao);
        GLuint toon = P(g.material->texture ? kFigureToon : kFigureToonPlain);
        glUseProgram(toon);
        glUniform1i(U(toon, "uPose"), 1);
        glUniform1i(U(toon, "uParts"), g.parts);
        glUniform1i(U(toon, "uFirst"), 0);
        UseMaterial(toon, *g.material);
        // Unlike transparent groups, figures blend while still writing depth, so their parts can
        // hide one another. Parts with alpha 1 come out unchanged by the blend.
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr, g.count);
        glDisable(GL_BLEND);
        ++stats.drawCalls3D;
        stats.instances += g.count;
        stats.triangles += g.mesh->TriangleCount() * g.count;
        if (g.outlined > 0) {
            GLuint outline = P(kFigureOutline);
            glUseProgram(outline);
            glUniform1i(U(outline, "uPose"), 1);
            glUniform1i(U(outline, "uParts"), g.parts);
            // Outlined figures come last too, but here uFirst moves the start: 8 figures with 2
            // outlined begin at 6.
            glUniform1i(U(outline, "uFirst"), g.count - g.outlined);
            DrawHull(gm, *g.mesh, g.outlined, stats);
        }
    }
}

// Particles are tested against the depth DrawPass left but do not write it, so they do not cut
// holes in each other. Batches are drawn in the order given; nothing here sorts them.
void GLRenderer::DrawParticles(const CameraPass& pass, RenderStats& stats) {
    if (pass.particles.empty()) return;
    Matrix4x4 vp = pass.projection * pass.view;
    GLuint prog = P(kParticle);
    glUseProgram(prog);
    glUniformMatrix4fv(U(prog, "uViewProj"), 1, GL_FALSE, vp.m);
    glUniform3f(U(prog, "uRight"), pass.cameraRight.x, pass.cameraRight.y, pass.cameraRight.z);
    glUniform3f(U(prog, "uUp"), pass.cameraUp.x, pass.cameraUp.y, pass.cameraUp.z);
    glUniform1i(U(prog, "uTex"), 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBindVertexArray(_vaoParticle);
    for (const ParticleBatch& b : pass.particles) {
        if (b.particles.empty()) continue;
        // Additive batches brighten what is behind without dimming it first.
        if (b.additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture ? TextureFor(b.texture->Id()) : _dot);
        glBindBuffer(GL_ARRAY_BUFFER, _vboParticles);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.particles.size() * sizeof(ParticleInstance)), b.particles.data(), GL_STREAM_DRAW);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(b.particles.size()));
        ++stats.drawCalls3D;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the batches in order over the bound frame buffer, without depth. `width` and `height` are
// the pixel size the quads' coordinates refer to. With no batches it returns before linking the
// sprite program.
void GLRenderer::Draw2D(Renderer2D& pass, int width, int height, RenderStats& stats) {
    const auto& quads = pass.Quads();
    const auto& batches = pass.Batches();
    if (batches.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    GLuint sprite = P(kSprite);
    glUseProgram(sprite);
    glUniform2f(U(sprite, "uSize"), static_cast<float>(width), static_cast<float>(height));
    glUniform1i(U(sprite, "uTex"), 0);
    glBindVertexArray(_vao2D);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo2D);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(Quad2D)), quads.data(), GL_STREAM_DRAW);
    // The index pattern does not depend on the quads' content, so it is refilled just when there
    // are more quads than it covers.
    if (_ebo2DQuads < quads.size()) {
        _ebo2DQuads = std::max<size_t>(quads.size(), _ebo2DQuads * 2);
        std::vector<uint32_t> idx(_ebo2DQuads * 6);
        for (uint32_t q = 0; q < _ebo2DQuads; ++q) {
            // Quad 2 uses vertices 8 to 11 and gets the triangles 8, 11, 10 and 8, 10, 9.
            uint32_t b = q * 4;
            uint32_t* p = &idx[q * 6];
            p[0] = b, p[1] = b + 3, p[2] = b + 2, p[3] = b, p[4] = b + 2, p[5] = b + 1;
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ebo2D);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 4), idx.data(), GL_STATIC_DRAW);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const Batch2D& b : batches) {
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards to keep partly covered pixels: a clip from 10.4 to 20.2 gives x 10
            // and w 21 - 10 = 11.
            int x = static_cast<int>(std::floor(b.clip.x)), y = static_cast<int>(std::floor(b.clip.y));
            int w = static_cast<int>(std::ceil(b.clip.XMax())) - x, h = static_cast<int>(std::ceil(b.clip.YMax())) - y;
            // An empty clip could give a negative size, which glScissor rejects.
            glScissor(x, y, std::max(0, w), std::max(0, h));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureFor(b.texture));
        // The last argument is a byte offset: six indices of 4 bytes a quad, so quad 3 starts at
        // byte 72.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(b.firstQuad) * 6 * 4));
        ++stats.drawCalls2D;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Renders the camera passes in plan order, then the interface if no pass took it, and leaves the
// frame's own buffer bound whatever render texture came last.
void GLRenderer::Draw(FramePlan& plan, RenderStats& stats) {
    bool interfaceDrawn = false;
    for (const CameraPass& pass : plan.passes) {
        GLuint fbo = _frameFbo;
        if (pass.target) {
            if (GpuTexture* g = RenderTargetFor(pass.target)) fbo = g->fbo;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(static_cast<GLint>(pass.viewport.x), static_cast<GLint>(pass.viewport.y),
                   static_cast<GLsizei>(pass.viewport.width), static_cast<GLsizei>(pass.viewport.height));
        // glClear ignores the viewport, so the scissor keeps it inside this camera's rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(pass.viewport.x), static_cast<GLint>(pass.viewport.y),
                  static_cast<GLsizei>(pass.viewport.width), static_cast<GLsizei>(pass.viewport.height));
        GLbitfield mask = 0;
        if (pass.clearColor) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) {
            // glClear obeys the depth mask; with it off, the depth would stay as it was.
            glDepthMask(GL_TRUE);
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if (mask) glClear(mask);
        glDisable(GL_SCISSOR_TEST);
        DrawPass(pass, stats);
        DrawParticles(pass, stats);
        // The interface goes over the first pass that asks for it, across the pass's full size,
        // not its viewport. The flag stops a second camera from drawing it again.
        if (pass.drawInterface && plan.pass2D && !interfaceDrawn) {
            glViewport(0, 0, pass.width, pass.height);
            Draw2D(*plan.pass2D, pass.width, pass.height, stats);
            interfaceDrawn = true;
        }
        ++stats.camerasRendered;
    }
    // A camera pass counts as not black, whatever it drew. With neither passes nor an interface
    // the frame is untouched, so the flag keeps its value.
    if (!plan.passes.empty() || (plan.pass2D && !plan.pass2D->Batches().empty())) _black = false;
    else if (plan.pass2D) _black = true;  // cleared below and nothing drawn on it
    if (!interfaceDrawn && plan.pass2D) {
        glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
        // No camera has cleared the frame, so the previous picture would still be there.
        if (plan.passes.empty()) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        glViewport(0, 0, _width, _height);
        Draw2D(*plan.pass2D, _width, _height, stats);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _frameFbo);
    // Sweeping every 300th frame spares a walk through both tables each time.
    if (++_frames % 300 == 0) CollectGarbage();
}

// Meshes are judged by their weak owner, textures by looking up the id. erase returns the next
// iterator, so the loops advance by hand just when nothing was removed.
void GLRenderer::CollectGarbage() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (!Texture::Find(it->first)) {
            glDeleteTextures(1, &it->second.tex);
            if (it->second.fbo) glDeleteFramebuffers(1, &it->second.fbo);
            if (it->second.depth) glDeleteRenderbuffers(1, &it->second.depth);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Waits for the GPU to finish drawing, so it is slow. Resets the read binding to 0 but leaves the
// draw binding alone.
std::vector<uint8_t> GLRenderer::ReadFbo(GLuint fbo, int width, int height) {
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads bottom-up; images are stored top row first.
    return FlipRows(raw.data(), width, height, width * 4);
}

std::vector<uint8_t> GLRenderer::ReadPixels(int& width, int& height) {
    width = _width, height = _height;
    return ReadFbo(_frameFbo, _width, _height);
}

std::vector<uint8_t> GLRenderer::ReadPixels(const RenderTexture& rt, int& width, int& height) {
    auto it = _textures.find(rt.Id());
    // Without a frame buffer no camera has rendered into it yet; the caller gets size 0 x 0 and no
    // pixels.
    if (it == _textures.end() || !it->second.fbo) {
        width = height = 0;
        return {};
    }
    width = it->second.w, height = it->second.h;
    return ReadFbo(it->second.fbo, width, height);
}

} // namespace Orvane
