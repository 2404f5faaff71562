#pragma once
// The game's event log: analytics (AnalyticsManager) behind the small interface the lower layers use.
#include "core/IEventLog.h"

namespace Orvane {

class AnalyticsEventLog : public IEventLog {
public:
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameter, int value) override;
};

} // namespace Orvane
