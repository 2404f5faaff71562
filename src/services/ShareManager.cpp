/*
 * Passes share and gallery requests to the platform's ShareSheet and reduces each outcome to one
 * bool for an optional callback. A share answers through the sheet's report, and only a successful
 * one replaces the remembered image path. A save starts at once when access is there; otherwise it
 * answers without waiting for the access request.
 */
#include "services/ShareManager.h"

#include "data/KeyValueInfoUtility.h"
#include "platform/engine/Log.h"
#include "platform/sdk/share/ShareSheet.h"
#include "ui/TextLookup.h"

namespace Orvane {

ShareManager* ShareManager::Instance() {
    if (ShareManager* m = Existing()) return m;
    return GameObject::Create("ShareManager")->AddComponent<ShareManager>();
}

std::string ShareManager::MarketUrl() {
    return KeyValueInfoUtility::GetValue<std::string>("MARKET_URL_ANDROID");
}

void ShareManager::ShareScreenShotUsingShareSheet(std::function<void(bool)> OnShareComplte) {
    ShareSheet::Show(TextLookup::Get("SHARE_TEXT"), MarketUrl(),
                     [keep = Bound(this, [this](const std::string& image) { _lastImage = image; }),
                      done = std::move(OnShareComplte)](const ShareSheet::Report& r) {
                         bool ok = r.result == ShareSheet::Result::Done;
                         // Stored before `done` runs, so a callback that reads LastSharedImage
                         // already gets the new path.
                         if (ok) keep(r.imagePath);
                         if (done) done(ok);
                     });
}

void ShareManager::SaveScreenShotToGallery(std::function<void(bool)> OnComplete) {
    if (ShareSheet::Gallery::ReadWriteAccess() == ShareSheet::Gallery::Access::Authorized) {
        ShareSheet::Gallery::SaveScreenshot(
            [done = std::move(OnComplete)](bool ok, const std::string& error) {
                if (ok)
                    Log::Info("Save image to gallery finished successfully.");
                else
                    Log::Info("Save image to gallery failed with error. Error: " + error);
                if (done) done(ok);
            });
        return;
    }
    ShareSheet::Gallery::RequestReadWriteAccess([](ShareSheet::Gallery::Access a) {
        // Indexed by the numeric value of Access, so the order must follow the enum: 1 prints
        // "Authorized".
        static const char* names[] = {"NotDetermined", "Authorized", "Denied"};
        Log::Info("Request for gallery access finished.");
        Log::Info(std::string("Gallery access status: ") + names[static_cast<int>(a)]);
    });
    // Granting access does not start the save, as the handler above only logs; the caller has to
    // ask again.
    if (OnComplete) OnComplete(false);
}

} // namespace Orvane
