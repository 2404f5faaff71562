// The sound decoding of downloaded assets (WAV and OGG Vorbis, told apart by their magic) on
// arbitrary bytes: no crash, and a decoded clip holds whole frames of finite samples.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto clip = AudioClip::Decode("fuzz", data, size);
    if (!clip) return 0;
    if (clip->Channels() < 1 || clip->Channels() > 2 ||
        clip->Buffer().size() != static_cast<size_t>(clip->Samples()) * clip->Channels())
        std::abort();
    for (float s : clip->Buffer())
        if (!std::isfinite(s)) std::abort();
    return 0;
}
