#pragma once
// The game's two log files: the system log "QRM_log_System.txt", and a per-player log
// "QRM_log_(SN).txt" once the player's serial is known. Writing is off unless turned on
// (development runs): the game as shipped writes nothing through it.
#include <string>
#include <string_view>

#include "diagnostics/LogSystem.h"

namespace Orvane {

class CommonLog {
public:
    static const std::string& SN();
    // Closes the player's log; a non-empty serial opens "QRM_log_({0}).txt" (characters other than
    // letters, digits, '-' and '_' become '_', so a serial never leaves the logs folder).
    static void SN(const std::string& value);

    static bool Enabled();
    static void Enabled(bool on);

    // To the system log, when enabled.
    static void Log(std::string_view text);
    static void Log(const char* text) { Log(std::string_view(text ? text : "")); }
    static void Log(const UString::Arg& value);
    template <class... A> static void Log(std::string_view format, const A&... args) {
        if (Enabled()) SystemLog().Log(format, args...);
    }
    static void Close();

    static LogSystem& SystemLog();
    static LogSystem& UserLog();
};

} // namespace Orvane
