// The preference store loader on arbitrary bytes: it must never crash, and whatever it reads
// must write and read back to the same values; date texts in it must read back safely.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/storage/PreferenceStore.h"
#include "save/DateTimeBinary.h"

using namespace Orvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = PreferenceStore::Parse(data, size);
    if (!values) return 0;
    std::string text = PreferenceStore::Serialize(*values);
    auto back = PreferenceStore::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!back || *back != *values) std::abort();
    // "RateTime" and any other text that may hold a date: reading it back must be safe.
    for (const auto& [key, value] : *values)
        if (auto* text = std::get_if<std::string>(&value))
            if (auto binary = DateTimeBinary::Parse(*text)) (void)DateTimeBinary::FromBinary(*binary);
    return 0;
}
