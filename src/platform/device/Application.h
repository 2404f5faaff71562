#pragma once
// Application-level calls: quit, screen sleep, opening a link.
#include <functional>
#include <string>

namespace Orvane {

namespace Application {
void Quit(int exitCode = 0);
// Keeps the screen awake while the game runs.
void SetScreenNeverSleeps(bool never);
bool ScreenNeverSleeps();
// Opens an http(s) link in the desktop's browser; anything else is refused.
bool OpenURL(const std::string& url);
// The platform name used in remote paths.
const char* PlatformName();
// Milliseconds since the process started (the kernel's count, 10 ms steps); negative when unknown.
double MillisecondsSinceProcessStart();
} // namespace Application

} // namespace Orvane
