#pragma once
// The game's dialogs as the lower layers see them; the message box itself lives with the popups.
#include <string>

namespace Orvane {

class IDialogs {
public:
    virtual ~IDialogs() = default;
    // Builds the scene's message box (each scene builds its dialogs as it starts; a second one
    // removes itself).
    virtual void CreateMessageBox() = 0;
    // A message with a confirm button, e.g. the offline notice of a button that needs the network.
    virtual void Notice(const std::string& text) = 0;
};

} // namespace Orvane
