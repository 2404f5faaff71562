/*
 * Plays the mix through SDL's audio queue rather than a callback: FramesWanted measures how far
 * the queue is below its target, and Submit appends the frames mixed to fill it. Until Open
 * succeeds, and again after Close, the device handle is zero and those calls do nothing.
 */
#include "platform/audio/AudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.h"

namespace Orvane {

std::unique_ptr<AudioBackend> OpenDeviceAudio(std::string& error) {
    auto dev = std::make_unique<SdlAudioBackend>();
    if (!dev->Open(error)) return nullptr;
    return dev;
}

bool SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // The callback stays null from the zero initialisation, which is what puts SDL in the queueing
    // mode Submit relies on.
    SDL_AudioSpec want{}, have{};
    want.freq = AudioFormat::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = AudioFormat::kChannels;
    want.samples = 512;
    // No format changes allowed: SDL converts if the hardware wants something else.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        error = SDL_GetError();
        // Undone here because Close returns early when there is no device.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    _deviceFrames = have.samples > 0 ? have.samples : 512;
    // SDL opens a device paused; without this the queue would never drain.
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

int SdlAudioBackend::FramesWanted(double frameSeconds) {
    if (!_device) return 0;
    int queued = static_cast<int>(SDL_GetQueuedAudioSize(_device) / (sizeof(float) * AudioFormat::kChannels));
    // Keep two device buffers plus one frame of the game loop queued: about 40 ms at 60 fps.
    int frameFrames = static_cast<int>(std::ceil(std::clamp(frameSeconds, 0.0, 0.1) * AudioFormat::kSampleRate));
    // With 512-frame buffers and an 800-frame loop the target is 1824: 1500 queued asks for 324,
    // 2000 queued for none.
    int target = 2 * _deviceFrames + frameFrames;
    return std::max(0, target - queued);
}

void SdlAudioBackend::Submit(const float* interleaved, int frames) {
    if (!_device || frames <= 0) return;
    SDL_QueueAudio(_device, interleaved, static_cast<Uint32>(frames * sizeof(float) * AudioFormat::kChannels));
}

void SdlAudioBackend::Close() {
    if (!_device) return;
    SDL_CloseAudioDevice(_device);
    _device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace Orvane
