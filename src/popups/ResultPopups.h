#pragma once
// Builds the three result popups, the tutorial, the skin store and the skin box under the in-game
// interface; PopupFlow opens them.
namespace Orvane {
class Transform;
namespace ResultPopups {
void Build(Transform* parent);
} // namespace ResultPopups
} // namespace Orvane
