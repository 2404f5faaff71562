#pragma once
namespace Orvane {
// Gives the program the whole game: the in-game field with the HUD, the result popups on top of it,
// the bot's hand on the popups under --autoplay, and the --games/--summary record.
void InstallGame();
} // namespace Orvane
