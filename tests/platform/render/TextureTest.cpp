#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"
#include "support/EngineFixture.h"

namespace Orvane {
namespace {

// A 2x2 RGBA image as the bytes of a PNG file.
std::vector<uint8_t> Png2x2(const uint8_t (&px)[16]) {
    std::vector<uint8_t> png;
    auto sink = [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    };
    if (!stbi_write_png_to_func(sink, &png, 2, 2, 4, px, 8)) png.clear();
    return png;
}

TEST(Texture, MissingFileLogsItsPathAndGivesThePlaceholder) {
    Log::StartCapture();
    auto t = Texture::Load("Atlas/DoesNotExist");
    EXPECT_TRUE(Log::CapturedContains("Atlas/DoesNotExist"));
    Log::StopCapture();
    ASSERT_TRUE(t);
    EXPECT_TRUE(t->IsPlaceholder());
    EXPECT_EQ(Texture::Find(t->Id()), t.get());
}

TEST(Texture, LoadsAPngFromDiskTopRowFirst) {
    Testing::TempDir dir;
    // 2x2: red, green on top; blue, white below.
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    std::string path = dir.Str() + "/t.png";
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, px, 8));
    auto t = Texture::LoadFile(path);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Width(), 2);
    EXPECT_EQ(t->Pixels()[0], 255);  // red first
    EXPECT_EQ(t->Pixels()[8 + 2], 255);  // blue starts the second row
    EXPECT_EQ(Texture::LoadFile(dir.Str() + "/none.png"), nullptr);
}

TEST(Texture, ImagesClaimingHugeSidesAreRefusedBeforeDecoding) {
    const uint8_t px[16] = {};
    const std::vector<uint8_t> png = Png2x2(px);
    ASSERT_FALSE(png.empty());
    ASSERT_TRUE(Texture::Decode(png.data(), png.size()));
    // The header's width and height (big-endian, after the signature and the chunk's length and type).
    struct Case {
        uint32_t width, height;
    };
    for (Case c : {Case{60000, 60000}, Case{Texture::kMaxSide + 1, 2}, Case{2, 1u << 30}}) {
        std::vector<uint8_t> b = png;
        for (int i = 0; i < 4; ++i) {
            b[16 + i] = uint8_t(c.width >> (24 - 8 * i));
            b[20 + i] = uint8_t(c.height >> (24 - 8 * i));
        }
        EXPECT_EQ(Texture::Decode(b.data(), b.size()), nullptr) << c.width << "x" << c.height;
    }
    EXPECT_EQ(Texture::Decode(png.data(), 20), nullptr);
    EXPECT_EQ(Texture::Decode(nullptr, 0), nullptr);
    // Other formats than PNG (here a tiny PPM that overflows the decoder's reader of that format).
    const std::string ppm = "P655\t7\t55666)R\x01\t\t\tR\x01";
    EXPECT_EQ(Texture::Decode(reinterpret_cast<const uint8_t*>(ppm.data()), ppm.size()), nullptr);
    // A chunk claiming more bytes than the file holds (the decoder would reserve them first).
    for (uint32_t len : {0x7FFFFFF0u, 0x10000u, 0xFFFFFFFFu}) {
        std::vector<uint8_t> b = png;
        const size_t second = 8 + 12 + 13; // after the signature and the 13-byte header chunk
        for (int i = 0; i < 4; ++i) b[second + i] = uint8_t(len >> (24 - 8 * i));
        EXPECT_EQ(Texture::Decode(b.data(), b.size()), nullptr) << len;
    }
}

