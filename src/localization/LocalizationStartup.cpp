/*
 * Reports an unknown language option right away, then registers a start-up step that loads the
 * font. The language is read only when that step runs.
 */
#include "localization/LocalizationStartup.h"

#include "core/GameManager.h"
#include "localization/FontUtility.h"
#include "localization/LanguageUtility.h"
#include "localization/SystemLanguage.h"

namespace Orvane::LocalizationStartup {

void Register() {
    DeviceLanguage::ReportUnknownLangOption();
    GameManager::SetStartupStep(GameManager::StartupStep::Fonts, [] {
        FontUtility::Instance()->GetFontResource(LanguageUtility::CurrentLanguage());
    });
}

} // namespace Orvane::LocalizationStartup
