#pragma once
// Building a localized label in screen code, the way UINode::Label builds a plain one:
//
//     LocalizedLabel(panel.Child("Title", Anchor::Top(800, 120, -40)), "MAIN_NOTICE_TITLE", 64);
//
// The label looks its key up when it comes up and draws in the current language's font.
#include <string>

#include "localization/CommonText.h"
#include "platform/ui/UIBuilder.h"

namespace Orvane {

struct LocalizedLabelOptions {
    int size = 40;
    TextAnchor align = TextAnchor::MiddleCenter;
    Color color = Color::White();
    bool wrap = false;      // character wrap (scripts without spaces)
    bool ellipsis = false;  // cut with "..." when too long for the box
    bool bestFit = false;   // shrink to the box, down to half the size
    bool followFontChanges = false;
};

// Adds a CommonText with `key` to `node` (an empty key: the text is set later by code).
CommonText* LocalizedLabel(const UINode& node, const std::string& key, const LocalizedLabelOptions& options);
CommonText* LocalizedLabel(const UINode& node, const std::string& key, int size = 40,
                           TextAnchor align = TextAnchor::MiddleCenter, Color color = Color::White());

} // namespace Orvane
