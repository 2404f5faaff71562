/*
 * Replaces, reads, sets aside and removes whole files through POSIX calls, and reports failures as
 * text in an optional error string. Writes share one path: WriteTemporary puts flushed bytes in a
 * hidden file beside the target, then WriteFileAtomic renames it over the target, while KeepCopy
 * gives it a name that nothing has yet. Both then flush the directory that holds the name. No
 * state is kept between calls.
 */
#include "platform/storage/FileUtil.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace Orvane::FileUtil {

namespace {

// The errno value comes in as an argument, so it is read at the call, before the string work here
// or a later cleanup call can change it.
void SetError(std::string* error, const std::string& what, const std::string& path, int err) {
    if (error) *error = what + " " + path + ": " + std::strerror(err);
}

// "saves/a.dat" gives "saves", "a.dat" gives "." and "/a.dat" gives "/", so the answer can always
// be opened as a directory.
std::string DirOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left. A size of zero succeeds without a call.
bool WriteAll(int fd, const uint8_t* p, size_t n, int& err) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        // No progress and no errno: reported as an I/O error, since trying again could loop
        // forever.
        if (w == 0) {
            err = EIO;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

bool FsyncRetry(int fd, int& err) {
    for (;;) {
        if (::fsync(fd) == 0) return true;
        if (errno == EINTR) continue;
        err = errno;
        return false;
    }
}

// Flushing a directory needs a descriptor of its own, and opening it read-only is enough for
// fsync.
bool SyncDirectory(const std::string& dir, std::string* error) {
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) {
        SetError(error, "cannot open directory", dir, errno);
        return false;
    }
    int err = 0;
    bool ok = FsyncRetry(dfd, err);
    if (!ok) SetError(error, "cannot flush directory", dir, err);
    // A close error is told only when the flush succeeded, so the first failure's reason is not
    // overwritten.
    if (::close(dfd) != 0 && ok) {
        SetError(error, "cannot close directory", dir, errno);
        ok = false;
    }
    return ok;
}

// Writes the bytes to a fresh temporary file beside `path`, flushed; answers its name.
std::optional<std::string> WriteTemporary(const std::string& path, const void* data, size_t size,
                                          std::string* error) {
    // For "/s/a.dat" this is "/s/.a.dat.tmp.XXXXXX". The same directory keeps the later rename
    // within one file system, and RemoveStaleTemporaries looks for exactly this form, so change
    // both together.
    std::string tmpl = DirOf(path) + "/." + BaseOf(path) + ".tmp.XXXXXX";
    // mkostemp writes the chosen letters over the X's, so it needs a writable, null-terminated
    // buffer.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create temporary file for", path, errno);
        return std::nullopt;
    }
    const std::string tmp(name.data());
    auto fail = [&](const std::string& what, int err) -> std::optional<std::string> {
        SetError(error, what, path, err);
        ::unlink(tmp.c_str());
        return std::nullopt;
    };
    int err = 0;
    if (!WriteAll(fd, static_cast<const uint8_t*>(data), size, err)) {
        ::close(fd);
        return fail("cannot write", err);
    }
    // mkostemp creates 0600; a save file is the player's own, so keep that.
    if (!FsyncRetry(fd, err)) {
        ::close(fd);
        return fail("cannot flush", err);
    }
    // The descriptor is not closed a second time on failure; only the file is removed.
    if (::close(fd) != 0) return fail("cannot close", errno);
    return tmp;
}

// Second 0 gives "19700101-000000". A time that cannot be converted gives "0", which still makes a
// usable file name.
std::string UtcStamp(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    char buf[32];
    if (!::gmtime_r(&t, &tm) || std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm) == 0) return "0";
    return buf;
}

} // namespace

bool WriteFileAtomic(const std::string& path, const void* data, size_t size, std::string* error) {
    auto written = WriteTemporary(path, data, size, error);
    if (!written) {
        if (error) *error += "; the old file is kept";
        return false;
    }
    const std::string& tmp = *written;
    auto fail = [&](const std::string& what, int err) {
        SetError(error, what, path, err);
        if (error) *error += "; the old file is kept";
        ::unlink(tmp.c_str());
        return false;
    };
    const std::string dir = DirOf(path);
    // Up to here a failure leaves the target alone and removes the temporary file. Once the rename
    // succeeds the temporary name is gone, so a failed directory flush has nothing to clean up.
    if (::rename(tmp.c_str(), path.c_str()) != 0) return fail("cannot replace", errno);
    // The rename is durable only once the directory entry is on disk.
    if (!SyncDirectory(dir, error)) {
        // SyncDirectory has already filled in the reason; this puts the more important fact in
        // front of it.
        if (error) *error = "new content in place but not yet durable: " + *error;
        return false;
    }
#ifdef __EMSCRIPTEN__
    // In a browser the files live in memory; the page copies them to IndexedDB at once.
    EM_ASM({
        if (Module.etPersist) Module.etPersist();
    });
#endif
    return true;
}

bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    return WriteFileAtomic(path, bytes.data(), bytes.size(), error);
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
    return WriteFileAtomic(path, text.data(), text.size(), error);
}

