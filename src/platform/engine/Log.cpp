/*
 * Formats messages and writes them, stamped with local time, to stderr and optionally to a file.
 * The level helpers and the printf-style variants all end in Write, which takes the mutex, feeds
 * the capture, applies the level and then prints. Level, capture and file are state shared by the
 * whole process. The mutex is not recursive, so code that holds it must not log.
 */
#include "platform/engine/Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <sys/time.h>

namespace Orvane::Log {

namespace {
LogLevel g_level = LogLevel::Info;
bool g_capture = false;
std::vector<std::string> g_captured;
FILE* g_file = nullptr;
// Background jobs (decoding, file writes, downloads) log too.
std::mutex g_mutex;

const char* Tag(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "";
    }
}
} // namespace

void Write(LogLevel level, const std::string& text) {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Keeps the bare text, without stamp or tag, so a test compares the message alone.
    if (g_capture) g_captured.push_back(text);
    if (level < g_level) return;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm lt{};
    localtime_r(&tv.tv_sec, &lt);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d", lt.tm_hour, lt.tm_min, lt.tm_sec,
                  static_cast<int>(tv.tv_usec / 1000));
    // The text is passed as an argument, not as the format, so a % in it prints as it stands.
    std::fprintf(stderr, "[%s] %s: %s\n", stamp, Tag(level), text.c_str());
    if (g_file) {
        std::fprintf(g_file, "[%s] %s: %s\n", stamp, Tag(level), text.c_str());
        // Flushed line by line, so what was logged has left the process's buffer if it then
        // crashes.
        std::fflush(g_file);
    }
}

void Debug(const std::string& t) { Write(LogLevel::Debug, t); }
void Info(const std::string& t) { Write(LogLevel::Info, t); }
void Warning(const std::string& t) { Write(LogLevel::Warning, t); }
void Error(const std::string& t) { Write(LogLevel::Error, t); }

// Formats in two passes, one to measure and one to fill; a pass uses up its va_list, hence the
// copy. "%d/%d" with 3 and 10 measures 4, and the second pass gets 5 to make room for the
// terminator. An error or an empty result gives "".
std::string VFormat(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string s(static_cast<size_t>(n), '\0');
    std::vsnprintf(s.data(), s.size() + 1, fmt, ap);
    return s;
}

std::string Format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = VFormat(fmt, ap);
    va_end(ap);
    return s;
}

// A macro because va_start must run in the variadic function itself. It declares locals and relies
// on a parameter called fmt, so it fits once in a body.
#define ET_LOGF(level)                                                                                       \
    va_list ap;                                                                                              \
    va_start(ap, fmt);                                                                                       \
    std::string s = VFormat(fmt, ap);                                                                        \
    va_end(ap);                                                                                              \
    Write(level, s)

void Infof(const char* fmt, ...) { ET_LOGF(LogLevel::Info); }
void Warningf(const char* fmt, ...) { ET_LOGF(LogLevel::Warning); }
void Errorf(const char* fmt, ...) { ET_LOGF(LogLevel::Error); }
#undef ET_LOGF

void SetLevel(LogLevel level) { g_level = level; }
LogLevel Level() { return g_level; }

// Closes the previous file before opening the next. If the open fails, g_file is null and lines go
// to stderr only.
void SetFile(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_file) std::fclose(g_file);
    g_file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void StartCapture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_capture = true;
    g_captured.clear();
}
// Drops the captured lines too, so look at them before stopping.
void StopCapture() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_capture = false;
    g_captured.clear();
}
const std::vector<std::string>& Captured() { return g_captured; }
bool CapturedContains(const std::string& needle) {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto& l : g_captured)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

} // namespace Orvane::Log
