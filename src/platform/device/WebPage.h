#pragma once
// The browser page around the game (the browser build only).
namespace Orvane::WebPage {

// The game has ended (the quit question confirmed): a page cannot close itself, so it says so.
void GameEnded(int exitCode);
// The work time of one frame in milliseconds. The page reads the figures back through
// Module._et_frame_ms(quantile) and marks the first frame in Module.etTimes.firstFrame.
void NoteFrame(double ms);
// Marks a moment of the start in Module.etTimes (milliseconds since the page began loading).
void MarkTime(const char* name);

} // namespace Orvane::WebPage
