// JSON from the content server on arbitrary bytes: the first byte picks the reader (even: the asset
// catalog, odd: a downloaded mixer). Neither may crash; a catalog may only hold usable entries.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Log.h"
#include "platform/resources/AssetService.h"

using namespace Orvane;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1) {
        AudioMixer::Parse("fuzz", text);
        return 0;
    }
    const std::string url = "https://cdn.test/embertide/live/Android/catalog_Product.json";
    auto catalog = ContentCatalog::Parse(text, url);
    if (!catalog) return 0;
    for (const CatalogEntry& e : catalog->Entries()) {
        // Every kept entry is fetchable over http(s) and names a checkable hash or none.
        if (e.key.empty() || (e.location.rfind("https://", 0) != 0 && e.location.rfind("http://", 0) != 0))
            std::abort();
        if (!e.hash.empty() && e.hash.size() != 64) std::abort();
        if (catalog->Locate(e.key, e.kind) == nullptr) std::abort();
    }
    return 0;
}