namespace {

// Gives `from` the name `<path>.<UTC time>[_n].<suffix>` that nothing has yet; `from` is gone then.
std::optional<std::string> PlaceUnderFreshName(const std::string& from, const std::string& path,
                                               const std::string& suffix, int64_t unixSeconds, std::string* error) {
    const std::string stem = path + "." + UtcStamp(unixSeconds), tail = "." + suffix;
    // The first try has no number and the next ones get "_2", "_3" and so on up to "_9999", so
    // several copies within one second keep separate names.
    for (int n = 1; n < 10000; ++n) {
        std::string target = n == 1 ? stem + tail : stem + "_" + std::to_string(n) + tail;
        // link() never replaces a name, unlike rename(); where hard links are not supported, a
        // rename onto a name that is not there does the same for a single writer.
        bool placed = ::link(from.c_str(), target.c_str()) == 0;
        // The name was taken, perhaps only a moment ago; link() itself makes the check, so no gap
        // lies between looking and claiming.
        if (!placed && errno == EEXIST) continue;
        if (placed)
            ::unlink(from.c_str());
        else if (Exists(target))
            continue;
        else if (::rename(from.c_str(), target.c_str()) != 0)
            break;
        if (!SyncDirectory(DirOf(path), error)) return std::nullopt;
        return target;
    }
    SetError(error, "cannot set aside", path, errno);
    return std::nullopt;
}

} // namespace

// Looks for an identical copy first, so that keeping the same bytes again and again does not fill
// the directory.
std::optional<KeptCopy> KeepCopy(const std::string& path, const std::vector<uint8_t>& bytes,
                                 const std::string& suffix, int64_t unixSeconds, std::string* error) {
    const std::string dir = DirOf(path), prefix = BaseOf(path) + ".", tail = "." + suffix;
    auto isCopy = [&](const std::string& name) {
        // Needs its own test: in "a.dat.bad" the prefix "a.dat." and the tail ".bad" share a dot,
        // so the name has 9 characters, fewer than the 6 + 4 the general test must exceed.
        if (name == prefix + suffix) return true;
        return name.size() > prefix.size() + tail.size() && name.compare(0, prefix.size(), prefix) == 0 &&
               name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec), end;
    // An error while listing just ends the search; the copy is then written as if none had been
    // found.
    for (; !ec && it != end; it.increment(ec)) {
        if (!isCopy(it->path().filename().string())) continue;
        std::error_code sizeEc;
        // Comparing sizes first avoids reading files that cannot match.
        if (std::filesystem::file_size(it->path(), sizeEc) != bytes.size() || sizeEc) continue;
        auto kept = ReadFile(it->path().string());
        if (kept && *kept == bytes) return KeptCopy{it->path().string(), true};
    }
    // The bytes are complete and flushed before they get their final name, so a crash cannot leave
    // a half-written copy under it.
    auto written = WriteTemporary(path, bytes.data(), bytes.size(), error);
    if (!written) return std::nullopt;
    auto placed = PlaceUnderFreshName(*written, path, suffix, unixSeconds, error);
    if (!placed) {
        ::unlink(written->c_str());
        return std::nullopt;
    }
    return KeptCopy{*placed, false};
}

std::optional<std::string> MoveAside(const std::string& path, const std::string& suffix, int64_t unixSeconds,
                                     std::string* error) {
    // The file itself is the one to be renamed, so it serves as both source and base of the new
    // name.
    return PlaceUnderFreshName(path, path, suffix, unixSeconds, error);
}

std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::string* error, size_t maxBytes,
                                             bool* tooLarge) {
    if (tooLarge) *tooLarge = false;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    auto refuse = [&]() -> std::optional<std::vector<uint8_t>> {
        if (error) *error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
        if (tooLarge) *tooLarge = true;
        ::close(fd);
        return std::nullopt;
    };
    struct stat st {};
    // Refuses a big regular file before reading any of it. When fstat fails or the file is of
    // another kind, the check in the read loop decides.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) > maxBytes)
        return refuse();
    // Never grows past maxBytes, so the subtraction in the loop cannot wrap. With a cap of 20000
    // and 16384 bytes held, a read of 3616 still fits and one of 3617 is refused.
    std::vector<uint8_t> out;
    uint8_t buf[16384];
    for (;;) {
        ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read", path, errno);
            ::close(fd);
            return std::nullopt;
        }
        if (r == 0) break;
        // The file may grow while it is read (or not be a regular file at all).
        if (static_cast<size_t>(r) > maxBytes - out.size()) return refuse();
        out.insert(out.end(), buf, buf + r);
    }
    ::close(fd);
    return out;
}

int RemoveStaleTemporaries(const std::string& path) {
    // Built by appending: g++ 12 at -O2 warns falsely (-Wrestrict) on "." + string + "...".
    std::string prefix = ".";
    prefix += BaseOf(path);
    prefix += ".tmp.";
    std::error_code ec;
    std::filesystem::directory_iterator it(DirOf(path), ec), end;
    int removed = 0;
    // The exact length matters: for "a" the prefix is ".a.tmp.", which also begins the longer
    // temporary names of a file called "a.tmp.b". A file that cannot be unlinked is skipped and
    // not counted.
    for (; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // mkostemp's suffix is six characters.
        if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0 &&
            ::unlink(it->path().c_str()) == 0)
            ++removed;
    }
    return removed;
}

// stat() follows symbolic links, so a link to nothing counts as absent, as does a path that cannot
// be looked up.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool EnsureDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // Whether the directory is there decides the result; ec only supplies the reason.
    if (std::filesystem::is_directory(path)) return true;
    if (error) *error = "cannot create directory " + path + ": " + (ec ? ec.message() : "not a directory");
    return false;
}

bool RemoveFile(const std::string& path, std::string* error) {
    if (::unlink(path.c_str()) != 0) {
        // Already gone counts as success, and without a flush, as this call changed nothing in the
        // directory.
        if (errno == ENOENT) return true;
        SetError(error, "cannot remove", path, errno);
        return false;
    }
    return SyncDirectory(DirOf(path), error);
}

} // namespace Orvane::FileUtil
