#pragma once
#include "data/CSVDataManager.h"

namespace Orvane::NotificationInfoUtility {

// The NotificationInfo rows in table order; null before loading.
inline const NotificationInfoTable* NotificationInfoData() {
    return CSVDataManager::Instance()->NOTIFICATIONINFO();
}

} // namespace Orvane::NotificationInfoUtility
