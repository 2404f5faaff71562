#pragma once
// What the option popups (settings, language, age, notification notice) share: their frame on a
// canvas of its own above the HUD, the look of their panels, buttons and on/off switches.
#include <string>

#include "platform/ui/UIBuilder.h"

namespace Orvane {

class CommonText;

namespace OptionPopupKit {
// Above the result popups (500) and below the dialogs; a popup opened from another sits higher.
constexpr int kSettingOrder = 600;
constexpr int kLanguageOrder = 650;
constexpr int kAgeOrder = 640;
constexpr int kPolicyOrder = 700;

const Color kPanel = Color::Hex(0xFFF6E8);
const Color kInk = Color::Hex(0x3B2A20);
const Color kMuted = Color::Hex(0x8A7A6E);
const Color kAccent = Color::Hex(0xF08A24);
const Color kOn = Color::Hex(0x3DA35D);
const Color kOff = Color::Hex(0x9CA3AF);
const Color kRow = Color::Hex(0xF3E6D3);
const Color kDisabled = Color::Hex(0xC9BFB4);

struct Frame {
    UINode canvas;
    UINode backdrop;  // dims the game and takes the touches meant for it
    UINode group;     // the content the popup tweens scale
};
// Built under `host`, hidden until opened.
Frame Build(GameObject* host, const std::string& name, int sortingOrder);
// A panel with a coloured title band showing `titleKey`.
UINode Panel(UINode parent, const Anchor& a, const std::string& titleKey, Color band = kAccent);
// A coloured button whose caption is the localized `key`.
UINode MakeButton(UINode parent, const std::string& name, const Anchor& a, Color c, const std::string& key,
              int size = 56, CommonText** caption = nullptr);
// An on/off switch: green "on" plate with an "off" marker over it, shown while off. Answers the
// switch; `offMarker` is the marker.
UINode Switch(UINode parent, const Anchor& a, GameObject** offMarker);
} // namespace OptionPopupKit

} // namespace Orvane
