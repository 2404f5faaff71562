#pragma once
// Builds the three result popups and the tutorial under the in-game interface and connects the game
// flow to them.
namespace Orvane {
class Transform;
namespace ResultPopups {
void Build(Transform* parent);
} // namespace ResultPopups
} // namespace Orvane
