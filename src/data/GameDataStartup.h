#pragma once
// Hooks the table loads into the application core's start-up (the Tables step).

namespace Orvane::GameDataStartup {

// Registers the Tables step: the shipped language table, then every table from the packaged
// resources. A table that fails is logged with its file, row and column and ends the game with
// exit code 3 instead of running on half-loaded data.
void Register();

} // namespace Orvane::GameDataStartup
