/*
 * Paints the two star pictures, builds the rating popup from them and turns a tapped star into a
 * stored rating. A tap fills the stars and starts a one-second task; the rating goes out when that
 * task ends, or from Close() if the popup is closed earlier. The task slot tells Close() whether
 * an answer is still pending, `_oneTimeClick` lets one tap through per showing, and `_open` makes
 * repeated opening and closing harmless.
 */
#include "popups/dialogs/RateAppPopup.h"

#include <cmath>

#include "core/GameContext.h"
#include "core/ILinks.h"
#include "platform/render/Texture.h"
#include "platform/ui/UIBuilder.h"
#include "ui/PopupKit.h"
#include "save/OptionDataManager.h"
#include "services/AnalyticsManager.h"
#include "services/ShareManager.h"
#include "ui/PaintedPictures.h"
#include "ui/TextLookup.h"

namespace Orvane {

namespace {
constexpr const char* kStarAtlas = "Atlas/RateStars";

// Five points, one straight up: the ten corners, found once per star rather than per sample.
struct Star {
    static constexpr int n = 10;
    float px[n], py[n];
    explicit Star(float scale) {
        for (int i = 0; i < n; ++i) {
            // Starts at -90 degrees and goes on in steps of 36. At scale 1 corner 0 is (0, -1), so
            // up is negative y, and corner 1 lies at radius 0.4: tips and notches alternate.
            float a = -1.5707963f + i * 3.14159265f / 5;
            float r = (i % 2 ? 0.40f : 1.0f) * scale;
            px[i] = std::cos(a) * r;
            py[i] = std::sin(a) * r;
        }
    }
    // Even-odd test against the corners.
    bool Contains(float x, float y) const {
        // Counts the edges crossed on the way from the point towards larger x; an odd count means
        // inside. The first test wants the edge's ends on different sides of y, which also keeps
        // the divisor from being zero. `j` starts at the last corner so that the outline is
        // closed.
        bool in = false;
        for (int i = 0, j = n - 1; i < n; j = i++)
            if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
                in = !in;
        return in;
    }
};

// An empty star (a grey outline) and a filled one (gold with a darker rim).
PaintedPictures::Images StarPictures() {
    constexpr int size = 128;
    // Both buffers start at zero alpha, so pixels the loops don't touch stay transparent.
    SpriteAtlas::Image empty{"empty", size, size, std::vector<uint8_t>(size * size * 4, 0)};
    SpriteAtlas::Image full{"filled", size, size, std::vector<uint8_t>(size * size * 4, 0)};
    // Overwrites the pixel without blending. Colour parts and cover must lie in 0 to 1; the cast
    // cuts off the fraction, so a cover of 0.5 is stored as 127.
    auto put = [](std::vector<uint8_t>& px, int i, Color c, float cover) {
        px[i * 4 + 0] = static_cast<uint8_t>(c.r * 255);
        px[i * 4 + 1] = static_cast<uint8_t>(c.g * 255);
        px[i * 4 + 2] = static_cast<uint8_t>(c.b * 255);
        px[i * 4 + 3] = static_cast<uint8_t>(cover * 255);
    };
    const Color grey = Color::Hex(0xC9BBAA), gold = PopupKit::kGold, rim = Color::Hex(0xE0A800);
    const Star outerStar(1.0f), innerStar(0.78f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // 4x4 samples per pixel for smooth edges.
            int outer = 0, inner = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float u = ((x + (sx + 0.5f) / 4) / size) * 2 - 1,
                          v = ((y + (sy + 0.5f) / 4) / size) * 2 - 1;
                    // The star has radius 1, so widening the range by 1.06 leaves a margin. The
                    // shift makes v run from about -1.12 to 1.0, while the star spans -1 to about
                    // 0.81, which puts it near the middle.
                    u *= 1.06f;
                    v = v * 1.06f - 0.06f;
                    outer += outerStar.Contains(u, v);
                    inner += innerStar.Contains(u, v);
                }
            int i = y * size + x;
            // Only the ring between the two stars is grey. With 10 samples in the outer star and 4
            // of them in the inner one, the alpha is 6/16 = 0.375; deep inside it is 16 - 16 = 0,
            // so the middle stays hollow.
            if (outer) put(empty.rgba, i, grey, (outer - inner) / 16.0f);
            if (outer) put(full.rgba, i, inner >= outer ? gold : rim, outer / 16.0f);
            if (inner && inner < outer) put(full.rgba, i, rim, outer / 16.0f);
        }
    return {std::move(empty), std::move(full)};
}

std::shared_ptr<SpriteAtlas> StarAtlas() {
    // Held by the popups that show it, drawn again when none is left.
    static std::weak_ptr<SpriteAtlas> cached;
    if (auto a = cached.lock()) return a;
    auto atlas = PaintedPictures::Atlas(kStarAtlas, StarPictures);
    cached = atlas;
    return atlas;
}
} // namespace

// Passes the same name and painter as StarAtlas(); change them together, or the two ask for
// different pictures.
void RateAppPopup::PaintAhead() { PaintedPictures::AheadAtlas(kStarAtlas, StarPictures); }

RateAppPopup* RateAppPopup::Create(Transform* parent) {
    return GameObject::Create(kName, parent)->AddComponent<RateAppPopup>();
}

