#pragma once
// Writes timestamped lines to a text file: "[d/m/y h:m:s.ms] message". Files go to
// <state dir>/logs/ unless a full path is given; a file that grows past its size limit is rotated
// (name.1.txt, name.2.txt, ... the oldest dropped). Each line is built in one fixed buffer.
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "util/UString.h"

namespace Orvane {

class LogSystem {
public:
    static constexpr int kLineCapacity = 64000;
    // Rotation settings: a file is rotated once it holds this many bytes; this many old files stay.
    static inline size_t MaxFileBytes = 1024 * 1024;
    static inline int KeptFiles = 3;

    LogSystem();
    LogSystem(const std::string& fileName, const std::string& fullPath);
    ~LogSystem();
    LogSystem(const LogSystem&) = delete;
    LogSystem& operator=(const LogSystem&) = delete;

    static LogSystem& Instance();
    // <state dir>/logs/
    static std::string DefaultDirectory();

    void Begin(const std::string& fileName, const std::string& fullPath = "");
    void End();
    bool IsOpen() const { return bCreateFile; }
    // The file being written ("" when none).
    const std::string& FilePath() const { return _filePath; }

    void Log(std::string_view message);
    void Log(const char* message) { Log(std::string_view(message ? message : "")); }
    void Log(const std::string& message) { Log(std::string_view(message)); }
    void Log(const UString::Arg& value);
    template <class... A> void Log(std::string_view format, const A&... args) {
        if (!Prepare()) return;
        try {
            msg.AppendFormat(format, args...);
        } catch (const std::out_of_range&) {
            msg.Append("(cut: the line is longer than the log's line buffer)");
        }
        Finish();
    }
    template <class... A> void DebugLog(std::string_view format, const A&... args) {
        UString line(4096);
        try {
            line.AppendFormat(format, args...);
        } catch (const std::out_of_range&) {
        }
        EngineLog(line);
    }

    bool bDebugLog = false;

private:
    bool CreateFile(const std::string& fileName, const std::string& fullPath);
    bool Prepare();
    void Finish();
    void RotateIfFull();
    static void EngineLog(const UString& line);

    bool bCreateFile = false;
    std::unique_ptr<std::ofstream> output;
    UString msg{kLineCapacity};
    std::string _fileName, _dirPath, _filePath;
    bool _reported = false;
};

} // namespace Orvane
