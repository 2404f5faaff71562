#pragma once
// A text buffer of fixed capacity that is appended to without allocating: text, characters and
// numbers go straight into one UTF-16 buffer made at construction. Numbers are written digit by
// digit; AppendFormat fills "{0}", "{1}", ... from arguments held in an array on the stack.
// Every write checks the capacity first and throws std::out_of_range ("Out of capacity. " needed
// " > " capacity) without writing anything when it does not fit.
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace Orvane {

class UString {
public:
    // The kinds of value an untyped argument can carry.
    enum TypeId : uint8_t {
        T_NULL,
        T_BOOL,
        T_STRING,    // UTF-8 text
        T_USTRING16, // UTF-16 text
        T_CHAR,
        T_CHARARRAY,
        T_USTRING,
        T_BYTE,
        T_SHORT,
        T_INT,
        T_LONG,
        T_FLOAT,
        T_DOUBLE,
        T_USHORT,
        T_UINT,
        T_ULONG,
        T_SBYTE,
    };

    // An untyped value: a tag and the value, small enough to sit in an array on the stack.
    struct Arg {
        TypeId type = T_NULL;
        union {
            bool b;
            char16_t c;
            int64_t i;
            uint64_t u;
            float f;
            double d;
            const UString* us;
        };
        std::string_view s;    // T_STRING
        std::u16string_view w; // T_USTRING16, T_CHARARRAY

        Arg() : i(0) {}
        Arg(std::nullptr_t) : i(0) {}
        Arg(bool v) : type(T_BOOL), b(v) {}
        Arg(char16_t v) : type(T_CHAR), c(v) {}
        Arg(int8_t v) : type(T_SBYTE), i(v) {}
        Arg(uint8_t v) : type(T_BYTE), i(v) {}
        Arg(int16_t v) : type(T_SHORT), i(v) {}
        Arg(uint16_t v) : type(T_USHORT), i(v) {}
        Arg(int32_t v) : type(T_INT), i(v) {}
        Arg(uint32_t v) : type(T_UINT), i(v) {}
        Arg(long v) : type(T_LONG), i(v) {}
        Arg(long long v) : type(T_LONG), i(v) {}
        Arg(unsigned long v) : type(T_ULONG), u(v) {}
        Arg(unsigned long long v) : type(T_ULONG), u(v) {}
        Arg(float v) : type(T_FLOAT), f(v) {}
        Arg(double v) : type(T_DOUBLE), d(v) {}
        Arg(const char* v) : i(0) {
            if (v) {
                type = T_STRING;
                s = v;
            }
        }
        Arg(std::string_view v) : type(T_STRING), i(0), s(v) {}
        Arg(const std::string& v) : type(T_STRING), i(0), s(v) {}
        Arg(std::u16string_view v) : type(T_USTRING16), i(0), w(v) {}
        Arg(const std::u16string& v) : type(T_USTRING16), i(0), w(v) {}
        Arg(const UString& v) : type(T_USTRING), us(&v) {}
    };

    explicit UString(int capacity);
    UString(std::u16string_view src, int capacity);
    UString(std::string_view utf8, int capacity);
    UString(const UString&) = delete;
    UString& operator=(const UString&) = delete;

    int Length() const { return _length; }
    // Only shortens or lengthens the counted part; the buffer keeps what it holds.
    void Length(int value);
    int Capacity() const { return _capacity; }
    // The whole buffer, all Capacity code units (no copy).
    const char16_t* UnsafeText() const { return _text.get(); }
    operator std::u16string_view() const { return {_text.get(), static_cast<size_t>(_capacity)}; }
    // The content only (no copy).
    std::u16string_view View() const { return {_text.get(), static_cast<size_t>(_length)}; }
    static constexpr char16_t newLine[] = u"\n";

    // Writes at a position; Length grows to the end of the written range.
    void Set(std::u16string_view src, int srcOffset, int destOffset, int length);
    void Set(const char16_t* src, int srcOffset, int destOffset, int length);
    void Set(char16_t c, int offset);

    UString& Append(char16_t c);
    // A plain char is a character (ASCII; anything else becomes U+FFFD), never a number.
    UString& Append(char c) {
        return Append(static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'\uFFFD');
    }
    UString& Append(std::u16string_view text);
    UString& Append(const char16_t* text) { return Append(std::u16string_view(text ? text : u"")); }
    UString& Append(const char16_t* chars, int count) {
        return Append(std::u16string_view(chars, static_cast<size_t>(count)));
    }
    // UTF-8 in, UTF-16 kept (invalid bytes become U+FFFD).
    UString& Append(std::string_view utf8);
    UString& Append(const char* utf8) { return Append(std::string_view(utf8 ? utf8 : "")); }
    UString& Append(const std::string& utf8) { return Append(std::string_view(utf8)); }
    UString& Append(const UString& other) { return Append(other.View()); }
    UString& Append(int8_t v) { return AppendSigned(v); }
    UString& Append(int16_t v) { return AppendSigned(v); }
    UString& Append(int32_t v) { return AppendSigned(v); }
    UString& Append(long v) { return AppendSigned(v); }
    UString& Append(long long v) { return AppendSigned(v); }
    UString& Append(uint8_t v) { return AppendUnsigned(v); }
    UString& Append(uint16_t v) { return AppendUnsigned(v); }
    UString& Append(uint32_t v) { return AppendUnsigned(v); }
    UString& Append(unsigned long v) { return AppendUnsigned(v); }
    UString& Append(unsigned long long v) { return AppendUnsigned(v); }
    UString& Append(float v);
    UString& Append(double v);
    UString& Append(bool v) { return Append(std::u16string_view(v ? u"True" : u"False")); }
    // An untyped value, by its kind.
    UString& AppendArg(const Arg& a);
    UString& AppendLine() { return Append(std::u16string_view(newLine)); }

    UString& AppendFormat(std::u16string_view fmt) { return Append(fmt); }
    UString& AppendFormat(std::u16string_view fmt, const Arg* args, int count);
    template <size_t N> UString& AppendFormat(std::u16string_view fmt, const std::array<Arg, N>& args) {
        return AppendFormat(fmt, args.data(), static_cast<int>(N));
    }
    template <class... A> UString& AppendFormat(std::u16string_view fmt, const A&... args) {
        static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 10, "1 to 10 format arguments");
        const Arg list[] = {Arg(args)...};
        return AppendFormat(fmt, list, static_cast<int>(sizeof...(A)));
    }

    // The same with UTF-8 format text (placeholders are plain ASCII, so the scan is the same).
    UString& AppendFormat(std::string_view fmt) { return Append(fmt); }
    UString& AppendFormat(std::string_view fmt, const Arg* args, int count);
    template <class... A> UString& AppendFormat(std::string_view fmt, const A&... args) {
        static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 10, "1 to 10 format arguments");
        const Arg list[] = {Arg(args)...};
        return AppendFormat(fmt, list, static_cast<int>(sizeof...(A)));
    }
    UString& AppendFormat(const char* fmt) { return AppendFormat(std::string_view(fmt)); }
    template <class... A> UString& AppendFormat(const char* fmt, const A&... args) {
        return AppendFormat(std::string_view(fmt), args...);
    }
    UString& AppendFormat(const char16_t* fmt) { return AppendFormat(std::u16string_view(fmt)); }
    template <class... A> UString& AppendFormat(const char16_t* fmt, const A&... args) {
        return AppendFormat(std::u16string_view(fmt), args...);
    }

    // Zeroes the content; Length 0.
    void Clear();
    char16_t operator[](int index) const;

    UString& operator+=(std::u16string_view text) { return Append(text); }
    UString& operator+=(std::string_view utf8) { return Append(utf8); }
    UString& operator+=(char16_t c) { return Append(c); }

    // Copies (allocates): the content as UTF-16 or as UTF-8.
    std::u16string ToString() const { return std::u16string(View()); }
    std::string ToUtf8() const;

