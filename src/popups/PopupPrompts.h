#pragma once
// The dialogs, the notification-policy notice and the tracking question that the lower layers open,
// shown by the popups.
#include "core/IDialogs.h"
#include "scenes/PolicyNotice.h"
#include "services/TrackingQuestion.h"

namespace Orvane {

class PopupPrompts : public IDialogs, public IPolicyNotice, public ITrackingQuestion {
public:
    void CreateMessageBox() override;
    void Notice(const std::string& text) override;
    // The notice OptionPopups::Build made for this scene, if any.
    bool Open(std::function<void()> answered) override;
    bool IsOpen() override;
    void Open(std::function<void(TrackingStatus)> answered) override;
};

} // namespace Orvane
