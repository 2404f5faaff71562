/*
 * Builds stamped console lines and passes them to the engine log. The plain overloads join
 * strings, while Logf and Logs fill a reused buffer that Emit converts to UTF-8. The buffers and
 * the tag filter are shared statics without a lock, so keep these calls on one thread. The filter
 * affects only the Log overload that takes a type.
 */
#include "diagnostics/CommonDebug.h"

#include <ctime>

#include "diagnostics/CommonLog.h"
#include "platform/engine/Log.h"
#include "platform/time/WallClock.h"

namespace Orvane {

namespace {
std::vector<std::string>& Filter() {
    static std::vector<std::string> f;
    return f;
}

std::string Stamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[40];
    // A four-digit year makes this 19 characters plus the terminator, well inside the 40 bytes.
    std::strftime(buf, sizeof buf, "%d/%m/%Y %H:%M:%S", &tm);
    return buf;
}
} // namespace

std::string CommonDebug::tag() {
    std::string s = "[";
    s += Stamp();
    s += ']';
    return s;
}

UString& CommonDebug::Line() {
    // Joins values without allocating; 200 units, longer lines are cut.
    static UString sb(200);
    return sb;
}

UString& CommonDebug::FormatLine() {
    static UString line(8000);
    return line;
}

void CommonDebug::AppendTag(UString& b) {
    b.Append(u'[').Append(std::string_view(Stamp())).Append(u']');
}

// Catching per value lets Logs go on to the remaining values after one does not fit.
void CommonDebug::AppendSafe(UString& b, const UString::Arg& a) {
    try {
        b.AppendArg(a);
    } catch (const std::out_of_range&) {
        // A console line that does not fit is cut, not lost.
    }
}

// Level 2 is an error, 1 a warning and any other number information; Logf and Logs pass 0.
void CommonDebug::Emit(int level, const UString& b) {
    std::string line = b.ToUtf8();
    if (level == 2)
        Orvane::Log::Error(line);
    else if (level == 1)
        Orvane::Log::Warning(line);
    else
        Orvane::Log::Info(line);
}

void CommonDebug::SetTagFilter(std::vector<std::string> types) {
    Filter() = std::move(types);
}

// Types must match exactly, including case.
bool CommonDebug::TagShown(std::string_view type) {
    if (Filter().empty()) return true;
    for (const std::string& t : Filter())
        if (t == type) return true;
    return false;
}

void CommonDebug::Log(std::string_view type, std::string_view text, std::string_view color) {
    // Tested first, so a hidden line costs no time stamp or string building.
    if (!TagShown(type)) return;
    Orvane::Log::Info(tag() + "<color=" + std::string(color) + "><b>" + std::string(type) + "</b>  " +
                      std::string(text) + "</color>");
}

void CommonDebug::Log(std::string_view text) {
    Orvane::Log::Info(tag() + std::string(text));
}
void CommonDebug::LogWarning(std::string_view text) {
    Orvane::Log::Warning(tag() + std::string(text));
}
void CommonDebug::LogError(std::string_view text) {
    Orvane::Log::Error(tag() + std::string(text));
}
void CommonDebug::LogException(const std::exception& e) {
    Orvane::Log::Error(e.what());
}
void CommonDebug::Close() {
    CommonLog::Close();
}

} // namespace Orvane
