// The save-file loader on arbitrary bytes. The first byte picks the layer fed: odd, the bytes are
// the plain text (sealed with the file key first, so the JSON reader sees them); even, the bytes
// are the file itself. Whatever loads must save and load back to the same record.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "save/LocalGameData.h"
#include "save/LocalSkinData.h"
#include "save/OffLineDataUtility.h"

using namespace Orvane;

template <class T> static void CheckRoundTrip(const SaveJson::Json& json) {
    T record = T::FromJson(json);
    auto sealed = OffLineDataUtility::EncodeRecord(record.ToJson());
    if (!sealed || sealed->size() % 16 != 0) std::abort();
    auto back = OffLineDataUtility::DecodeRecord(*sealed);
    if (!back || !(T::FromJson(*back) == record)) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::vector<uint8_t> bytes(data + 1, data + size);
    std::optional<SaveJson::Json> json;
    if (data[0] & 1) {
        auto sealed = EncryptionUtility::EncryptData(bytes, EncryptType::File);
        if (!sealed) std::abort();
        json = OffLineDataUtility::DecodeRecord(*sealed);
    } else {
        json = OffLineDataUtility::DecodeRecord(bytes);
    }
    if (!json) return 0;
    CheckRoundTrip<LocalGameData>(*json);
    CheckRoundTrip<LocalSkinData>(*json);
    return 0;
}
