/*
 * Returns the existing sound manager, or adds one to a new object and looks it up again.
 */
#include "audio/GameAudio.h"

#include "audio/SoundManager.h"
#include "platform/engine/GameObject.h"

namespace Orvane {

SoundManager& GameAudio::Manager() {
    if (SoundManager* existing = SoundManager::Existing()) return *existing;
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    return *SoundManager::Existing();
}

} // namespace Orvane
