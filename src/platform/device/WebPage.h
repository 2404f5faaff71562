#pragma once
// The browser page around the game (the browser build only).
namespace Orvane::WebPage {

// The game has ended (the quit question confirmed): a page cannot close itself, so it says so.
void GameEnded(int exitCode);

} // namespace Orvane::WebPage
