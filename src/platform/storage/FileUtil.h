#pragma once
// Whole-file reads and crash-safe whole-file writes.
//
// WriteFileAtomic never leaves a torn file behind: the bytes go to a temporary file in the same
// directory, which is flushed to the disk, renamed over the target and followed by a flush of the
// directory. After a crash or power loss the target holds either the old or the new content.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::FileUtil {

// On failure `error` (if given) says why; the temporary file is removed and the target is untouched,
// except when only the final flush of the directory failed (the new content is in place then).
bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                     std::string* error = nullptr);
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

// Keeps `bytes` beside `path` as `<path>.<UTC time>.<suffix>` (GameData.data.20261226-101500.unreadable;
// "_2", "_3", ... after the time when that name is taken) and never replaces an earlier copy. When a
// copy with the same bytes is there already (also one named `<path>.<suffix>`), nothing is written.
// Answers the path holding the bytes, or none (`error` says why).
struct KeptCopy {
    std::string path;
    bool existed = false;  // an identical copy was there already
};
std::optional<KeptCopy> KeepCopy(const std::string& path, const std::vector<uint8_t>& bytes,
                                 const std::string& suffix, int64_t unixSeconds, std::string* error = nullptr);

// Renames `path` to a name of the same form that nothing has yet, without reading it (for files too
// large to copy); answers the new name.
std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix, int64_t unixSeconds,
                                     std::string* error = nullptr);

// None when the file does not exist or cannot be read, or holds more than `maxBytes` (then
// `*tooLarge` is set and no more than that is read into memory).
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error = nullptr,
                                             size_t maxBytes = SIZE_MAX, bool* tooLarge = nullptr);

// Removes what a crash in the middle of WriteFileAtomic(path) may have left beside `path`
// (its temporary files); answers how many were removed. Call it only while nobody writes `path`.
int RemoveStaleTemporaries(const std::string& path);

bool Exists(const std::string& path);
// Creates the directory and its parents; true when it exists afterwards.
bool EnsureDirectory(const std::string& path, std::string* error = nullptr);
// Removes a file and flushes its directory; true when it is gone (also when it never existed).
bool RemoveFile(const std::string& path, std::string* error = nullptr);

} // namespace Orvane::FileUtil
