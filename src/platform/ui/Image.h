#pragma once
// A sprite drawn simple, nine-sliced or filled; without a sprite, a plain coloured rectangle.
#include "platform/ui/Graphic.h"
#include "platform/render/Texture.h"

namespace Orvane {

using SpriteRef = std::shared_ptr<Sprite>;

enum class ImageType : int32_t { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod : int32_t { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// Fill origins, by method: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top;
// Radial90 0 bottom-left / 1 top-left / 2 top-right / 3 bottom-right;
// Radial180 and Radial360 0 bottom / 1 left / 2 top / 3 right (Radial360: 1 right, 3 left).
namespace FillOrigin {
enum Horizontal { Left = 0, Right = 1 };
enum Vertical { Bottom = 0, Top = 1 };
enum Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
enum Origin180 { Bottom180 = 0, Left180 = 1, Top180 = 2, Right180 = 3 };
enum Origin360 { Bottom360 = 0, Right360 = 1, Top360 = 2, Left360 = 3 };
} // namespace FillOrigin

class Image : public Graphic {
public:
    SpriteRef Sprite() const { return _sprite; }
    void Sprite(SpriteRef s);
    ImageType Type() const { return _type; }
    void Type(ImageType t);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod m);
    float FillAmount() const { return _fillAmount; }
    void FillAmount(float v);
    int FillOrigin() const { return _fillOrigin; }
    void FillOrigin(int o);
    bool FillClockwise() const { return _fillClockwise; }
    void FillClockwise(bool cw);
    bool FillCenter() const { return _fillCenter; }
    void FillCenter(bool v);
    bool PreserveAspect() const { return _preserveAspect; }
    void PreserveAspect(bool v);
    // Sizes the rectangle to the sprite's pixels (one canvas unit per sprite pixel).
    void SetNativeSize();

    TextureId MainTexture() const override { return _sprite ? _sprite->TextureHandle() : 0; }

protected:
    void PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) override;

private:
    void Sliced(const Orvane::Rect& r, std::vector<UIQuad>& quads) const;
    void Filled(const Orvane::Rect& r, std::vector<UIQuad>& quads) const;
    SpriteRef _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    bool _fillCenter = true;
    bool _preserveAspect = false;
};

// Any texture (a render texture included), with a uv rectangle.
class RawImage : public Graphic {
public:
    TextureId Texture() const { return _texture; }
    // By id (the image does not keep the texture alive) or by handle (it does).
    void Texture(TextureId t) {
        _texture = t;
        _held.reset();
        SetVerticesDirty();
    }
    void Texture(std::shared_ptr<Orvane::Texture> t) {
        _texture = t ? t->Id() : 0;
        _held = std::move(t);
        SetVerticesDirty();
    }
    Rect UVRect() const { return _uv; }
    void UVRect(Rect r) {
        _uv = r;
        SetVerticesDirty();
    }
    TextureId MainTexture() const override { return _texture; }

protected:
    void PopulateMesh(const Orvane::Rect& r, std::vector<UIQuad>& quads) override;

private:
    TextureId _texture = 0;
    std::shared_ptr<Orvane::Texture> _held;
    Rect _uv{0, 0, 1, 1};
};

} // namespace Orvane
