/*
 * Shows a smoothed frame time in an on-screen label. OnCreate builds the label, Update folds each
 * frame's duration into deltaTime, and the Refresh task started by OnEnable writes the text at a
 * slower pace so that it stays readable.
 */
#include "diagnostics/FPSDisplay.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/time/Time.h"
#include "platform/ui/UIBuilder.h"

namespace Orvane {

bool FPSDisplay::Wanted() {
    const char* v = std::getenv("EMBERTIDE_FPS_OVERLAY");
    return v && std::strcmp(v, "1") == 0;
}

FPSDisplay* FPSDisplay::Create() {
    if (FPSDisplay* d = Instance()) return d;
    // Above everything, toasts included: it is for the developer's eyes.
    UINode canvas = UIBuilder::Canvas("FPSDisplay", 32500);
    return canvas.Add<FPSDisplay>();
}

bool FPSDisplay::OnCreate() {
    if (!DontDestroyOnLoadObject<FPSDisplay>::OnCreate()) return false;
    UINode root(GetGameObject());
    UINode plate = root.Child("Plate", Anchor::TopLeft(330, 64, 16, -16))
                       .Image(Color(0, 0, 0, 0.55f))
                       .RaycastTarget(false);
    txt = plate.Child("Label", Anchor::Stretch(12, 0, 12, 0))
              .Label("", 34, TextAnchor::MiddleLeft, Color::Hex(0x9BF59B))
              .RaycastTarget(false)
              .Get<Text>();
    return true;
}

// Rounding to whole tenths first keeps the carry right: 9.96 ms becomes 100 tenths, "10.0". For
// 0.0167 s it gives 167 tenths and 1 / 0.0167 = 59.9, so "16.7 ms (60 fps)". Zero seconds shows 0
// fps instead of dividing.
std::string FPSDisplay::Describe(float seconds) {
    UString s(48);
    float ms = seconds * 1000.0f;
    long tenths = std::lround(ms * 10.0f);
    s.Append(tenths / 10).Append(u'.').Append(tenths % 10).Append(u" ms (");
    s.Append(seconds > 0 ? std::lround(1.0f / seconds) : 0L).Append(u" fps)");
    return s.ToUtf8();
}

const std::string& FPSDisplay::Shown() const {
    // A static empty string keeps the returned reference valid when there is no label.
    static const std::string none;
    return txt ? txt->GetText() : none;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame. Starting from 0 with steady 0.0167 s frames it
    // reads 0.00167, then 0.00317, so the first readings are low.
    deltaTime += (Time::UnscaledDeltaTime() - deltaTime) * 0.1f;
}

void FPSDisplay::OnEnable() {
    _refresh.Start(this, Refresh());
}

Task FPSDisplay::Refresh() {
    while (true) {
        if (Text* t = txt.Get()) t->SetText(Describe(deltaTime));
        co_await WaitForSecondsRealtime(1.0f);
    }
}

} // namespace Orvane
