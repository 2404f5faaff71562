#pragma once
// Our social SDK stand-in: initializes asynchronously and records app activations in the log. Its
// state belongs to the running engine.
#include <functional>

namespace Orvane::SocialSdk {

bool IsInitialized();
// onInitComplete runs when ready; onHideGame(true) while the SDK covers the game, (false) after.
void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame);
void ActivateApp();
int ActivationCount();

} // namespace Orvane::SocialSdk
