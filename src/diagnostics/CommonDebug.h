#pragma once
// The console log for development: every line starts with the local date and time in brackets.
// Tagged lines ("Log(type, text, color)") can be narrowed to some tags while chasing a problem.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "util/UString.h"

namespace Orvane {

class CommonDebug {
public:
    // "[" + local date and time + "]".
    static std::string tag();

    // tag + "<color={color}><b>{type}</b>  {text}</color>", when the type passes the filter.
    static void Log(std::string_view type, std::string_view text, std::string_view color);
    // Only these types are shown from now on; empty shows them all.
    static void SetTagFilter(std::vector<std::string> types);
    static bool TagShown(std::string_view type);

    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void LogException(const std::exception& e);
    // (tag + format) filled with the arguments.
    template <class... A> static void Logf(std::string_view format, const A&... args) {
        UString& b = FormatLine();
        b.Clear();
        AppendTag(b);
        try {
            b.AppendFormat(format, args...);
        } catch (const std::out_of_range&) {
            b.Append("(line too long for the console)");
        }
        Emit(0, b);
    }
    // One value after the tag; several joined with single blanks.
    template <class... A> static void Logs(const A&... values) {
        UString& b = Line();
        b.Clear();
        AppendTag(b);
        bool first = true;
        ((first ? (void)(first = false) : AppendSafe(b, UString::Arg(u' ')), AppendSafe(b, UString::Arg(values))), ...);
        Emit(0, b);
    }
    static void ClearConsole() {}
    static void Close();

private:
    static UString& Line();
    static UString& FormatLine();
    static void AppendTag(UString& b);
    static void AppendSafe(UString& b, const UString::Arg& a);
    static void Emit(int level, const UString& b);
};

} // namespace Orvane