private:
    template <class S> UString& AppendSigned(S v) {
        if (v < 0)
            return AppendMagnitude(static_cast<uint64_t>(0) - static_cast<uint64_t>(static_cast<int64_t>(v)),
                                   true);
        return AppendMagnitude(static_cast<uint64_t>(v), false);
    }
    template <class U> UString& AppendUnsigned(U v) {
        return AppendMagnitude(static_cast<uint64_t>(v), false);
    }
    UString& AppendMagnitude(uint64_t magnitude, bool negative);
    template <class C> UString& Format(std::basic_string_view<C> fmt, const Arg* args, int count);
    template <class F> UString& AppendReal(F v);
    void Require(int count) const;
    void Put(char16_t c) { _text[_length++] = c; }
    void PutDigits(uint64_t v);

    std::unique_ptr<char16_t[]> _text;
    int _capacity;
    int _length = 0;
};

namespace UStringStreamExtensions {
enum class Encoding { UTF8, UTF16LE };
constexpr size_t kSharedBufferSize = 1024;
// Characters per chunk for an encoding (341 for UTF-8).
int ChunkCharacters(Encoding enc);
// Writes the text's code units from `offset` up to position `length` (-1: the text's Length) to
// the stream, encoded, through one shared buffer of 1 024 bytes. Chunks never split a surrogate
// pair. A failing stream throws std::ios_base::failure after the shared buffer is released.
void Write(std::ostream& stream, const UString& text, int offset = 0, int length = -1,
           Encoding enc = Encoding::UTF8);
} // namespace UStringStreamExtensions

} // namespace Orvane
