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
} // namespace HudBuilder

} // namespace Orvane
