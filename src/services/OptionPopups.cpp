/*
 * Creates the four option popups under one parent and opens the settings popup on request; that
 * request does nothing while no settings popup exists.
 */
#include "services/OptionPopups.h"

#include "localization/LanguagePopup.h"
#include "services/AgePopup.h"
#include "services/NotificationPolicyPopup.h"
#include "services/SettingPopup.h"

namespace Orvane::OptionPopups {

void Build(Transform* parent) {
    SettingPopup::Create(parent);
    LanguagePopup::Create(parent);
    AgePopup::Create(parent);
    NotificationPolicyPopup::Create(parent);
}

void OpenSettings() {
    if (SettingPopup* p = SettingPopup::Instance()) p->OpenPopup();
}

} // namespace Orvane::OptionPopups
