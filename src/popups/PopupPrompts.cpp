/*
 * Forwards requests made through interfaces to the concrete dialogs, so the callers need not know
 * the popup classes.
 */
#include "popups/PopupPrompts.h"

#include "popups/dialogs/MessageBox.h"
#include "popups/dialogs/TrackingConsentPopup.h"
#include "popups/options/NotificationPolicyPopup.h"

namespace Orvane {

void PopupPrompts::CreateMessageBox() { MessageBox::Create(); }

void PopupPrompts::Notice(const std::string& text) {
    MessageBoxUtility::MessageBoxConfirm(text, {}, {}, BtnStringType::Confirm_Cancel);
}

bool PopupPrompts::Open(std::function<void()> answered) {
    NotificationPolicyPopup* notice = NotificationPolicyPopup::Instance();
    // False means there is no notice and `answered` is dropped uncalled, so the caller has to go
    // on by itself.
    if (!notice) return false;
    notice->Open(std::move(answered));
    return true;
}

bool PopupPrompts::IsOpen() {
    TrackingConsentPopup* popup = TrackingConsentPopup::Instance();
    return popup && popup->IsOpen();
}

void PopupPrompts::Open(std::function<void(TrackingStatus)> answered) {
    TrackingConsentPopup* popup = TrackingConsentPopup::Instance();
    // Made on first use, without a parent; later calls reuse the live one.
    if (!popup) popup = TrackingConsentPopup::Create(nullptr);
    popup->Open(std::move(answered));
}

} // namespace Orvane
