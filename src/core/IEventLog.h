#pragma once
// The analytics event log as the lower layers see it.
#include <string>

namespace Orvane {

class IEventLog {
public:
    virtual ~IEventLog() = default;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter, int value) = 0;
};

} // namespace Orvane
