#pragma once
// Application-wide constants.
namespace Orvane::ConstantUtility {
constexpr int LayerOrderDistance = 100;    // sorting-order step between stacked popups
constexpr float TimeOut = 30.0f;           // default time-out of the loading block, seconds
constexpr int SURVIVOR_COUNT = 456;        // players shown at the start of a game
constexpr int FINAL_ROUND_SURVIVOR_COUNT = 10;
} // namespace Orvane::ConstantUtility
