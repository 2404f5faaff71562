#pragma once
// The in-game HUD laid out for a phone held upright (1080 x 1920 reference), bound to MainUI.
namespace Orvane {

class MainUI;
class Button;

namespace HudBuilder {
MainUI* Build();
// The HUD's buttons, for the player bot and tests (null before Build).
Button* StartButton();
Button* RunButton();
Button* SettingButton();
Button* SkinShopButton();
// The last seconds' warning is a vignette: opacity (0..1, times the image's alpha) at a point of the
// screen (0..1 from the bottom-left); the middle of the screen, where the owl stands, stays clear.
float VignetteAlpha(float u, float v);
} // namespace HudBuilder

} // namespace Orvane
