#pragma once
// The sound of one run: its sound manager, made on an object of its own ("SoundManager", kept across
// scenes) the first time it is asked for once the engine runs, and gone with the engine.
namespace Orvane {

class SoundManager;

class GameAudio {
public:
    SoundManager& Manager();
};

} // namespace Orvane
