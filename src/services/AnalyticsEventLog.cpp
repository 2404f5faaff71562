/*
 * Passes both kinds of event straight to the AnalyticsManager singleton, which creates itself on
 * first use and drops early events.
 */
#include "services/AnalyticsEventLog.h"

#include "services/AnalyticsManager.h"

namespace Orvane {

void AnalyticsEventLog::LogEvent(const std::string& name) { AnalyticsManager::Instance()->LogEvent(name); }

void AnalyticsEventLog::LogEvent(const std::string& name, const std::string& parameter, int value) {
    AnalyticsManager::Instance()->LogEvent(name, parameter, value);
}

} // namespace Orvane
