#pragma once
// Teaches the resource loader our two sound asset types: clips (".wav", ".ogg") and mixers (".json").
namespace Orvane::SoundResources {
// Safe to call more than once.
void RegisterTypes();
} // namespace Orvane::SoundResources
