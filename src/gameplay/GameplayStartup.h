#pragma once
// What the gameplay layer gives the program: the in-game field builder, the count of finished games
// for --games and the --summary line. Call once before RunApp.
namespace Orvane::GameplayStartup {
void Install();
} // namespace Orvane::GameplayStartup
