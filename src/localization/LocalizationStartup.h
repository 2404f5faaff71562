#pragma once
// Hooks localization into the application core's start-up.

namespace Orvane::LocalizationStartup {

// The options take their default language from the device (GetDefaultLanguage), and the Fonts
// step loads the font of the chosen language once the options and tables are in.
void Register();

} // namespace Orvane::LocalizationStartup
