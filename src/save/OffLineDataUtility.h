#pragma once
// The save-file format: a record's JSON (indented, members in declaration order), UTF-8,
// encrypted with the file cipher, as the whole file. Writes are atomic: a crash mid-save leaves
// the previous file, never a torn one.
#include <optional>
#include <string>
#include <vector>

#include "save/EncryptionUtility.h"
#include "save/SaveJson.h"

namespace Orvane {

class OffLineDataUtility {
public:
    using Bytes = std::vector<uint8_t>;

    // `dataPath` is appended to the persistent data directory ("/Data/GameData.data").
    static std::string FullPath(const std::string& dataPath);

    // T has `Json ToJson() const` and `static T FromJson(const Json&)`.
    // Written through FileWriteQueue: during a frame in the background (true once on its way),
    // otherwise at once. False when it cannot be encoded or was written at once and failed. A failed
    // write is logged and reported to PlayerFileWrites on the main thread; the old file is kept.
    template <class T> static bool SaveData(const std::string& dataPath, const T& obj) {
        return WriteRecord(dataPath, obj.ToJson());
    }

    // None when there is no file or it cannot be read, decrypted or parsed.
    template <class T> static std::optional<T> LoadData(const std::string& dataPath) {
        auto json = ReadRecord(dataPath);
        if (!json) return std::nullopt;
        return T::FromJson(*json);
    }

    // The layers between a record's JSON and the stored bytes, shared with the cloud copy.
    static std::optional<Bytes> EncodeRecord(const SaveJson::Json& json);
    // None unless the bytes decrypt to UTF-8 JSON text holding one object, within the size and
    // nesting caps of saves; `error` (if given) then says why.
    static std::optional<SaveJson::Json> DecodeRecord(const Bytes& bytes, std::string* error = nullptr);

    static bool WriteRecord(const std::string& dataPath, const SaveJson::Json& json);
    static std::optional<SaveJson::Json> ReadRecord(const std::string& dataPath);
};

} // namespace Orvane
