#include "gameplay/HudBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/HudFeedback.h"
#include "gameplay/MainUI.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "localization/LanguageUtility.h"
#include "platform/ui/UIBuilder.h"
#include "ui/TextCountAnimation.h"
#include "ui/controls/CommonButton.h"

namespace Orvane {

namespace {
// The ad banner takes the bottom strip of the screen; buttons stay clear of it.
constexpr float kBannerSpace = 160;
} // namespace

namespace {
Ref<Button> g_start, g_run, g_setting, g_skinShop;

std::string T(const char* key) { return LanguageUtility::GetDescription(key); }

// The HUD's taps click and give like every other button of the game.
void AsGameButton(UINode& n) { n.Add<CommonButton>()->AnimationObjList().push_back(n.Go()); }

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

Button* StartButton() { return g_start.Get(); }
Button* RunButton() { return g_run.Get(); }
Button* SettingButton() { return g_setting.Get(); }
Button* SkinShopButton() { return g_skinShop.Get(); }

MainUI* Build() {
    UINode canvas = UIBuilder::Canvas("MainUI", 10);
    UIBuilder::EventSystemObject();
    auto* ui = canvas.Add<MainUI>();
    UINode safe = UIBuilder::SafeArea(canvas);
    MainUI::SceneData d;

    // Ready group.
    UINode ready = safe.Child("GameReadyGroup", Anchor::Stretch());
    // The goal in one line under the settings button: the owl stands right below it.
    UINode desc = ready.Child("ReadyDesc", Anchor::Top(760, 170, -190)).Image(Color(0, 0, 0, 0.35f));
    Text* descText = desc.Child("Label", Anchor::Stretch(30, 10, 30, 10))
                         .Label(T("MAIN_READY_DESC"), 46, TextAnchor::MiddleCenter, Color::White())
                         .Get<Text>();
    descText->ResizeTextForBestFit(true);
    descText->ResizeTextMaxSize(46);
    descText->ResizeTextMinSize(28);
    d.topRows.push_back(desc.Get<RectTransform>());
    UINode start = ready.Child("StartButton", Anchor::Bottom(640, 220, 300 + kBannerSpace)).Image(Color::Hex(0x22c55e));
    start.Child("Label", Anchor::Stretch()).Label(T("MAIN_START"), 96, TextAnchor::MiddleCenter).RaycastTarget(false);
    AsGameButton(start);
    start.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickGameStart();
    });
    g_start = start.Get<Button>();
    d.bottomButtons.push_back(start.Get<RectTransform>());
    UINode setting = ready.Child("SettingButton", Anchor::TopRight(260, 130, -40, -40)).Image(Color::Hex(0x334155));
    setting.Child("Label", Anchor::Stretch()).Label(T("OPTION_TITLE"), 44, TextAnchor::MiddleCenter).RaycastTarget(false);
    AsGameButton(setting);
    setting.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickSetting();
    });
    g_setting = setting.Get<Button>();
    d.topRows.push_back(setting.Get<RectTransform>());
    UINode shop = ready.Child("SkinShopButton", Anchor::BottomRight(260, 150, -40, 40 + kBannerSpace)).Image(Color::Hex(0x7c3aed));
    shop.Child("Label", Anchor::Stretch()).Label(T("MAIN_SKIN_SHOP"), 48, TextAnchor::MiddleCenter).RaycastTarget(false);
    AsGameButton(shop);
    shop.OnClick([] {
        if (MainUI* u = MainUI::Instance()) u->OnClickSkinShop();
    });
    g_skinShop = shop.Get<Button>();
    UINode dot = shop.Child("RedDot", Anchor::TopRight(44, 44, 14, 14)).Image(Color::Hex(0xff2020));
    dot.RaycastTarget(false);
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
    UINode dayGroup = play.Child("DayTextGroup", Anchor::Top(420, 110, -40)).Image(Color(0, 0, 0, 0.45f));
    d.dayTextGroup = dayGroup.Go();
    d.topRows.push_back(dayGroup.Get<RectTransform>());
    UINode dayText = play.Child("DayCountText", Anchor::Top(420, 110, -40)).Label("", 64, TextAnchor::MiddleCenter);
    d.dayCountText = dayText.Get<Text>();
    UINode lastDay = play.Child("LastDayGroupText", Anchor::Top(520, 110, -40)).Image(Color(0.75f, 0.1f, 0.1f, 0.8f));
    lastDay.Child("Label", Anchor::Stretch()).Label(T("MAIN_LAST_DAY"), 64, TextAnchor::MiddleCenter);
    d.lastDayGroupText = lastDay.Go();
    d.topRows.push_back(lastDay.Get<RectTransform>());

    UINode survivors = play.Child("Survivors", Anchor::TopLeft(330, 170, 40, -170)).Image(Color(0, 0, 0, 0.45f));
    survivors.Child("Caption", Anchor::Top(330, 60, -6)).Label(T("MAIN_SURVIVORS"), 36, TextAnchor::MiddleCenter);
    UINode count = survivors.Child("Count", Anchor::Bottom(330, 100, 6)).Label("0", 72, TextAnchor::MiddleCenter);
    d.survivorCountText = count.Get<Text>();
    d.topRows.push_back(survivors.Get<RectTransform>());
    auto* anim = count.Add<TextCountAnimation>();
    anim->AnimationText(d.survivorCountText);
    anim->AnimationTime(1.0f);
    d.textCountAnimation = anim;

    UINode timerBox = play.Child("Timer", Anchor::TopRight(330, 170, -40, -170)).Image(Color(0, 0, 0, 0.45f));
    timerBox.Child("Caption", Anchor::Top(330, 60, -6)).Label(T("MAIN_TIME_LEFT"), 36, TextAnchor::MiddleCenter);
    UINode timer = timerBox.Child("TimerText", Anchor::Bottom(330, 100, 6)).Label("00:00", 72, TextAnchor::MiddleCenter);
    d.timerText = timer.Get<Text>();
    d.topRows.push_back(timerBox.Get<RectTransform>());

    UINode run = play.Child("RunButton", Anchor::Bottom(420, 300, 30 + kBannerSpace)).Image(Color(1.0f, 0.36f, 0.42f, 0.92f));
    run.Child("Label", Anchor::Stretch()).Label(T("MAIN_RUN"), 96, TextAnchor::MiddleCenter).RaycastTarget(false);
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
    g_run = runButton;
    d.bottomButtons.push_back(run.Get<RectTransform>());
    d.gamePlayGroup = play.Go();
    play.Go()->SetActive(false);
    lastDay.Go()->SetActive(false);

    ui->Configure(d);
    return ui;
}

} // namespace HudBuilder

} // namespace Orvane
