#pragma once
namespace Orvane {
class Game;
// Gives the program the whole game: the in-game field with the HUD, the result popups on top of it,
// the bot's hand on the popups under --autoplay, and the --games/--summary record.
void InstallGame(Game& game);
} // namespace Orvane
