/*
 * Writes time-stamped lines to an appended text file and rotates it by size. Each Log call runs
 * Prepare, which makes sure a file is open and puts the stamp into msg, then adds the message,
 * then calls Finish, which writes, flushes and checks the size. bCreateFile, output and _filePath
 * together describe the open file. One line buffer is reused per object without a lock, so an
 * object should be used from one thread.
 */
#include "diagnostics/LogSystem.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/storage/FileUtil.h"
#include "platform/storage/StoragePaths.h"
#include "platform/time/WallClock.h"

namespace Orvane {

LogSystem::LogSystem() = default;

LogSystem::LogSystem(const std::string& fileName, const std::string& fullPath) {
    Begin(fileName, fullPath);
}

LogSystem::~LogSystem() {
    End();
}

LogSystem& LogSystem::Instance() {
    static LogSystem shared;
    return shared;
}

std::string LogSystem::DefaultDirectory() {
    return StoragePaths::StateDir() + "/logs/";
}

void LogSystem::Begin(const std::string& fileName, const std::string& fullPath) {
    End();
    CreateFile(fileName, fullPath);
}

// _reported is left alone, so reopening attempts that keep failing do not repeat the error.
void LogSystem::End() {
    bCreateFile = false;
    if (output) output->close();
    output.reset();
    _filePath.clear();
}

// fullPath is a directory, with or without its final slash; empty means the default one.
bool LogSystem::CreateFile(const std::string& fileName, const std::string& fullPath) {
    std::string dir = fullPath.empty() ? DefaultDirectory() : fullPath;
    if (!dir.empty() && dir.back() != '/') dir += '/';
    std::string error;
    std::string path = dir + fileName;
    if (FileUtil::EnsureDirectory(dir, &error)) {
        // Appended to, so an earlier run's lines stay whole.
        auto out = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::app);
        if (out->is_open()) {
            output = std::move(out);
            bCreateFile = true;
            _fileName = fileName;
            _dirPath = dir;
            _filePath = path;
            // Once a file has opened, a later failure is worth reporting again.
            _reported = false;
            // The appended file may already be at the limit from an earlier run.
            RotateIfFull();
            return true;
        }
        error = std::strerror(errno);
    }
    if (!_reported) {
        // Said once; the file stays closed.
        Orvane::Log::Error("[Error] CreateFile Fail / Message : " + path + ": " + error +
                           " / StackTrace : (none)");
        _reported = true;
    }
    return false;
}

// Without an open file, logging falls back to "Log.txt" in the default directory; this also
// happens when a line is logged after End. False means that nothing could be opened and the line
// is dropped.
bool LogSystem::Prepare() {
    if (!bCreateFile) {
        End();
        CreateFile("Log.txt", "");
    }
    if (!output) return false;
    std::time_t t = std::chrono::system_clock::to_time_t(WallClock::Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    msg.Clear();
    // tm_mon counts from 0 and tm_year from 1900, so a tm holding 4, 2, 124 is written as
    // 4/3/2024.
    msg.Append(u'[')
        .Append(tm.tm_mday)
        .Append(u'/')
        .Append(tm.tm_mon + 1)
        .Append(u'/')
        .Append(tm.tm_year + 1900);
    msg.Append(u' ').Append(tm.tm_hour).Append(u':').Append(tm.tm_min).Append(u':').Append(tm.tm_sec);
    msg.Append(u'.').Append(WallClock::Millisecond()).Append(u"] ");
    return true;
}

void LogSystem::Finish() {
    // A line that filled the buffer gives up its last unit for the line end.
    if (msg.Length() >= msg.Capacity()) msg.Length(msg.Capacity() - 1);
    msg.AppendLine();
    try {
        UStringStreamExtensions::Write(*output, msg);
        // Flushing per line hands it to the system at once, and lets RotateIfFull see the true
        // size on disk.
        output->flush();
    } catch (const std::exception& e) {
        Orvane::Log::Warning(std::string("Log line not written to ") + _filePath + ": " + e.what());
        // Resets the stream's error state, or every later write would fail as well.
        output->clear();
    }
    msg.Clear();
    // Checked after the write, so a line is never split between files, though a file may pass the
    // limit by one line.
    RotateIfFull();
}

void LogSystem::Log(std::string_view message) {
    if (!Prepare()) return;
    // A message longer than the line buffer is cut, keeping room for the line end.
    try {
        msg.Append(message);
    } catch (const std::out_of_range&) {
        // UTF-8 takes at least one byte per code unit, so `room` bytes always fit; cut between characters.
        size_t room = static_cast<size_t>(msg.Capacity() - msg.Length() - 1);
        if (room > message.size()) room = message.size();
        // Bytes of the form 10xxxxxx continue a character. With room 5 and "abcd" followed by a
        // three-byte character, byte 5 is a continuation, so room drops to 4, where the character
        // starts, and "abcd" is kept.
        while (room > 0 && (static_cast<unsigned char>(message[room]) & 0xC0) == 0x80)
            --room;
        msg.Append(message.substr(0, room));
    }
    Finish();
}

void LogSystem::Log(const UString::Arg& value) {
    if (!Prepare()) return;
    try {
        msg.AppendArg(value);
    } catch (const std::out_of_range&) {
        // Unlike text, a value that does not fit is replaced by a marker.
        msg.Append("(cut)");
    }
    Finish();
}

// A MaxFileBytes of 0 turns rotation off, and a size that cannot be read leaves the file as it is.
void LogSystem::RotateIfFull() {
    if (!output || MaxFileBytes == 0) return;
    std::error_code ec;
    auto size = std::filesystem::file_size(_filePath, ec);
    if (ec || size < MaxFileBytes) return;
    // Closed before the rename, since an open stream could otherwise block it or go on writing to
    // the renamed file.
    output->close();
    output.reset();
    // name.txt -> name.1.txt -> name.2.txt ...; the oldest falls off.
    std::filesystem::path p(_filePath);
    std::string stem = (p.parent_path() / p.stem()).string(), ext = p.extension().string();
    // For "logs/a.txt" the stem is "logs/a" and ext is ".txt", so numbered(1) is "logs/a.1.txt".
    auto numbered = [&](int n) { return stem + "." + std::to_string(n) + ext; };
    if (KeptFiles <= 0) {
        std::filesystem::remove(_filePath, ec);
    } else {
        std::filesystem::remove(numbered(KeptFiles), ec);
        // Runs from the highest number down so that no file lands on one still to be moved. With
        // KeptFiles 3: .3 is removed, .2 becomes .3, .1 becomes .2, and the live file then becomes
        // .1.
        for (int n = KeptFiles - 1; n >= 1; --n)
            if (std::filesystem::exists(numbered(n), ec))
                std::filesystem::rename(numbered(n), numbered(n + 1), ec);
        std::filesystem::rename(_filePath, numbered(1), ec);
    }
    // Append mode matters if the rename failed: the old lines stay and the next check tries again.
    output = std::make_unique<std::ofstream>(_filePath, std::ios::binary | std::ios::app);
    if (!output->is_open()) {
        output.reset();
        // Makes the next Prepare open the fallback file.
        bCreateFile = false;
        Orvane::Log::Error("[Error] CreateFile Fail / Message : " + _filePath +
                           ": rotation could not reopen it / StackTrace : (none)");
    }
}

void LogSystem::EngineLog(const UString& line) {
    Orvane::Log::Info(line.ToUtf8());
}

} // namespace Orvane
