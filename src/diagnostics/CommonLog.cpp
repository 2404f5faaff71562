/*
 * Owns the system log and the per-player log, and gates the Log calls behind one switch that
 * starts off. Setting SN moves the player log to another file. The switch is not consulted when
 * UserLog or SystemLog is used directly.
 */
#include "diagnostics/CommonLog.h"

namespace Orvane {

namespace {
std::string& Serial() {
    static std::string sn;
    return sn;
}
bool& On() {
    static bool on = false;
    return on;
}
} // namespace

LogSystem& CommonLog::SystemLog() {
    static LogSystem log("QRM_log_System.txt", "");
    return log;
}

LogSystem& CommonLog::UserLog() {
    static LogSystem log;
    return log;
}

const std::string& CommonLog::SN() {
    return Serial();
}

void CommonLog::SN(const std::string& value) {
    Serial() = value;
    // Ended before the empty test, so clearing the serial also closes the previous player's file.
    UserLog().End();
    if (value.empty()) return;
    // Only the file name uses the cleaned copy, and SN() still returns the original: "A/1 b" opens
    // "QRM_log_(A_1_b).txt".
    std::string safe = value;
    for (char& c : safe) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_';
        if (!ok) c = '_';
    }
    UserLog().Begin("QRM_log_(" + safe + ").txt", "");
}

bool CommonLog::Enabled() {
    return On();
}
void CommonLog::Enabled(bool on) {
    On() = on;
}

void CommonLog::Log(std::string_view text) {
    if (Enabled()) SystemLog().Log(text);
}

void CommonLog::Log(const UString::Arg& value) {
    if (Enabled()) SystemLog().Log(value);
}

void CommonLog::Close() {
    SystemLog().End();
    UserLog().End();
    LogSystem::Instance().End();
}

} // namespace Orvane
