/*
 * Builds the house-ad widgets once and then mirrors the state of HouseAds on them. OnCreate makes
 * the banner and the full-screen tree, both hidden; LateUpdate shows one or neither, fills in
 * texts and picture when the creative changes, and keeps the countdown current. Closing is left to
 * HouseAds: a press goes to PressClose, and a later LateUpdate shows the result.
 */
#include "services/HouseAdOverlay.h"

#include <cmath>

#include "platform/sdk/ads/HouseAds.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "services/HouseAdArt.h"
#include "ui/PopupKit.h"

namespace Orvane {

namespace {
// Our own ads, for our own (made-up) sister games.
struct Creative {
    const char* brand;
    const char* headline;
    const char* body;
    // bg fills the screen and also colours the brand name, which stands on a plate coloured art,
    // so these two need to contrast.
    uint32_t bg, art, ink;
};
// The order matches the cases in HouseAdArt's Paint, since one index picks both words and scene. A
// new row needs a new scene and a higher kCount.
constexpr Creative kCreatives[] = {
    {"LANTERN LAKE", "Catch the glowfish!", "A cosy fishing game for rainy days", 0x123A5A, 0xFFD166, 0xFFFFFF},
    {"PEBBLE POST", "Deliver every letter", "Puzzle your way across a tiny island", 0x3D6B35, 0xF3E9D2, 0xFFFFFF},
    {"COCOA KART", "Drift through the snow", "Race with friends on marshmallow tracks", 0x6B2E2E, 0xF08A24, 0xFFF6E8},
};
} // namespace

HouseAdOverlay* HouseAdOverlay::Create() {
    if (HouseAdOverlay* o = Instance()) return o;
    UINode canvas = UIBuilder::Canvas("HouseAds", 31500);
    canvas.Get<Canvas>()->SortingLayerName("Forward");
    return canvas.Add<HouseAdOverlay>();
}

bool HouseAdOverlay::OnCreate() {
    // When the base class refuses this object, no widgets are built.
    if (!DontDestroyOnLoadObject<HouseAdOverlay>::OnCreate()) return false;
    UINode root(GetGameObject());
    UINode banner = root.Child("Banner", Anchor::BottomBand(150)).Image(Color::Hex(0x202A44)).RaycastTarget(true);
    UINode tag = banner.Child("Tag", Anchor::Left(90, 50, 20)).Image(Color::Hex(0xFFD166));
    PopupKit::Round(tag);
    banner.Child("TagText", Anchor::Left(90, 50, 20)).Label("AD", 30, TextAnchor::MiddleCenter, Color::Hex(0x202A44));
    // A corner of the first game's scene, then its name and line.
    _bannerArt = HouseAdArt::Scene(0);  // kept: the thumbnail names it by id
    banner.Child("Thumb", Anchor::Left(136, 120, 124)).Raw(_bannerArt->Id()).RaycastTarget(false);
    banner.Child("Text", Anchor::Stretch(280, 0, 20, 0)).Label("LANTERN LAKE  -  Catch the glowfish!", 40,
                                                               TextAnchor::MiddleLeft);
    _banner = banner.Go();
    // Catches touches across the whole screen while an ad is up.
    UINode full = root.Child("FullScreen", Anchor::Stretch()).Image(Color::Hex(0x123A5A)).RaycastTarget(true);
    _fullBg = full.Get<Image>();
    // The game's title on a ribbon over its scene, the scene drifting slowly like a trailer.
    UINode title = full.Child("TitlePlate", Anchor::Top(900, 170, -190)).Image(Color::Hex(0xFFD166));
    PopupKit::Round(title);
    _titlePlate = title.Get<Image>();
    _brand = title.Child("Brand", Anchor::Stretch(20, 0, 20, 0)).Label("", 92).Get<Text>();
    // No picture yet; LateUpdate sets it with the first ad. The size keeps the scene's
    // proportions: 900 * 424 / 480 = 795.
    UINode art = full.Child("Art", Anchor::Center(900, 795, 0, 170)).Raw(0).RaycastTarget(false);
    _art = art.Get<RawImage>();
    _headline = full.Child("Headline", Anchor::Center(1000, 120, 0, -330)).Label("", 76).Get<Text>();
    _body = full.Child("Body", Anchor::Center(960, 100, 0, -440)).Label("", 46).Get<Text>();
    _countdown = full.Child("Countdown", Anchor::Bottom(1000, 90, 260)).Label("", 50).Get<Text>();
    UINode adTag = full.Child("AdTag", Anchor::TopLeft(120, 60, 40, -60)).Image(Color(1, 1, 1, 0.85f));
    PopupKit::Round(adTag);
    full.Child("AdTagText", Anchor::TopLeft(120, 60, 40, -60)).Label("AD", 36, TextAnchor::MiddleCenter, Color::Black());
    UINode close = full.Child("Close", Anchor::TopRight(120, 120, -40, -45))
                       .Image(PopupKit::Sprite("disc"), ImageType::Simple, Color(0, 0, 0, 0.55f));
    PopupKit::Icon(close, "close", 60);
    close.OnClick([] { HouseAds::PressClose(); });
    _close = close.Go();
    _full = full.Go();
    _full->SetActive(false);
    _banner->SetActive(false);
    return true;
}

void HouseAdOverlay::LateUpdate() {
    const HouseAds::OnScreen* ad = HouseAds::Current();
    // A full-screen ad hides the banner, even while HouseAds still reports one as visible.
    bool bannerOn = HouseAds::VisibleBanner() != nullptr && !ad;
    if (_banner->ActiveSelf() != bannerOn) _banner->SetActive(bannerOn);
    if (!ad) {
        if (_full->ActiveSelf()) _full->SetActive(false);
        // Forgotten when the ad ends, so the next one fills the widgets again even if it is the
        // same creative.
        _shownCreative = -1;
        return;
    }
    if (!_full->ActiveSelf()) _full->SetActive(true);
    if (_shownCreative != ad->creative) {
        // Creative numbers are expected to be zero or more, as -1 marks nothing shown; 4 wraps to
        // 1, the same as in the scene lookup.
        const Creative& c = kCreatives[ad->creative % HouseAdArt::kCount];
        _fullBg->Color(Color::Hex(c.bg));
        _titlePlate->Color(Color::Hex(c.art));
        _brand->Color(Color::Hex(c.bg));
        // Kept in a member because HouseAdArt holds its pictures weakly; this reference keeps the
        // texture alive while it is shown.
        _artTexture = HouseAdArt::Scene(ad->creative);
        _art->Texture(_artTexture);
        _brand->SetText(c.brand);
        _headline->SetText(c.headline);
        _body->SetText(c.body);
        _shownCreative = ad->creative;
    }
    // The scene breathes in and out a little, so the ad reads as a video.
    const float zoom = 1 + 0.035f * std::sin(ad->elapsed * 0.9f);
    _art->GetTransform()->LocalScale({zoom, zoom, 1});
    bool closable = HouseAds::CanClose();
    if (_close->ActiveSelf() != closable) _close->SetActive(closable);
    if (ad->kind == HouseAds::FullScreenKind::Rewarded) {
        // Rounded up, so 4.2 seconds left reads as 5 and 0 appears only once the time is up. The
        // max below stops a late frame from showing a negative number.
        int left = static_cast<int>(std::ceil(ad->rewardAt - ad->elapsed));
        _countdown->SetText(ad->rewardGiven ? "Reward earned! Close the ad to go on."
                                            : "Reward in " + std::to_string(std::max(left, 0)) + " s");
    } else {
        int left = static_cast<int>(std::ceil(ad->closeAfter - ad->elapsed));
        // The text follows closable, not the clock, so it goes away in the same frame in which the
        // button appears.
        _countdown->SetText(closable ? "" : "You can close this ad in " + std::to_string(std::max(left, 0)) + " s");
    }
}

// _close is empty until OnCreate has filled it. The whole hierarchy is checked because the
// button's own flag can stay on after its full-screen parent is hidden.
bool HouseAdOverlay::CloseButtonShown() const { return _close && _close->ActiveInHierarchy(); }

void HouseAdOverlay::PressCloseButton() {
    // A press counts only while the button can be seen, just as for the player.
    if (CloseButtonShown()) HouseAds::PressClose();
}

} // namespace Orvane
