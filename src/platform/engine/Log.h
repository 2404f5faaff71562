#pragma once
// The engine's log: one line per message on stderr (and optionally a file), capturable by tests.
#include <cstdarg>
#include <functional>
#include <string>
#include <vector>

namespace Orvane {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Silent = 4 };

namespace Log {
void Write(LogLevel level, const std::string& text);
void Debug(const std::string& text);
void Info(const std::string& text);
void Warning(const std::string& text);
void Error(const std::string& text);
void Infof(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Warningf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void Errorf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string VFormat(const char* fmt, va_list ap);

// Lines below this level are not printed (they still reach the capture).
void SetLevel(LogLevel level);
LogLevel Level();
// Appends every printed line to this file as well ("" stops).
void SetFile(const std::string& path);
// Tests: every line (any level) is also kept in memory.
void StartCapture();
void StopCapture();
const std::vector<std::string>& Captured();
bool CapturedContains(const std::string& needle);
} // namespace Log

} // namespace Orvane
