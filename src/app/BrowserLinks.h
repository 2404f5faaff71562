#pragma once
// Links open in the device's browser.
#include "core/ILinks.h"
#include "platform/device/Application.h"

namespace Orvane {

class BrowserLinks : public ILinks {
public:
    bool Open(const std::string& url) override { return Application::OpenURL(url); }
};

} // namespace Orvane
