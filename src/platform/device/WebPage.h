#pragma once
// The browser page around the game (the browser build only).
#include <string>

namespace Orvane::WebPage {

// The game has ended (the quit question confirmed): a page cannot close itself, so it says so.
void GameEnded(int exitCode);
// The work time of one frame in milliseconds. The page reads the figures back through
// Module._et_frame_ms(quantile) and marks the first frame in Module.etTimes.firstFrame.
void NoteFrame(double ms);
// Marks a moment of the start in Module.etTimes (milliseconds since the page began loading).
void MarkTime(const char* name);

// How long the page has been showing its own picture of the logo (it does while the game
// downloads), in seconds; 0 when it shows none.
float PageLogoSeconds();
// Takes the page's logo away: the game draws its own in its place from this frame on.
void HidePageLogo();

// True when files written so far are still on their way to IndexedDB; the frame loop is then paused
// and resumes by itself once they are stored, so that the game goes on only from saved data.
bool HoldForSaves();

// Hands a picture and its text to the browser's share sheet (the Web Share API) where it can take
// files, else offers the picture as a download. The file is read from the page's file system.
void SharePicture(const std::string& pngPath, const std::string& text);
// Shows a notification through the Notifications API; false when the page has no permission for it.
bool Notify(const std::string& title, const std::string& body);
// Asks the browser for permission to show notifications (the answer arrives on its own).
void RequestNotificationPermission();

} // namespace Orvane::WebPage
