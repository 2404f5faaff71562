// The preference store loader on arbitrary bytes: it must never crash, and whatever it reads
// must write and read back to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/storage/PreferenceStore.h"

using namespace Orvane;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto values = PreferenceStore::Parse(data, size);
    if (!values) return 0;
    std::string text = PreferenceStore::Serialize(*values);
    auto back = PreferenceStore::Parse(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (!back || *back != *values) std::abort();
    return 0;
}
