#pragma once
// Whether the player's own files (saves, preferences) are being written. Their writers report each
// attempt here; one listener, the game's notice to the player, hears every failure with its reason.
// Failures are counted so that a caller can tell whether saving has recovered.
#include <functional>
#include <string>

namespace Orvane::PlayerFileWrites {

void Report(bool written, const std::string& error = {});
// `onFailure` runs on the writer's thread; an empty function stops listening.
void SetFailureListener(std::function<void(const std::string& error)> onFailure);

// Failed writes since the start (or the last reset), and whether the latest attempt failed.
int Failures();
bool Failing();
void ResetForTests();

} // namespace Orvane::PlayerFileWrites
