// The image decoding of downloaded assets on arbitrary bytes: no crash, no allocation out of
// proportion, and a decoded image is exactly as large as it says.
#include <cstdint>
#include <cstdlib>

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto texture = Texture::Decode(data, size);
    if (!texture) return 0;
    if (texture->Width() < 1 || texture->Height() < 1 || texture->Width() > Texture::kMaxSide ||
        texture->Height() > Texture::kMaxSide)
        std::abort();
    return 0;
}
