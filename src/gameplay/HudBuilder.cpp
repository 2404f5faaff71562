#include "gameplay/HudBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/GameContext.h"
#include "gameplay/HudFeedback.h"
#include "gameplay/MainUI.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "localization/LanguageUtility.h"
#include "platform/ui/UIBuilder.h"
#include "ui/TextCountAnimation.h"
#include "ui/PopupKit.h"
#include "ui/controls/CommonButton.h"

namespace Orvane {

namespace {
// The ad banner takes the bottom strip of the screen; buttons stay clear of it.
constexpr float kBannerSpace = 160;
} // namespace

namespace {
// The run's HUD buttons, kept by the game context; each reads null once its HUD is gone.
struct HudButtons {
    Ref<Button> start, run, setting, skinShop;
};
HudButtons& Buttons() { return GameContext::Current().Own<HudButtons>(); }

std::string T(const char* key) { return LanguageUtility::GetDescription(key); }

// The HUD's taps click and give like every other button of the game.
void AsGameButton(UINode& n) { n.Add<CommonButton>()->AnimationObjList().push_back(n.Go()); }

// The HUD's own plate colours beside the kit's.
const Color kSlate = Color::Hex(0x475569);
const Color kSkins = Color::Hex(0x8B5CF6);
const Color kRun = Color::Hex(0xF2545B);

// A kit icon on a plate's face, so that it sinks with the face when pressed.
void PlateIcon(UINode& plate, const std::string& icon, float size, float x = 0) {
    UINode slot = plate.Child("IconSlot", Anchor::Stretch(0, PopupKit::PlateLook::kLip, 0, 0));
    PopupKit::Icon(slot, icon, size, x);
}

// A rounded card on a soft shadow that only shows: touches go through to the field.
UINode InfoCard(UINode parent, const std::string& name, const Anchor& a, Color c) {
    UINode card = PopupKit::Card(parent, name, a, c);
    card.RaycastTarget(false);
    return card;
}

// A caption over a counter, the counter beside the icon that says what it counts.
Text* CounterCard(UINode& card, const std::string& icon, const std::string& caption, const std::string& value,
                  const std::string& valueName) {
    card.Child("Caption", Anchor::Top(330, 60, -8))
        .Label(caption, PopupKit::kCaptionSize, TextAnchor::MiddleCenter, PopupKit::kMuted)
        .RaycastTarget(false);
    PopupKit::Icon(card, icon, 64, -112, -28, PopupKit::kAccent);
    return card.Child(valueName, Anchor::Bottom(240, 100, 8, 36))
        .Label(value, PopupKit::kHudValueSize, TextAnchor::MiddleCenter, PopupKit::kInk)
        .RaycastTarget(false)
        .Get<Text>();
}

// Each finger on the run button presses it; it is released when the last finger lifts.
class RunButtonFingers : public Component {
public:
    int down = 0;
};
} // namespace

namespace HudBuilder {

float VignetteAlpha(float u, float v) {
    // A rounded-square ring: clear inside, rising smoothly over the outer edge band.
    float dx = std::fabs(u - 0.5f) * 2, dy = std::fabs(v - 0.5f) * 2;
    float r = std::pow(dx * dx * dx * dx + dy * dy * dy * dy, 0.25f);
    float t = std::clamp((r - 0.8f) / 0.22f, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

namespace {
SpriteRef VignetteSprite() {
    static SpriteRef sprite = [] {
        constexpr int n = 128;
        std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                px[(static_cast<size_t>(y) * n + x) * 4 + 3] =
                    static_cast<uint8_t>(std::lround(255 * VignetteAlpha((x + 0.5f) / n, (y + 0.5f) / n)));
        return Sprite::FromTexture(Texture::Create(n, n, std::move(px)), "EmergencyVignette");
    }();
    return sprite;
}
} // namespace

Button* StartButton() { return Buttons().start.Get(); }
Button* RunButton() { return Buttons().run.Get(); }
Button* SettingButton() { return Buttons().setting.Get(); }
Button* SkinShopButton() { return Buttons().skinShop.Get(); }

MainUI* Build() {
    using namespace PopupKit;
    UINode canvas = UIBuilder::Canvas("MainUI", 10);
    UIBuilder::EventSystemObject();
    auto* ui = canvas.Add<MainUI>();
    UINode safe = UIBuilder::SafeArea(canvas);
    MainUI::SceneData d;

    // Ready group.
    UINode ready = safe.Child("GameReadyGroup", Anchor::Stretch());
    // The goal in one line under the settings button: the owl stands right below it.
    UINode desc = InfoCard(ready, "ReadyDesc", Anchor::Top(760, 170, -190), kPanel);
    Text* descText = desc.Child("Label", Anchor::Stretch(30, 10, 30, 10))
                         .Label(T("MAIN_READY_DESC"), kBodySize, TextAnchor::MiddleCenter, kInk)
                         .Get<Text>();
    descText->ResizeTextForBestFit(true);
    descText->ResizeTextMaxSize(kBodySize);
    descText->ResizeTextMinSize(28);
    d.topRows.push_back(desc.Get<RectTransform>());
    // Where the run button will be, standing on the banner beside the skins plate: the pack around the
    // player stays in view above it.
    UINode start = Plate(ready, "StartButton", Anchor::Bottom(440, 280, kBannerSpace - 10), kGood);
    PlateIcon(start, "play", 100, -130);
    // The caption takes the room right of the icon and shrinks to fit longer words.
    Text* startText = start.Child("Label", Anchor::Stretch(130, PlateLook::kLip, 40, 0))
                          .Label(T("MAIN_START"), kHudButtonSize, TextAnchor::MiddleCenter, Color::White())
                          .RaycastTarget(false)
                          .Get<Text>();
    startText->ResizeTextForBestFit(true);
    startText->ResizeTextMaxSize(kHudButtonSize);
    startText->ResizeTextMinSize(48);
    AsGameButton(start);
    start.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickGameStart();
    });
    Buttons().start = start.Get<Button>();
    d.bottomButtons.push_back(start.Get<RectTransform>());
    // Settings and skins read faster as pictures: a cog and a shirt.
    UINode setting = Plate(ready, "SettingButton", Anchor::TopRight(260, 130, -40, -40), kSlate);
    PlateIcon(setting, "gear", 92);
    AsGameButton(setting);
    setting.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickSetting();
    });
    Buttons().setting = setting.Get<Button>();
    d.topRows.push_back(setting.Get<RectTransform>());
    UINode shop = Plate(ready, "SkinShopButton", Anchor::BottomRight(260, 150, -40, 40 + kBannerSpace), kSkins);
    PlateIcon(shop, "shirt", 104);
    AsGameButton(shop);
    shop.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickSkinShop();
    });
    Buttons().skinShop = shop.Get<Button>();
    // Something new in the store: a red badge with a white rim on the plate's corner.
    UINode dot = shop.Child("RedDot", Anchor::TopRight(52, 52, 14, 14)).Image(PopupKit::Sprite("disc"), ImageType::Simple, Color::White());
    dot.RaycastTarget(false);
    dot.Child("Fill", Anchor::Stretch(6, 6, 6, 6)).Image(PopupKit::Sprite("disc"), ImageType::Simple, kBad).RaycastTarget(false);
    d.redDot = dot.Go();
    d.gameReadyGroup = ready.Go();

    // Play group.
    UINode play = safe.Child("GamePlayGroup", Anchor::Stretch());
    // The pulsing red edge of the last ten seconds: part of the play, under the rest of its HUD, clear
    // in the middle.
    UINode emergency = play.Child("TimerEmergency", Anchor::Stretch())
                           .Image(VignetteSprite(), ImageType::Simple, Color(0.9f, 0.12f, 0.1f, 1.0f));
    emergency.RaycastTarget(false);
    d.timerEmergencyImage = emergency.Get<Image>();
    d.timerEmergencyImage->Alpha(0);
    HudFeedback::Build(play);
    UINode dayGroup = InfoCard(play, "DayTextGroup", Anchor::Top(420, 110, -40), kPanel);
    d.dayTextGroup = dayGroup.Go();
    d.topRows.push_back(dayGroup.Get<RectTransform>());
    UINode dayText = play.Child("DayCountText", Anchor::Top(420, 110, -40)).Label("", kHudValueSize, TextAnchor::MiddleCenter, kInk);
    d.dayCountText = dayText.Get<Text>();
    UINode lastDay = InfoCard(play, "LastDayGroupText", Anchor::Top(520, 110, -40), kBad);
    lastDay.Child("Label", Anchor::Stretch()).Label(T("MAIN_LAST_DAY"), kHudValueSize, TextAnchor::MiddleCenter, Color::White());
    d.lastDayGroupText = lastDay.Go();
    d.topRows.push_back(lastDay.Get<RectTransform>());

    UINode survivors = InfoCard(play, "Survivors", Anchor::TopLeft(330, 170, 40, -170), kPanel);
    Text* count = CounterCard(survivors, "person", T("MAIN_SURVIVORS"), "0", "Count");
    d.survivorCountText = count;
    d.topRows.push_back(survivors.Get<RectTransform>());
    auto* anim = count->GetGameObject()->AddComponent<TextCountAnimation>();
    anim->AnimationText(d.survivorCountText);
    anim->AnimationTime(1.0f);
    d.textCountAnimation = anim;

    UINode timerBox = InfoCard(play, "Timer", Anchor::TopRight(330, 170, -40, -170), kPanel);
    d.timerText = CounterCard(timerBox, "clock", T("MAIN_TIME_LEFT"), "00:00", "TimerText");
    d.topRows.push_back(timerBox.Get<RectTransform>());

    // Standing on the banner: a slot of field between the two showed a runner behind as a lone
    // head (its body hidden by the banner, its top by the button).
    UINode run = TextButton(play, "RunButton", Anchor::Bottom(420, 300, kBannerSpace - 10), kRun, T("MAIN_RUN"), kHudButtonSize);
    run.OnClick([] {});
    auto* fingers = run.Add<RunButtonFingers>();
    Button* runButton = run.Get<Button>();
    Ref<RunButtonFingers> f(fingers);
    runButton->OnDown() += [f](PointerEventData&) {
        if (RunButtonFingers* r = f.Get()) ++r->down;
        if (MainUI* u = MainUI::Instance()) u->OnClickDown();
    };
    runButton->OnUp() += [f](PointerEventData&) {
        RunButtonFingers* r = f.Get();
        if (r && r->down > 0) --r->down;
        if (r && r->down > 0) return;
        if (MainUI* u = MainUI::Instance()) u->OnClickUp();
    };
    Buttons().run = runButton;
    d.bottomButtons.push_back(run.Get<RectTransform>());
    d.gamePlayGroup = play.Go();
    play.Go()->SetActive(false);
    lastDay.Go()->SetActive(false);

    ui->Configure(d);
    return ui;
}

} // namespace HudBuilder

} // namespace Orvane
