#pragma once
// What the browser page may ask the game (the browser build only): see WebPageHooks.cpp.
namespace Orvane::WebPageHooks {

// After every frame: marks when the ready screen first shows.
void AfterFrame();

} // namespace Orvane::WebPageHooks
