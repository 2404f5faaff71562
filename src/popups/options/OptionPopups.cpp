/*
 * Creates the four option popups under one parent and opens the settings on request; OpenSettings
 * looks up the live instance and does nothing if there is none.
 */
#include "popups/options/OptionPopups.h"

#include "popups/options/LanguagePopup.h"
#include "popups/options/AgePopup.h"
#include "popups/options/NotificationPolicyPopup.h"
#include "popups/options/SettingPopup.h"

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
