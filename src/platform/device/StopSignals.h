#pragma once
// SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, a package upgrade) ask the main loop to quit
// as the player would; a second one ends the process at once. The handler only sets a flag: everything
// else happens on the main loop, where saving and logging are safe.
namespace Orvane::StopSignals {

void Install();
// The first stop signal received, or 0.
int Pending();
// "SIGTERM", "SIGINT", "SIGHUP", or "a stop signal".
const char* Name(int signal);
// Why the game stops, for the log: "Stopping on SIGTERM: ...".
const char* Reason(int signal);

} // namespace Orvane::StopSignals
