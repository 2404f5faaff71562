#pragma once
// Textures, render textures, sprites and sprite atlases.
//
// A texture keeps its pixels on the CPU (RGBA8) and is uploaded by whichever backend draws it, so
// textures can be made before a GL context exists and the null backend needs no GPU at all.
// Texture coordinates have their origin at the bottom-left of the image (v grows upwards), the same
// as screen space in the interface pass; Pixels() are stored top row first, as PNG files are.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace Orvane {

// Renderer texture id; 0 is the renderer's plain white texture (untextured quads).
using TextureId = uint32_t;

enum class TextureFilter { Linear, Nearest };

class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A new texture of w x h RGBA8 pixels (top row first); blank (transparent) when `rgba` is empty.
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<uint8_t> rgba = {});
    // Loads resources/<path>.png (path without extension, e.g. "Atlas/Foo"); a missing or broken file
    // logs its path and answers a magenta/black checker placeholder. Loads are cached by path.
    static std::shared_ptr<Texture> Load(const std::string& resourcePath);
    // Decodes a PNG file from disk (full path); nullptr when it cannot be read.
    static std::shared_ptr<Texture> LoadFile(const std::string& filePath);
    // Decodes PNG (or another image format stb reads) bytes; nullptr when they are not an image
    // or claim more than kMaxSide pixels a side (so a tiny file cannot ask for gigabytes).
    static std::shared_ptr<Texture> Decode(const uint8_t* data, size_t size);
    static constexpr int kMaxSide = 8192;
    static std::shared_ptr<Texture> Placeholder();
    // The plain white 1x1 texture (id 0).
    static Texture* White();
    // The live texture with this id, or nullptr.
    static Texture* Find(TextureId id);

    TextureId Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    bool IsPlaceholder() const { return _placeholder; }
    virtual bool IsRenderTexture() const { return false; }
    TextureFilter Filter() const { return _filter; }
    void Filter(TextureFilter f) { _filter = f; ++_version; }

    const std::vector<uint8_t>& Pixels() const { return _pixels; }
    // Replaces a region (x, y from the top-left, rows top first). Bumps Version().
    void SetRegion(int x, int y, int w, int h, const uint8_t* rgba);
    void SetPixels(std::vector<uint8_t> rgba);
    // Changes whenever the pixels change, so the backend re-uploads.
    uint64_t Version() const { return _version; }
    // The sub-rectangle of the pixel data touched since the last MarkUploaded (empty: all).
    bool HasDirtyRegion(int& x, int& y, int& w, int& h) const;
    void MarkUploaded();

protected:
    Texture(int width, int height);
    int _width, _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
    int _dirtyX0 = 0, _dirtyY0 = 0, _dirtyX1 = 0, _dirtyY1 = 0;  // partial update since last upload
    bool _partial = false;

private:
    TextureId _id = 0;
    bool _placeholder = false;
    TextureFilter _filter = TextureFilter::Linear;
    friend struct TextureRegistry;
};

// A texture that cameras render into (colour + depth on the GPU); its Pixels() stay empty.
// An interface image shows it like any other texture, by Id().
class RenderTexture : public Texture {
public:
    static std::shared_ptr<RenderTexture> Create(int width, int height);
    bool IsRenderTexture() const override { return true; }
    // Changes the size; the backend re-creates the GPU storage.
    void Resize(int width, int height);

private:
    using Texture::Texture;
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;                  // pixels inside the texture, origin bottom-left
    Rect uv;                    // the same rectangle in texture coordinates (0..1)
    Vector4 border;             // slicing border in pixels: left, bottom, right, top
    Vector2 pivot{0.5f, 0.5f};  // normalized
    TextureId TextureHandle() const { return texture ? texture->Id() : 0; }
    Vector2 Size() const { return {rect.width, rect.height}; }
    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> tex, const std::string& name = "");
};

// A texture with named sprites in it, addressed by resource path ("Atlas/SkinThumbnailAtlas").
class SpriteAtlas {
public:
    // An atlas registered at run time under this path wins; otherwise resources/<path>.png plus
    // resources/<path>.atlas.json ({"sprites":[{"name","x","y","w","h"}...]}, pixels from the top-left).
    // Missing: nullptr, with a log line naming the path.
    static std::shared_ptr<SpriteAtlas> Load(const std::string& resourcePath);
    // Packs the given images (RGBA8, top row first) into one texture and registers it under `path`.
    struct Image {
        std::string name;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    static std::shared_ptr<SpriteAtlas> Build(const std::string& path, const std::vector<Image>& images, int padding = 2);
    // The same in two steps: the packing touches no engine object (it may run off the main thread),
    // the build only wraps its pixels.
    struct Packed {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        struct Place {
            std::string name;
            int x, y, w, h;
        };
        std::vector<Place> sprites;
    };
    static Packed Pack(const std::vector<Image>& images, int padding = 2);
    static std::shared_ptr<SpriteAtlas> Build(const std::string& path, Packed packed);
    static void Register(const std::string& path, std::shared_ptr<SpriteAtlas> atlas);
    static void Unregister(const std::string& path);

    const std::string& Path() const { return _path; }
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    // nullptr for an unknown name.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    std::vector<std::string> SpriteNames() const;
    int SpriteCount() const { return static_cast<int>(_sprites.size()); }

    SpriteAtlas(std::string path, std::shared_ptr<Texture> texture);
    // Adds a sprite from a pixel rectangle given from the top-left of the texture.
    void AddSprite(const std::string& name, int x, int y, int w, int h);

private:
    std::string _path;
    std::shared_ptr<Texture> _texture;
    std::vector<std::shared_ptr<Sprite>> _sprites;
};

} // namespace Orvane
