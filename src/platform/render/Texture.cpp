/*
 * Turns PNG files, raw pixels and packed images into CPU-side textures and named sprites, tracked
 * in one process-wide registry. A texture registers itself on construction and leaves on
 * destruction, so Find can resolve a plain id. File loads run through LoadFile, Decode and Create,
 * with chunk and size limits checked before stb decodes pixels. Atlases come from an image plus
 * JSON, or from Pack followed by Build; both routes end in AddSprite, which flips top-left
 * rectangles to bottom-left. Pixel edits raise the version, and a dirty rectangle lasts until
 * MarkUploaded or SetPixels.
 */
#include "platform/render/Texture.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/render/ResourceFiles.h"

namespace Orvane {

// Ids are never reused while the process runs, so a stale id finds nothing instead of another texture.
struct TextureRegistry {
    // Non-owning pointers, removed by the Texture destructor. Members are destroyed in reverse
    // order, so textures released by `atlases` at exit can still erase themselves from this map,
    // which must stay declared first.
    std::map<TextureId, Texture*> live;
    TextureId next = 1;
    // Weak, so the cache does not keep a texture alive: once the last user lets go, the next Load
    // reads the file again.
    std::map<std::string, std::weak_ptr<Texture>> byPath;
    // Strong, so a registered atlas and its texture live until Unregister or until another atlas
    // takes the path.
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlases;
    static TextureRegistry& Get() {
        static TextureRegistry r;
        return r;
    }
    void Add(Texture* t) {
        t->_id = next++;
        live[t->_id] = t;
    }
};

// Sizes are clamped to at least 1, so later divisions by width or height never meet zero.
Texture::Texture(int width, int height) : _width(std::max(1, width)), _height(std::max(1, height)) {
    TextureRegistry::Get().Add(this);
}

Texture::~Texture() { TextureRegistry::Get().live.erase(_id); }

// The constructor is protected, hence plain new instead of make_shared. The byte count uses the
// clamped size: a 0 x 5 request becomes 1 x 5 and needs 20 bytes. A buffer of any other length is
// replaced whole by transparent pixels, not cropped or padded.
std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<uint8_t> rgba) {
    std::shared_ptr<Texture> t(new Texture(width, height));
    size_t need = static_cast<size_t>(t->_width) * t->_height * 4;
    if (rgba.size() != need) rgba.assign(need, 0);
    t->_pixels = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& filePath) {
    std::ifstream in(filePath, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Decode(bytes.data(), bytes.size());
}

namespace {
uint32_t BigEndian32(const uint8_t* p) {
    // Widening before the shift keeps a high top byte out of the sign bit of int. Bytes 00 00 01
    // 00 give 256.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// Only PNG is taken: the game's images are PNG, and the decoder's other formats are more code for an
// outside file to reach (its PNM reader overflows on a 24-byte file). The PNG decoder grows its buffer
// to a chunk's declared length before it reads the chunk, so a few bytes claiming a 2 GiB chunk would
// cost 2 GiB: every chunk must fit in the file. `emptyData` tells whether an image-data chunk is empty.
bool PngChunksFit(const uint8_t* d, size_t n, bool& emptyData) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (n < 8 || std::memcmp(d, signature, 8) != 0) return false;
    size_t pos = 8;
    while (pos + 8 <= n) {
        const uint32_t len = BigEndian32(d + pos);
        // The loop condition guarantees pos + 8 <= n, so this subtraction cannot wrap. Comparing
        // this way round also avoids adding an untrusted length to pos.
        if (len > n - pos - 8) return false;
        if (std::memcmp(d + pos + 4, "IEND", 4) == 0) break;
        if (len == 0 && std::memcmp(d + pos + 4, "IDAT", 4) == 0) emptyData = true;
        // A chunk is 4 length bytes, 4 type bytes, the data and a 4-byte checksum, so 12 bytes
        // surround the data. If the file ends inside the checksum, pos passes n and the loop
        // stops.
        pos += 12 + static_cast<size_t>(len);
    }
    return true;
}

// Empty image-data chunks are valid, but when the first one is empty the decoder copies into its
// still-null buffer (undefined behaviour): it is given a copy without them.
std::vector<uint8_t> WithoutEmptyImageData(const uint8_t* d, size_t n) {
    std::vector<uint8_t> out(d, d + n);
    size_t pos = 8;
    while (pos + 8 <= out.size() && std::memcmp(&out[pos + 4], "IEND", 4) != 0) {
        const uint32_t len = BigEndian32(&out[pos]);
        // After an erase pos stays put, because the following chunk has slid into its place. The
        // min covers a last chunk whose checksum is cut short.
        if (len == 0 && std::memcmp(&out[pos + 4], "IDAT", 4) == 0)
            out.erase(out.begin() + pos, out.begin() + pos + std::min<size_t>(12, out.size() - pos));
        else
            pos += 12 + static_cast<size_t>(len);
    }
    return out;
}
} // namespace

std::shared_ptr<Texture> Texture::Decode(const uint8_t* bytes, size_t size) {
    bool emptyData = false;
    // stb takes the length as int, so larger buffers are refused before the cast below. Size 0 is
    // refused before the pointer is read.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX) || !PngChunksFit(bytes, size, emptyData)) return nullptr;
    std::vector<uint8_t> trimmed;
    if (emptyData) {
        trimmed = WithoutEmptyImageData(bytes, size);
        bytes = trimmed.data();
        size = trimmed.size();
    }
    int w = 0, h = 0, n = 0;
    const int len = static_cast<int>(size);
    // Reads the dimensions from the header alone, so an oversized image is turned away before its
    // pixels are allocated. At the 8192 limit the RGBA result is 256 MiB.
    if (!stbi_info_from_memory(bytes, len, &w, &h, &n) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        return nullptr;
    // The flip flag is global state inside stb, so it is set before each load to keep the top row
    // first.
    stbi_set_flip_vertically_on_load(0);
    // The final 4 forces RGBA output whatever the file holds; n still receives the file's own
    // channel count, so sizes below use 4.
    unsigned char* data = stbi_load_from_memory(bytes, len, &w, &h, &n, 4);
    if (!data) return nullptr;
    std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return Create(w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::Placeholder() {
    // Magenta and black checks: impossible to mistake for art.
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Cells are 4 pixels wide: x = 5, y = 0 gives 1 + 0, odd, so black; x = 5, y = 5 gives
            // 2, even, so magenta.
            bool m = ((x / 4) + (y / 4)) % 2 == 0;
            uint8_t* p = &px[(y * n + x) * 4];
            p[0] = m ? 255 : 0;
            p[1] = 0;
            p[2] = m ? 255 : 0;
            p[3] = 255;
        }
    auto t = Create(n, n, std::move(px));
    t->_placeholder = true;
    t->_filter = TextureFilter::Nearest;
    return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& resourcePath) {
    auto& reg = TextureRegistry::Get();
    if (auto it = reg.byPath.find(resourcePath); it != reg.byPath.end())
        if (auto t = it->second.lock()) return t;
    std::string file = ResourceFiles::Resolve(resourcePath, {".png", ""});
    std::shared_ptr<Texture> t = file.empty() ? nullptr : LoadFile(file);
    if (!t) {
        Log::Warning("Texture not found: " + resourcePath + (file.empty() ? "" : " (" + file + " unreadable)"));
        t = Placeholder();
    }
    // The placeholder is cached as well, so while someone holds it a missing file is neither
    // searched for nor logged again.
    reg.byPath[resourcePath] = t;
    return t;
}

Texture* Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        // Created first, so it takes id 1; the backends also bind it for id 0.
        return Create(1, 1, {255, 255, 255, 255});
    }();
    return white.get();
}

Texture* Texture::Find(TextureId id) {
    if (id == 0) return White();
    auto& live = TextureRegistry::Get().live;
    auto it = live.find(id);
    return it == live.end() ? nullptr : it->second;
}

void Texture::SetRegion(int x, int y, int w, int h, const uint8_t* rgba) {
    // Regions that do not lie wholly inside are ignored rather than clipped. Render textures hold
    // no pixels and stop here too.
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > _width || y + h > _height || _pixels.empty()) return;
    for (int row = 0; row < h; ++row)
        std::copy(rgba + static_cast<size_t>(row) * w * 4, rgba + static_cast<size_t>(row + 1) * w * 4,
                  _pixels.begin() + (static_cast<size_t>(y + row) * _width + x) * 4);
    if (_partial) {
        // Grows one bounding box with exclusive right and bottom edges. Updates at 0..10 and
        // 50..60 on both axes merge into 0..60, which also covers untouched pixels; they are valid
        // because _pixels holds the full image.
        _dirtyX0 = std::min(_dirtyX0, x);
        _dirtyY0 = std::min(_dirtyY0, y);
        _dirtyX1 = std::max(_dirtyX1, x + w);
        _dirtyY1 = std::max(_dirtyY1, y + h);
    } else {
        _partial = true;
        _dirtyX0 = x, _dirtyY0 = y, _dirtyX1 = x + w, _dirtyY1 = y + h;
    }
    ++_version;
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
    if (rgba.size() != static_cast<size_t>(_width) * _height * 4) return;
    _pixels = std::move(rgba);
    // The whole image changed, so an older rectangle would describe too little; with none set,
    // HasDirtyRegion answers false.
    _partial = false;
    ++_version;
}

