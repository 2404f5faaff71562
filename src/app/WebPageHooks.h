#pragma once
// What the browser page may ask the game (the browser build only): see WebPageHooks.cpp.
namespace Orvane::WebPageHooks {

// After every frame (`frameMs` its work): marks the end of the logo, the first in-game frame (the
// frame that built the scene, and its work) and when the ready screen first shows.
void AfterFrame(double frameMs);

} // namespace Orvane::WebPageHooks