TEST(Texture, EmptyImageDataChunksAreLeftOutAndTheImageIsTheSame) {
    const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    const std::vector<uint8_t> png = Png2x2(px);
    ASSERT_FALSE(png.empty());
    const std::vector<uint8_t> empty = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    const size_t firstData = 8 + 12 + 13, end = png.size() - 12;
    // Where the empty chunks go (offsets into the original file); the decoder copies into a null
    // buffer when the first image-data chunk is empty.
    for (const std::vector<size_t>& at : {std::vector<size_t>{firstData}, {end}, {firstData, firstData, end}}) {
        std::vector<uint8_t> b = png;
        for (auto it = at.rbegin(); it != at.rend(); ++it) b.insert(b.begin() + *it, empty.begin(), empty.end());
        auto t = Texture::Decode(b.data(), b.size());
        ASSERT_TRUE(t) << at.size() << " empty chunks";
        EXPECT_EQ(t->Pixels(), std::vector<uint8_t>(px, px + 16));
    }
}

TEST(Texture, IdsOfFreedTexturesFindNothing) {
    TextureId id;
    {
        auto t = Texture::Create(4, 4);
        id = t->Id();
        EXPECT_NE(Texture::Find(id), nullptr);
    }
    EXPECT_EQ(Texture::Find(id), nullptr);
    EXPECT_NE(Texture::Find(0), nullptr);  // the white texture
}

TEST(Texture, RegionUpdatesAreTrackedForPartialUploads) {
    auto t = Texture::Create(8, 8);
    int x, y, w, h;
    EXPECT_FALSE(t->HasDirtyRegion(x, y, w, h));
    std::vector<uint8_t> a(2 * 2 * 4, 255);
    t->SetRegion(1, 1, 2, 2, a.data());
    t->SetRegion(5, 4, 2, 2, a.data());
    ASSERT_TRUE(t->HasDirtyRegion(x, y, w, h));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 5);
    uint64_t v = t->Version();
    t->SetRegion(7, 7, 2, 2, a.data());  // out of bounds: ignored
    EXPECT_EQ(t->Version(), v);
}

TEST(SpriteAtlas, BuildPacksNamedSpritesWithoutOverlapAndRegistersThePath) {
    std::vector<SpriteAtlas::Image> images;
    for (int i = 0; i < 12; ++i) {
        SpriteAtlas::Image im;
        im.name = "Skin" + std::to_string(i);
        im.width = 20 + i * 3;
        im.height = 30 + (i % 4) * 5;
        im.rgba.assign(static_cast<size_t>(im.width) * im.height * 4, static_cast<uint8_t>(i * 20));
        images.push_back(im);
    }
    auto atlas = SpriteAtlas::Build("Atlas/TestThumbs", images);
    EXPECT_EQ(SpriteAtlas::Load("Atlas/TestThumbs"), atlas);
    EXPECT_EQ(atlas->SpriteCount(), 12);
    auto s3 = atlas->GetSprite("Skin3");
    ASSERT_TRUE(s3);
    EXPECT_EQ(s3->rect.width, 29);
    EXPECT_EQ(s3->rect.height, 45);
    EXPECT_EQ(atlas->GetSprite("Nope"), nullptr);
    // Sprites do not overlap and hold their own pixels.
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j) {
            Rect a = atlas->GetSprite("Skin" + std::to_string(i))->rect, b = atlas->GetSprite("Skin" + std::to_string(j))->rect;
            bool overlap = a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
            EXPECT_FALSE(overlap) << i << " " << j;
        }
    const auto& tex = atlas->GetTexture();
    Rect r = s3->rect;
    int topRow = tex->Height() - static_cast<int>(r.YMax());
    EXPECT_EQ(tex->Pixels()[(static_cast<size_t>(topRow) * tex->Width() + static_cast<int>(r.x)) * 4], 60);
    EXPECT_NEAR(s3->uv.x, r.x / tex->Width(), 1e-6);
    SpriteAtlas::Unregister("Atlas/TestThumbs");
}

TEST(SpriteAtlas, MissingAtlasIsNoneWithALogLine) {
    Log::StartCapture();
    EXPECT_EQ(SpriteAtlas::Load("Atlas/SkinThumbnailAtlasMissing"), nullptr);
    EXPECT_TRUE(Log::CapturedContains("Atlas/SkinThumbnailAtlasMissing"));
    Log::StopCapture();
}

} // namespace
} // namespace Orvane
