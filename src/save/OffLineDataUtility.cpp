#include "save/OffLineDataUtility.h"

#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/FileWriteQueue.h"
#include "platform/storage/JsonReader.h"
#include "platform/storage/PlayerFileWrites.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"

namespace Orvane {

namespace {
int64_t NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(WallClock::Now().time_since_epoch()).count();
}
} // namespace

std::string OffLineDataUtility::FullPath(const std::string& dataPath) {
    return StoragePaths::PersistentDataDir() + dataPath;
}

std::optional<OffLineDataUtility::Bytes> OffLineDataUtility::EncodeRecord(const SaveJson::Json& json) {
    // Strings in records are UTF-8 already; anything else is replaced rather than failing the save.
    std::string text = json.dump(4, ' ', false, SaveJson::Json::error_handler_t::replace);
    return EncryptionUtility::EncryptData(Bytes(text.begin(), text.end()), EncryptType::File);
}

std::optional<SaveJson::Json> OffLineDataUtility::DecodeRecord(const Bytes& bytes, std::string* error) {
    auto plain = EncryptionUtility::DecryptData(bytes, EncryptType::File);
    if (!plain) {
        if (error) *error = "does not decrypt (damaged or another key)";
        return std::nullopt;
    }
    // The parser checks UTF-8 in strings and rejects anything but JSON text.
    auto json = JsonReader::Parse<SaveJson::Json>(*plain, error, JsonReader::Caps::Save);
    if (json && !json->is_object()) {
        if (error) *error = "holds no record";
        return std::nullopt;
    }
    return json;
}

bool OffLineDataUtility::WriteRecord(const std::string& dataPath, const SaveJson::Json& json) {
    const std::string path = FullPath(dataPath);
    auto bytes = EncodeRecord(json);
    if (!bytes) {
        Log::Error("Save: cannot encrypt " + path);
        return false;
    }
    // During a frame the two flushes to the disk happen on the writer's thread; the outcome comes
    // back on the main thread.
    return FileWriteQueue::Write(path, std::move(*bytes), [](bool written, const std::string& error) {
        if (!written) Log::Error("Save: " + error);
        PlayerFileWrites::Report(written, error);
    });
}

std::optional<SaveJson::Json> OffLineDataUtility::ReadRecord(const std::string& dataPath) {
    const std::string path = FullPath(dataPath);
    // What is still on its way to the disk is read back as written.
    FileWriteQueue::Flush();
    // Files are read only at start, before anything saves: a good moment to sweep up what an
    // interrupted save left behind.
    if (int n = FileUtil::RemoveStaleTemporaries(path); n > 0)
        Log::Info(Log::Format("Save: removed %d unfinished temporary files of %s", n, path.c_str()));
    if (!FileUtil::Exists(path)) return std::nullopt;
    std::string error;
    bool tooLarge = false;
    // The cipher adds at most one block to the text.
    auto bytes = FileUtil::ReadFile(path, &error, JsonReader::Caps::Save.maxBytes + 16, &tooLarge);
    if (!bytes && tooLarge) {
        // Far too big to be ours, and not worth a copy: moved aside whole, so the next save
        // does not destroy it.
        std::string moveError;
        auto moved = FileUtil::MoveAside(path, "unreadable", NowUnixSeconds(), &moveError);
        Log::Warning("Save: " + error + "; starting fresh" +
                     (moved ? ", it is now " + *moved : "; it cannot be moved aside: " + moveError));
        return std::nullopt;
    }
    if (!bytes) {
        Log::Warning("Save: " + error);
        return std::nullopt;
    }
    std::string why;
    auto json = DecodeRecord(*bytes, &why);
    if (!json) {
        // The next save replaces the file; keep the unreadable bytes aside so that nothing a
        // player had is destroyed without a trace (a wrong key setting is recoverable this way).
        // Each unreadable file gets a copy of its own: a second wrong start must not replace the first.
        std::string keepError;
        auto kept = FileUtil::KeepCopy(path, *bytes, "unreadable", NowUnixSeconds(), &keepError);
        const std::string what = "Save: " + path + " cannot be read (" + why + "); starting fresh";
        if (!kept)
            Log::Warning(what + "; " + keepError);
        else if (kept->existed)
            Log::Warning(what + ", the same bytes are kept in " + kept->path);
        else
            Log::Warning(what + ", a copy is in " + kept->path);
    }
    return json;
}

} // namespace Orvane