void RateAppPopup::Awake() {
    InstanceSlot() = this;
    Build();
}

void RateAppPopup::Build() {
    using namespace PopupKit;
    // Index 0 is the empty star and 1 the filled one. Without an atlas the stars become plain grey
    // squares that still take taps, but StarFilled() then stays false.
    if (auto atlas = StarAtlas()) {
        _starSprites[0] = atlas->GetSprite("empty");
        _starSprites[1] = atlas->GetSprite("filled");
    }
    PopupKit::Frame f = BuildFrame(GetGameObject(), "RateAppCanvas", kResultOrder + 50);
    UINode panel = PopupKit::Card(f.group, "Panel", Anchor::Center(940, 820));
    PopupKit::Ribbon(panel, 172, kAccent);
    panel.Child("Title", Anchor::TopBand(190))
        .Label(TextLookup::Get("RATE_TITLE"), 80, TextAnchor::MiddleCenter, Color::White());
    panel.Child("Desc", Anchor::Top(860, 170, -215))
        .Label(TextLookup::Get("RATE_DESC"), 46, TextAnchor::MiddleCenter, kInk);
    UINode row = panel.Child("Stars", Anchor::Top(860, 170, -405));
    for (int i = 0; i < kStars; ++i) {
        // The centres lie at -340, -170, 0, 170 and 340, with gaps of 14 between the 156-wide
        // stars. The 2 is the middle index of five, so another kStars needs another offset.
        UINode star = row.Child("Star" + std::to_string(i), Anchor::Center(156, 156, (i - 2) * 170.0f, 0));
        if (_starSprites[0])
            star.Image(_starSprites[0]);
        else
            star.Image(Color::Hex(0xC9BBAA));
        star.OnClick([this, i] { OnClickStar(i); });
        _starImages[i] = star.Get<Image>();
        _starButtons[i] = star.Go();
    }
    UINode close = TextButton(panel, "Close", Anchor::Bottom(400, 130, 50), kCancel,
                              TextLookup::Get("LATER"), 52);
    close.OnClick([this] { OnClickClose(); });
    _closeButton = close.Go();
}

bool RateAppPopup::StarFilled(int index) const {
    Image* img = index >= 0 && index < kStars ? _starImages[index].Get() : nullptr;
    return img && img->Sprite() && img->Sprite() == _starSprites[1];
}

void RateAppPopup::Open() {
    GetGameObject()->SetActive(true);
    // A second call while open stops here, so it neither registers the popup twice nor wipes a
    // star already tapped.
    if (_open) return;
    _open = true;
    AddPopUpIInterface();
    Init();
    OpenFrame();
}

// `_ratedIndex` may keep its old value: OnClickStar() sets it before it starts the task that makes
// Close() read it.
void RateAppPopup::Init() {
    for (auto& img : _starImages)
        if (Image* i = img.Get(); i && _starSprites[0]) i->Sprite(_starSprites[0]);
    _oneTimeClick = false;
}

// Fills the tapped star and those before it: index 2 fills 0, 1 and 2. Later taps are refused
// until Init() runs again.
void RateAppPopup::OnClickStar(int index) {
    if (_oneTimeClick || !_open || index < 0 || index >= kStars) return;
    _oneTimeClick = true;
    for (int i = 0; i <= index; ++i)
        if (Image* img = _starImages[i].Get(); img && _starSprites[1]) img->Sprite(_starSprites[1]);
    _rate.Stop();
    _ratedIndex = index;
    _rate.Start(this, RateAfterDelay(index));
}

Task RateAppPopup::RateAfterDelay(int index) {
    co_await WaitForSecondsRealtime(1.0f);
    _rate.Release();  // the rating goes out here: closing no longer sends it
    Rate(index);
    Close();
}

void RateAppPopup::Rate(int index) {
    // The index counts from 0, so 2 is the third star and 3 the fourth, the first that opens the
    // store page.
    if (index < 3) {
        AnalyticsManager::Instance()->LogEvent("ingame_recommend_pop_btn_star_under4");
    } else {
        std::string url = ShareManager::MarketUrl();
        GameContext::Current().Links().Open(url);
        AnalyticsManager::Instance()->LogEvent("ingame_recommend_pop_btn_star_over4");
    }
    OptionDataManager* options = OptionDataManager::Instance();
    // Set for low and high ratings alike. Closing without a tapped star doesn't come through here
    // and leaves the option as it was.
    options->RateApp(true);
    options->SaveOptionData();
}

void RateAppPopup::OnClickClose() {
    if (!_open) return;
    // May send a pending rating first, so the close event can follow a star event.
    Close();
    AnalyticsManager::Instance()->LogEvent("ingame_recommend_pop_btn_close");
}

void RateAppPopup::Close() {
    if (!_open) return;
    // A star tapped is the player's answer: closed before it went out, it goes out now.
    if (_rate.IsRunning()) {
        _rate.Stop();
        Rate(_ratedIndex);
    }
    _open = false;
    RemovePopUpIInterface();
    CloseFrame(Bound(this, [this] {
        // If the popup was opened again during the closing animation, `_open` is true and the
        // object must stay visible.
        if (!_open) GetGameObject()->SetActive(false);
    }));
}

} // namespace Orvane
