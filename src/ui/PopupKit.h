#pragma once
// The one look of every popup: where it sits among the canvases, its palette, its frame (a canvas
// with a backdrop and a content group), panels, buttons, switches and text sizes.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/UIBuilder.h"

namespace Orvane {

class CommonText;

namespace PopupKit {
// Canvas orders: above the HUD; a popup opened from another sits higher; the dialogs above all.
constexpr int kResultOrder = 500;
constexpr int kSettingOrder = 600;
constexpr int kAgeOrder = 640;
constexpr int kLanguageOrder = 650;
constexpr int kPolicyOrder = 700;

// Palette.
const Color kPanel = Color::Hex(0xFFF6E8);
const Color kInk = Color::Hex(0x3B2A20);
const Color kMuted = Color::Hex(0x8A7A6E);
const Color kAccent = Color::Hex(0xF08A24);
const Color kGood = Color::Hex(0x3DA35D);
const Color kBad = Color::Hex(0xD64541);
const Color kGold = Color::Hex(0xFFC928);
const Color kOn = kGood;
const Color kOff = Color::Hex(0x9CA3AF);
const Color kRow = Color::Hex(0xF3E6D3);
const Color kDisabled = Color::Hex(0xC9BFB4);
const Color kCancel = Color::Hex(0x9A8F86);
const Color kClose = Color::Hex(0xC0502D);

// Text sizes.
constexpr int kTitleSize = 76;
constexpr int kButtonSize = 60;
constexpr int kOptionButtonSize = 56;
constexpr int kBodySize = 46;
// The in-game HUD's: big calls to action, counters and banners, the captions over counters.
constexpr int kHudButtonSize = 96;
constexpr int kHudValueSize = 72;
constexpr int kCaptionSize = 36;

// The kit's sprites, drawn once from signed distances: "round" (a rounded rectangle, sliced),
// "ring" (its outline, sliced), "shadow" (its soft shade, sliced), "clear", "disc", and the icons "close", "home", "share", "play",
// "check", "gear", "shirt", "person", "clock" (white on clear, tinted by the image); the confetti pieces
// "strip", "dot", "star" (white, tinted); "ingots", a pile of gold bars in its own colours.
SpriteRef Sprite(const std::string& name);
// The confetti pieces above, in the order given there.
const std::vector<std::string>& ConfettiPieces();
// Has the sprites painted off the frame loop, before the first popup wants them.
void PaintAhead();
// Gives an image node the rounded look (sliced "round").
UINode& Round(UINode& n);
// A rounded panel on a soft shadow.
UINode Card(UINode parent, const std::string& name, const Anchor& a, Color c = kPanel);
// A rounded title ribbon across the top of a panel, `height` tall.
UINode Ribbon(UINode panel, float height, Color c);
// An icon of the kit in a square of `size`, centred at (x, y) of its parent's centre.
UINode Icon(UINode parent, const std::string& icon, float size, float x = 0, float y = 0, Color c = Color::White());

// Puts the kit icon at the left of a plate button and moves its "Label" right to make room.
UINode& WithIcon(UINode& button, const std::string& icon);

struct Frame {
    UINode canvas;
    UINode backdrop;  // dims the game and takes the touches meant for it
    UINode group;     // the content the popup tweens scale
};
// Built under `host`, hidden until opened.
Frame Build(GameObject* host, const std::string& name, int sortingOrder = kResultOrder);
// A panel with a coloured title band showing the localized `titleKey`.
UINode Panel(UINode parent, const Anchor& a, const std::string& titleKey, Color band = kAccent);
// A coloured rounded plate on a darker lip: the body of every button. Its own image only holds the
// colour (and takes the touches); pressed, the face and everything on it sink onto the lip.
UINode Plate(UINode parent, const std::string& name, const Anchor& a, Color c);
// A button with a caption fixed by its caller (already in the current language).
UINode TextButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& text,
                  int size = kButtonSize);
// A button whose caption is the localized `key` (it follows a language change).
UINode LocalizedButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& key,
                       int size = kOptionButtonSize, CommonText** caption = nullptr);
// An on/off switch: green "on" plate with an "off" marker over it, shown while off. Answers the
// switch; `offMarker` is the marker.
UINode Switch(UINode parent, const Anchor& a, GameObject** offMarker);
// Keeps a plate's face and lip in its colour and sinks them while it is pressed.
class PlateLook : public Component {
public:
    static constexpr float kLip = 14;     // canvas units of lip under the face
    static constexpr float kTravel = 10;  // how far the face sinks when pressed
    void LateUpdate() override;
    bool Sunk() const { return _down; }

private:
    Color _shown{-1, -1, -1, -1}, _tint{-1, -1, -1, -1};
    bool _down = false;
};
} // namespace PopupKit

} // namespace Orvane
