/*
 * Answers the game's language interface by forwarding to LanguageUtility and the options; the
 * stored language is normalized before it is named, so Max reads "English".
 */
#include "localization/LanguageService.h"

#include "localization/LanguageType.h"
#include "localization/LanguageUtility.h"
#include "save/OptionDataManager.h"

namespace Orvane {

std::string LanguageService::Text(const std::string& key) { return LanguageUtility::GetDescription(key); }

std::string LanguageService::LanguageName() {
    return LanguageTypes::Name(LanguageTypes::Normalize(OptionDataManager::Instance()->LanguageType()));
}

LanguageType LanguageService::DefaultLanguage() { return LanguageUtility::GetDefaultLanguage(); }

} // namespace Orvane
