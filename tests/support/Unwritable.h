#pragma once
// Folders the test process cannot write to, as a player's full disk or read-only data folder:
//   ReadOnlyFolders ro({dir1, dir2});  // mode 0555; for root, the override of file modes is
//                                      // dropped from this thread (writes of other threads are not covered)
//   FileSizeLimit full(64);            // no file of this process grows past 64 bytes (EFBIG)
// Both undo themselves when they go.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

namespace Orvane::Testing {

class ReadOnlyFolders {
public:
    explicit ReadOnlyFolders(std::vector<std::string> dirs) : _dirs(std::move(dirs)) {
        for (const auto& d : _dirs) ::chmod(d.c_str(), 0555);
        _dropped = SetOverride(false);
    }
    ~ReadOnlyFolders() {
        if (_dropped) SetOverride(true);
        for (const auto& d : _dirs) ::chmod(d.c_str(), 0755);
    }
    ReadOnlyFolders(const ReadOnlyFolders&) = delete;
    ReadOnlyFolders& operator=(const ReadOnlyFolders&) = delete;

private:
    // Turns CAP_DAC_OVERRIDE in this thread's effective set on or off; true when it was on before.
    static bool SetOverride(bool on) {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[2]{};
        if (::syscall(SYS_capget, &header, data) != 0) return false;
        const unsigned bit = 1u << CAP_DAC_OVERRIDE;
        bool was = data[0].effective & bit;
        if (on) data[0].effective |= bit & data[0].permitted;
        else data[0].effective &= ~bit;
        ::syscall(SYS_capset, &header, data);
        return was;
    }
    std::vector<std::string> _dirs;
    bool _dropped = false;
};

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight{bytes, _old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _old{};
    void (*_oldHandler)(int) = SIG_DFL;
};

} // namespace Orvane::Testing
