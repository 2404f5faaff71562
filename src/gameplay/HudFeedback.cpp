/*
 * Shows two short overlays on the play screen, a count-in and a banner for reaching the goal, each
 * popping into place with a sound. Build creates both hidden and keeps references to them, and the
 * calls that show or hide them skip an overlay that is gone. The count runs as a task over about
 * two seconds, and a separate flag tells callers when it has reached "go", which is earlier than
 * the moment the text disappears.
 */
#include "gameplay/HudFeedback.h"

#include "gameplay/GameSound.h"
#include "localization/LanguageUtility.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "ui/PopupKit.h"

namespace Orvane {

namespace {
// A big label with a soft dark copy under it, so that it reads on sand and sky alike.
Text* ShadowedLabel(UINode& parent, const char* name, const std::string& text, int size, Color c, Text** shadow) {
    UINode back = parent.Child(std::string(name) + "Shadow", Anchor::Stretch(0, -8, 0, 8));
    back.Label(text, size, TextAnchor::MiddleCenter, Color(0, 0, 0, 0.45f)).RaycastTarget(false);
    UINode front = parent.Child(name, Anchor::Stretch());
    front.Label(text, size, TextAnchor::MiddleCenter, c).RaycastTarget(false);
    if (shadow) *shadow = back.Get<Text>();
    return front.Get<Text>();
}
} // namespace

HudFeedback* HudFeedback::Build(UINode& play) {
    auto* fb = play.Add<HudFeedback>();
    // The count sits at mid-height: below the owl's head (which the camera keeps under the top rows)
    // and above the runner (which it keeps over the run button).
    UINode count = play.Child("CountIn", Anchor::Center(700, 300, 0, 120));
    Text* shadow = nullptr;
    fb->_countText = ShadowedLabel(count, "Number", "", 220, Color::Hex(0xfff3c4), &shadow);
    fb->_countShadow = shadow;
    count.Go()->SetActive(false);
    fb->_count = count.Go();

    // A kit card in the good colour with a tick: read before the words are.
    UINode safe = PopupKit::Card(play, "SafeBanner", Anchor::Center(860, 190, 0, -80), PopupKit::kGood);
    safe.RaycastTarget(false);
    PopupKit::Icon(safe, "check", 110, -330);
    UINode words = safe.Child("Words", Anchor::Stretch(150, 0, 30, 0));
    Text* under = nullptr;
    Text* label = ShadowedLabel(words, "Label", LanguageUtility::GetDescription("MAIN_SAFE"), PopupKit::kHudButtonSize,
                                Color::White(), &under);
    // Longer words shrink to the card, the shade under them alike.
    for (Text* t : {label, under}) {
        t->ResizeTextForBestFit(true);
        t->ResizeTextMaxSize(PopupKit::kHudButtonSize);
        t->ResizeTextMinSize(56);
    }
    safe.Go()->SetActive(false);
    fb->_safe = safe.Go();
    return fb;
}

void HudFeedback::Awake() { InstanceSlot() = this; }

void HudFeedback::OnDestroy() {
    // A newer copy may have taken the slot by now, so it is cleared only while it still points
    // here.
    if (InstanceSlot().Get() == this) InstanceSlot() = nullptr;
}

void HudFeedback::Pop(Transform* t, float from) {
    // The previous tween goes first, or two would drive the same scale. Both overlays settle at 1:
    // a number shrinks from 1.7, the banner grows from 0.3.
    Tween::Kill(t);
    t->LocalScale({from, from, from});
    Tween::Scale(t, 1.0f, 0.3f).SetEase(Ease::OutBack);
}

void HudFeedback::StartCountIn() {
    if (GameObject* s = _safe.Get()) s->SetActive(false);
    // Raised before the task starts, because CountIn lowers it at once when its label is missing;
    // raised afterwards, it could stay up with no count running.
    _countingIn = true;
    _countCor.Start(this, CountIn());
}

Task HudFeedback::CountIn() {
    GameObject* count = _count.Get();
    Text* text = _countText.Get();
    // With nothing to show, the flag still has to drop, or a caller waiting on CountingIn() would
    // wait for good.
    if (!count || !text) {
        _countingIn = false;
        co_return;
    }
    count->SetActive(true);
    auto show = [&](const std::string& s) {
        text->SetText(s);
        if (Text* sh = _countShadow.Get()) sh->SetText(s);
        Pop(count->GetTransform(), 1.7f);
    };
    for (const char* n : {"3", "2", "1"}) {
        show(n);
        GameSound::Play(FXSound::Count_Beep, AudioType::Effect, 1, false);
        co_await WaitForSeconds(kCountBeat);
    }
    show(LanguageUtility::GetDescription("MAIN_COUNTDOWN_GO"));
    GameSound::Play(FXSound::Count_Go, AudioType::Effect, 1, false);
    // Lowered as "go" appears, three beats of 0.6 s (1.8 s) after the first number, so the day can
    // begin while the text stays up for kGoHold more.
    _countingIn = false;
    co_await WaitForSeconds(kGoHold);
    count->SetActive(false);
}

std::string HudFeedback::CountShown() const {
    GameObject* c = _count.Get();
    Text* t = _countText.Get();
    // The label keeps its last text once hidden, so the active state decides.
    return c && t && c->ActiveSelf() ? t->GetText() : std::string();
}

void HudFeedback::ShowSafe() {
    GameObject* s = _safe.Get();
    if (!s) return;
    s->SetActive(true);
    Pop(s->GetTransform(), 0.3f);
    GameSound::Play(FXSound::Goal_Safe, AudioType::Effect, 1, false);
}

bool HudFeedback::SafeShown() const {
    GameObject* s = _safe.Get();
    return s && s->ActiveSelf();
}

void HudFeedback::HideAll() {
    // A stopped task never reaches its own last lines, so the flag and the count are reset here by
    // hand.
    _countCor.Stop();
    _countingIn = false;
    if (GameObject* c = _count.Get()) c->SetActive(false);
    if (GameObject* s = _safe.Get()) s->SetActive(false);
}

} // namespace Orvane