bool Texture::HasDirtyRegion(int& x, int& y, int& w, int& h) const {
    if (!_partial) return false;
    x = _dirtyX0, y = _dirtyY0, w = _dirtyX1 - _dirtyX0, h = _dirtyY1 - _dirtyY0;
    return true;
}

void Texture::MarkUploaded() { _partial = false; }

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height) {
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height));
}

// The id is kept, so anything that refers to this target by id still finds it after a resize.
void RenderTexture::Resize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
    ++_version;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> tex, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->rect = Rect(0, 0, static_cast<float>(tex->Width()), static_cast<float>(tex->Height()));
    s->uv = Rect(0, 0, 1, 1);
    // Moved last, since the size is read through tex above; tex must not be null.
    s->texture = std::move(tex);
    return s;
}

SpriteAtlas::SpriteAtlas(std::string path, std::shared_ptr<Texture> texture)
    : _path(std::move(path)), _texture(std::move(texture)) {}

void SpriteAtlas::AddSprite(const std::string& name, int x, int y, int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->texture = _texture;
    float tw = static_cast<float>(_texture->Width()), th = static_cast<float>(_texture->Height());
    // Stored from the top-left, exposed from the bottom-left like the rest of the renderer.
    float by = th - static_cast<float>(y + h);
    s->rect = Rect(static_cast<float>(x), by, static_cast<float>(w), static_cast<float>(h));
    s->uv = Rect(x / tw, by / th, w / tw, h / th);
    for (auto& existing : _sprites)
        if (existing->name == name) {
            // Names stay unique: a repeated name takes over the old slot, while holders of the
            // earlier Sprite keep that object unchanged.
            existing = s;
            return;
        }
    _sprites.push_back(std::move(s));
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    for (const auto& s : _sprites)
        if (s->name == name) return s;
    return nullptr;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (const auto& s : _sprites) out.push_back(s->name);
    return out;
}

