#pragma once
// Builds the settings, language, age and notification-notice popups into the in-game scene.
namespace Orvane {
class Transform;
namespace OptionPopups {
void Build(Transform* parent);
// Opens the settings popup (the HUD's settings button).
void OpenSettings();
} // namespace OptionPopups
} // namespace Orvane
