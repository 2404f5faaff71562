/*
 * Checks the easing curves at both ends and the mapping between eases and names.
 */
#include <gtest/gtest.h>

#include "platform/tween/Ease.h"

namespace Orvane {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < static_cast<int>(Ease::Max); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseUtility::Evaluate(e, 0), 0) << EaseUtility::Name(e);
        EXPECT_FLOAT_EQ(EaseUtility::Evaluate(e, 1), 1) << EaseUtility::Name(e);
        // Just short of the end the curve must already be near 1, so a jump hidden by the exact
        // end value fails here.
        EXPECT_NEAR(EaseUtility::Evaluate(e, 0.99999f), 1, 0.01f) << EaseUtility::Name(e);
    }
}

TEST(EaseTest, UnsetMeansOutQuad) {
    // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(EaseUtility::Evaluate(Ease::Unset, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(EaseUtility::Evaluate(Ease::InQuad, 0.5f), 0.25f);
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAnswerNone) {
    for (int i = 0; i < static_cast<int>(Ease::Max); ++i) {
        Ease e = static_cast<Ease>(i);
        EXPECT_EQ(EaseUtility::FromName(EaseUtility::Name(e)), e);
    }
    EXPECT_EQ(EaseUtility::FromName("inquad"), Ease::InQuad);
    EXPECT_FALSE(EaseUtility::FromName("InQuadratic").has_value());
}

} // namespace Orvane
