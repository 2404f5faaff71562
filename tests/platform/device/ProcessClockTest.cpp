#include <gtest/gtest.h>

#include "platform/device/Application.h"

namespace Orvane {
namespace {

// The process started before the test and not a day ago; the count does not run backwards.
TEST(ProcessClock, CountsFromTheProcessStart) {
    double first = Application::MillisecondsSinceProcessStart();
    double second = Application::MillisecondsSinceProcessStart();
    EXPECT_GE(first, 0.0);
    EXPECT_LT(first, 24 * 3600 * 1000.0);
    EXPECT_GE(second, first);
}

} // namespace
} // namespace Orvane