void SpriteAtlas::Register(const std::string& path, std::shared_ptr<SpriteAtlas> atlas) {
    TextureRegistry::Get().atlases[path] = std::move(atlas);
}

// Sprites already handed out share ownership of the texture, so they outlive the registry entry.
void SpriteAtlas::Unregister(const std::string& path) { TextureRegistry::Get().atlases.erase(path); }

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::string& resourcePath) {
    auto& reg = TextureRegistry::Get();
    if (auto it = reg.atlases.find(resourcePath); it != reg.atlases.end()) return it->second;
    std::string png = ResourceFiles::Resolve(resourcePath, {".png"});
    std::string meta = ResourceFiles::Resolve(resourcePath, {".atlas.json"});
    if (png.empty() || meta.empty()) {
        Log::Warning("Sprite atlas not found: " + resourcePath);
        return nullptr;
    }
    // LoadFile rather than Load, so an unreadable image fails the atlas instead of yielding
    // placeholder sprites.
    auto tex = Texture::LoadFile(png);
    if (!tex) {
        Log::Warning("Sprite atlas image unreadable: " + png);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>(resourcePath, tex);
    try {
        std::ifstream in(meta);
        nlohmann::json j = nlohmann::json::parse(in);
        // at() and get() throw on a missing or mistyped field, which drops the whole atlas.
        // Registration comes after the loop, so a half-filled atlas is never cached and a later
        // call tries again.
        for (const auto& s : j.at("sprites"))
            atlas->AddSprite(s.at("name").get<std::string>(), s.at("x").get<int>(), s.at("y").get<int>(),
                             s.at("w").get<int>(), s.at("h").get<int>());
    } catch (const std::exception& e) {
        Log::Warning("Sprite atlas description broken: " + meta + ": " + e.what());
        return nullptr;
    }
    reg.atlases[resourcePath] = atlas;
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const std::string& path, const std::vector<Image>& images, int padding) {
    return Build(path, Pack(images, padding));
}

SpriteAtlas::Packed SpriteAtlas::Pack(const std::vector<Image>& images, int padding) {
    // Shelf packing, tallest first: simple and tight enough for thumbnails and glyph-like images.
    std::vector<size_t> order(images.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices, not images, so the output keeps the input order. Stability makes equal
    // heights pack the same way each time.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return images[a].height > images[b].height; });
    long area = 0;
    int widest = 1;
    for (const auto& im : images) {
        area += static_cast<long>(im.width + padding) * (im.height + padding);
        widest = std::max(widest, im.width + padding * 2);
    }
    // Starts at a power of two with a quarter spare area and room for the widest image plus both
    // margins. One 100 x 40 image with padding 2 has area 102 * 42 = 4284, needs 5355, and so
    // moves from 64 to 128.
    int side = 64;
    while (static_cast<long>(side) * side < area * 5 / 4 || side < widest) side *= 2;
    struct Place {
        int x, y;
    };
    std::vector<Place> places(images.size());
    int height = 0;
    for (;;) {
        int x = padding, y = padding, shelf = 0;
        bool fits = true;
        for (size_t idx : order) {
            const auto& im = images[idx];
            // Opens a new shelf below the current one. Because side is at least `widest`, an image
            // always fits on an empty shelf.
            if (x + im.width + padding > side) {
                x = padding;
                y += shelf + padding;
                shelf = 0;
            }
            places[idx] = {x, y};
            x += im.width + padding;
            shelf = std::max(shelf, im.height);
        }
        height = y + shelf + padding;
        if (height > side) fits = false;
        if (fits) break;
        // Too tall: every place is recomputed at twice the width.
        side *= 2;
    }
    int texH = 1;
    while (texH < height) texH *= 2;
    Packed out{side, texH, std::vector<uint8_t>(static_cast<size_t>(side) * texH * 4, 0), {}};
    for (size_t i = 0; i < images.size(); ++i) {
        const auto& im = images[i];
        // An image whose buffer does not match its size keeps its place and its sprite entry, but
        // the area stays transparent.
        if (im.width > 0 && im.height > 0 && im.rgba.size() == static_cast<size_t>(im.width) * im.height * 4)
            for (int row = 0; row < im.height; ++row)
                std::copy_n(&im.rgba[static_cast<size_t>(row) * im.width * 4], static_cast<size_t>(im.width) * 4,
                            &out.rgba[(static_cast<size_t>(places[i].y + row) * side + places[i].x) * 4]);
        out.sprites.push_back({im.name, places[i].x, places[i].y, im.width, im.height});
    }
    return out;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::Build(const std::string& path, Packed packed) {
    auto tex = Texture::Create(packed.width, packed.height, std::move(packed.rgba));
    auto atlas = std::make_shared<SpriteAtlas>(path, tex);
    for (const auto& s : packed.sprites) atlas->AddSprite(s.name, s.x, s.y, s.w, s.h);
    Register(path, atlas);
    return atlas;
}

} // namespace Orvane
