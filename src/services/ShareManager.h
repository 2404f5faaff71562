#pragma once
// Hands a screenshot of the current screen and the store page to the share sheet, and saves
// screenshots to the gallery. One instance, created on first use; survives scene changes.
#include <functional>
#include <string>

#include "core/CommonBehaviour.h"

namespace Orvane {

class ShareManager : public DontDestroyOnLoadObject<ShareManager> {
public:
    static ShareManager* Instance();
    static ShareManager* Existing() { return DontDestroyOnLoadObject<ShareManager>::Instance(); }

    // OnShareComplte(true) unless the sheet failed or was cancelled.
    void ShareScreenShotUsingShareSheet(std::function<void(bool)> OnShareComplte);
    // Saves when gallery access is already granted; otherwise asks for it and reports false at once.
    void SaveScreenShotToGallery(std::function<void(bool)> OnComplete);

    // The store page from the KeyValueInfo table.
    static std::string MarketUrl();
    // Where the last successful share was written ("" before).
    const std::string& LastSharedImage() const { return _lastImage; }

private:
    std::string _lastImage;
};

} // namespace Orvane
