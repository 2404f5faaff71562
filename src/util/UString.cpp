/*
 * Builds text in a buffer of UTF-16 units with a set capacity; text that does not fit throws
 * instead of growing the buffer. Appends first work out how many units they need, pass that to
 * Require, and only then write, so a failed append leaves the content alone. AppendFormat chains
 * several appends and therefore undoes them itself on failure. UTF-8 is decoded on the way in, and
 * encoded on the way out by ToUtf8 and Write; Write converts piece by piece through one shared
 * buffer under a lock.
 */
#include "util/UString.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace Orvane {

namespace {
constexpr char16_t kReplacement = u'\uFFFD';

// A code point above U+FFFF takes two units, a high one and then a low one; U+1F600 is D83D DE00.
bool IsHigh(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLow(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Decodes UTF-8, calling out(code unit) for each UTF-16 unit; bad sequences give U+FFFD.
template <class Out> void DecodeUtf8(std::string_view s, Out out) {
    // The same bytes always give the same calls to `out`, which Append relies on when it counts in
    // one pass and writes in a second.
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int extra;
        if (b < 0x80) {
            out(static_cast<char16_t>(b));
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            // A continuation byte, or 0xF8 and above, cannot begin a sequence; it costs one U+FFFD
            // and one byte.
            out(kReplacement);
            ++i;
            continue;
        }
        // Whatever is left becomes a single U+FFFD: E2 82 at the end has extra = 2 but only one
        // byte to follow. This test also keeps the loop below inside the input.
        if (i + extra >= n) { // cut short at the end
            out(kReplacement);
            break;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // The smallest code point that needs each number of extra bytes. A lower value is an
        // overlong form: C0 80 decodes to 0, below 0x80, and is refused, as are encoded surrogates
        // and values above 0x10FFFF.
        static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out(kReplacement);
            // Skips the lead byte only, so the bytes after it are read afresh: C3 41 gives U+FFFD
            // and then 'A'.
            ++i;
            continue;
        }
        i += static_cast<size_t>(extra) + 1;
        if (cp >= 0x10000) {
            // Splits the 20 bits left after the subtraction: U+1F600 leaves 0xF600, whose top ten
            // bits 0x3D give D83D and low ten bits 0x200 give DE00.
            cp -= 0x10000;
            out(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out(static_cast<char16_t>(cp));
        }
    }
}

// Encodes UTF-16 code units as UTF-8; lone surrogates become U+FFFD. Answers the bytes written.
size_t EncodeUtf8(const char16_t* s, size_t n, uint8_t* out) {
    // The caller provides three bytes of room per unit: a single unit takes at most three, and the
    // four bytes of a pair are spread over two units.
    size_t o = 0;
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = s[i];
        if (IsHigh(s[i]) && i + 1 < n && IsLow(s[i + 1])) {
            // Reverses the split in DecodeUtf8; the extra step of `i` then keeps the low unit from
            // being read again as a lone one.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (IsHigh(s[i]) || IsLow(s[i])) {
            cp = kReplacement;
        }
        if (cp < 0x80) {
            out[o++] = static_cast<uint8_t>(cp);
        } else if (cp < 0x800) {
            out[o++] = static_cast<uint8_t>(0xC0 | (cp >> 6));
            out[o++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out[o++] = static_cast<uint8_t>(0xE0 | (cp >> 12));
            out[o++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        } else {
            out[o++] = static_cast<uint8_t>(0xF0 | (cp >> 18));
            out[o++] = static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F));
            out[o++] = static_cast<uint8_t>(0x80 | (cp & 0x3F));
        }
    }
    return o;
}

int DigitCount(uint64_t v) {
    // Starts at 1 because 0 still has one digit. The count must agree with what PutDigits writes,
    // since room is reserved from it.
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

[[noreturn]] void OutOfCapacity(long long needed, int capacity) {
    throw std::out_of_range("Out of capacity. " + std::to_string(needed) + " > " + std::to_string(capacity));
}
} // namespace

// A capacity of 0 or less still allocates one unit, so the pointer is never null, while _capacity
// stays 0. The trailing () fills the buffer with zeros.
UString::UString(int capacity)
    : _text(new char16_t[capacity > 0 ? capacity : 1]()), _capacity(capacity > 0 ? capacity : 0) {}

UString::UString(std::u16string_view src, int capacity) : UString(capacity) {
    Set(src, 0, 0, static_cast<int>(src.size()));
}

UString::UString(std::string_view utf8, int capacity) : UString(capacity) {
    Append(utf8);
}

void UString::Length(int value) {
    if (value < 0 || value > _capacity)
        throw std::out_of_range("Length " + std::to_string(value) + " outside 0.." +
                                std::to_string(_capacity));
    // Moves the end only: raising it shows whatever the buffer holds there, and lowering it leaves
    // the cut units in place.
    _length = value;
}

void UString::Require(int count) const {
    // Added as long long, so that a large count cannot overflow int and pass the test.
    long long needed = static_cast<long long>(_length) + count;
    if (needed > _capacity) OutOfCapacity(needed, _capacity);
}

void UString::Set(std::u16string_view src, int srcOffset, int destOffset, int length) {
    if (srcOffset < 0 || length < 0 || destOffset < 0 || static_cast<size_t>(srcOffset) + length > src.size())
        throw std::out_of_range("Set outside the source text");
    // Room is asked for as if appending, even when the write lands on existing text: 3 units at
    // offset 0 need _length + 3 within the capacity.
    Require(length);
    // A write beyond the content must still end inside the buffer.
    if (static_cast<long long>(destOffset) + length > _capacity)
        OutOfCapacity(static_cast<long long>(destOffset) + length, _capacity);
    // memmove, because `src` may be a view into this same buffer and overlap the target.
    std::memmove(_text.get() + destOffset, src.data() + srcOffset,
                 static_cast<size_t>(length) * sizeof(char16_t));
    if (destOffset + length > _length) _length = destOffset + length;
}

void UString::Set(const char16_t* src, int srcOffset, int destOffset, int length) {
    if (!src) throw std::invalid_argument("Set from no characters");
    // Negative values are refused before the casts below, which would turn them into huge sizes.
    // The caller answers for srcOffset + length readable units.
    if (srcOffset < 0 || length < 0) throw std::out_of_range("Set outside the source text");
    Set(std::u16string_view(src, static_cast<size_t>(srcOffset) + static_cast<size_t>(length)), srcOffset,
        destOffset, length);
}

void UString::Set(char16_t c, int offset) {
    if (offset < 0) throw std::out_of_range("Set outside the buffer");
    Require(1);
    if (offset >= _capacity) OutOfCapacity(static_cast<long long>(offset) + 1, _capacity);
    _text[offset] = c;
    if (offset + 1 > _length) _length = offset + 1;
}

UString& UString::Append(char16_t c) {
    Require(1);
    Put(c);
    return *this;
}

UString& UString::Append(std::u16string_view text) {
    Require(static_cast<int>(text.size()));
    std::memmove(_text.get() + _length, text.data(), text.size() * sizeof(char16_t));
    _length += static_cast<int>(text.size());
    return *this;
}

UString& UString::Append(std::string_view utf8) {
    // The first pass only counts units, as bytes and units differ: a two-byte "é" is one unit.
    // Text that is too long thus throws before anything is written.
    int units = 0;
    DecodeUtf8(utf8, [&](char16_t) { ++units; });
    Require(units);
    DecodeUtf8(utf8, [this](char16_t c) { Put(c); });
    return *this;
}

void UString::PutDigits(uint64_t v) {
    // Digits come out lowest first and are then reversed in place: 120 is written as 021 and
    // swapped to 120. Room must already be reserved by the caller.
    int start = _length;
    do {
        Put(static_cast<char16_t>(u'0' + v % 10));
        v /= 10;
    } while (v);
    for (int a = start, b = _length - 1; a < b; ++a, --b)
        std::swap(_text[a], _text[b]);
}

UString& UString::AppendMagnitude(uint64_t magnitude, bool negative) {
    // With the sign kept apart, even -9223372036854775808 fits, whose magnitude is too large for a
    // signed 64-bit number; it needs 19 digits and the sign, 20 units.
    Require(DigitCount(magnitude) + (negative ? 1 : 0));
    if (negative) Put(u'-');
    PutDigits(magnitude);
    return *this;
}

template <class F> UString& UString::AppendReal(F v) {
    if (std::isnan(v)) return Append(std::u16string_view(u"NaN"));
    if (std::isinf(v)) return Append(std::u16string_view(v < 0 ? u"-Infinity" : u"Infinity"));
    // Negative zero is not below 0, so it is written as "0.0".
    bool negative = v < 0;
    F m = negative ? -v : v;
    F whole = std::trunc(m);
    // The integer part: past 64 bits it is an exact binary integer, divided down in a small big number.
    constexpr int kMaxDigits = 320;
    // The largest double has 309 digits before the point, so the array holds every finite value.
    char16_t big[kMaxDigits];
    int bigDigits = 0;
    uint64_t small = 0;
    // The bound is 2^64, the first value that uint64_t cannot hold.
    bool isBig = whole >= static_cast<F>(18446744073709551616.0);
    if (isBig) {
        int exp = 0;
        F mant = std::frexp(whole, &exp);
        constexpr int bits = std::numeric_limits<F>::digits;
        // Now whole = M * 2^shift exactly. For 2^64 as a double, exp is 65, so shift is 12 and M
        // is 2^52. In this branch exp is at least 65, so shift is positive.
        uint64_t M = static_cast<uint64_t>(std::ldexp(mant, bits));
        int shift = exp - bits;
        // For the largest double shift is 971, which makes 971 / 32 + 3 = 33 words.
        constexpr int kWords = 40;
        uint32_t w[kWords] = {};
        int words = shift / 32 + 3;
        // The mantissa shifted within its first word spans up to three words.
        int r = shift % 32;
        // The test on `r` avoids a shift by 64, which is undefined in C++.
        uint64_t low = M << r, high = r ? M >> (64 - r) : 0;
        w[shift / 32] = static_cast<uint32_t>(low);
        w[shift / 32 + 1] = static_cast<uint32_t>(low >> 32);
        w[shift / 32 + 2] = static_cast<uint32_t>(high);
        bool any = true;
        // Each pass divides the whole number by 10 from the top word down; the last remainder is
        // the next digit, lowest first, which is why they are written from the back. `rem` stays
        // below 10, so each quotient fits 32 bits.
        while (any) {
            uint64_t rem = 0;
            any = false;
            for (int k = words - 1; k >= 0; --k) {
                uint64_t cur = (rem << 32) | w[k];
                w[k] = static_cast<uint32_t>(cur / 10);
                rem = cur % 10;
                if (w[k]) any = true;
            }
            big[bigDigits++] = static_cast<char16_t>(u'0' + rem);
        }
    } else {
        small = static_cast<uint64_t>(whole);
    }
    int intDigits = isBig ? bigDigits : DigitCount(small);
    // The fraction, one digit per step in the number's own precision, until nothing is left.
    auto fraction = [m, whole](auto emit) {
        // Runs twice from the same `m` and `whole`, first to count and then to write, so both runs
        // give the same digits. The loop body runs at least once: 3 becomes "3.0", and 2.5 becomes
        // "2.5".
        F f = m - whole;
        do {
            f = f * static_cast<F>(10);
            F digit = std::trunc(f);
            emit(static_cast<int>(digit));
            f = f - digit;
        } while (f != 0);
    };
    int fracDigits = 0;
    fraction([&](int) { ++fracDigits; });
    Require((negative ? 1 : 0) + intDigits + 1 + fracDigits);
    if (negative) Put(u'-');
    if (isBig)
        for (int k = bigDigits - 1; k >= 0; --k)
            Put(big[k]);
    else
        PutDigits(small);
    Put(u'.');
    fraction([this](int d) { Put(static_cast<char16_t>(u'0' + d)); });
    return *this;
}

UString& UString::Append(float v) {
    return AppendReal(v);
}
UString& UString::Append(double v) {
    return AppendReal(v);
}

UString& UString::AppendArg(const Arg& a) {
    switch (a.type) {
    case T_NULL:
        return Append(std::u16string_view(u"null"));
    case T_BOOL:
        return Append(a.b);
    case T_STRING:
        return Append(a.s);
    case T_USTRING16:
    case T_CHARARRAY:
        return Append(a.w);
    case T_CHAR:
        return Append(a.c);
    case T_USTRING: {
        // Appending a buffer to itself copies the content as it was.
        int n = a.us->_length;
        return Append(std::u16string_view(a.us->_text.get(), static_cast<size_t>(n)));
    }
    // These kinds share the signed field `i`; only T_ULONG is read from `u`.
    case T_BYTE:
    case T_SHORT:
    case T_SBYTE:
    case T_USHORT:
    case T_INT:
    case T_UINT:
    case T_LONG:
        return AppendSigned(a.i);
    case T_ULONG:
        return AppendUnsigned(a.u);
    case T_FLOAT:
        return Append(a.f);
    case T_DOUBLE:
        return Append(a.d);
    }
    return *this;
}

UString& UString::AppendFormat(std::u16string_view fmt, const Arg* args, int count) {
    return Format(fmt, args, count);
}
UString& UString::AppendFormat(std::string_view fmt, const Arg* args, int count) {
    return Format(fmt, args, count);
}

template <class C> UString& UString::Format(std::basic_string_view<C> fmt, const Arg* args, int count) {
    // Each append checks only its own room, so a later one can throw after earlier ones have
    // written; this length is where the undo goes back to.
    const int before = _length;
    try {
        // `pending` is the start of literal text not yet copied. With the argument 7, "a{0}b"
        // copies "a", writes 7 and copies "b" after the loop.
        size_t pending = 0, i = 0, n = fmt.size();
        while (i < n) {
            if (fmt[i] != u'{') {
                ++i;
                continue;
            }
            size_t j = i + 1;
            // Without digits the index stays 0, so "{}" takes the first argument too.
            long long index = 0;
            while (j < n && fmt[j] >= u'0' && fmt[j] <= u'9') {
                // Stops growing once it reaches a million, so a long run of digits cannot
                // overflow.
                if (index < 1000000) index = index * 10 + (fmt[j] - u'0');
                ++j;
            }
            if (j < n && fmt[j] == u'}') {
                // Cutting at braces never splits a UTF-8 character, since bytes of multi-byte
                // sequences are all 0x80 or above.
                Append(fmt.substr(pending, i - pending));
                // A placeholder without its argument stays as written.
                if (index < count)
                    AppendArg(args[index]);
                else
                    Append(fmt.substr(i, j + 1 - i));
                pending = i = j + 1;
            } else {
                // Goes on at `j` itself, not past it, as it may be another brace: "{{0}}" with 7
                // gives "{7}". There is no escape for braces.
                i = j; // not a placeholder: its characters stay in the literal text
            }
        }
        Append(fmt.substr(pending));
    } catch (...) {
        // All or nothing: what this call wrote is taken back.
        for (int k = before; k < _length; ++k)
            _text[k] = 0;
        _length = before;
        throw;
    }
    return *this;
}

void UString::Clear() {
    for (int i = 0; i < _length; ++i)
        _text[i] = 0;
    _length = 0;
}

char16_t UString::operator[](int index) const {
    // Checked against the capacity, not the length, so units after the content can be read as
    // well.
    if (index < 0 || index >= _capacity) throw std::out_of_range("index outside the buffer");
    return _text[index];
}

std::string UString::ToUtf8() const {
    // Sized for the worst case of three bytes per unit, then cut to the bytes EncodeUtf8 wrote.
    std::string out(static_cast<size_t>(_length) * 3, '\0');
    out.resize(EncodeUtf8(_text.get(), static_cast<size_t>(_length), reinterpret_cast<uint8_t*>(out.data())));
    return out;
}

namespace UStringStreamExtensions {

namespace {
// The mutex guards the buffer from SharedBuffer, which all calls of Write use; hold it for as long
// as the buffer is in use.
std::mutex& BufferLock() {
    static std::mutex m;
    return m;
}
uint8_t* SharedBuffer() {
    static uint8_t buffer[kSharedBufferSize];
    return buffer;
}
} // namespace

int ChunkCharacters(Encoding enc) {
    // The encodings' largest byte counts for 1 024 characters: UTF-8 3 075, UTF-16 2 050.
    int maxBytes = enc == Encoding::UTF8 ? 3075 : 2050;
    // The inner division gives whole bytes per character. With a buffer of 1 024 bytes, UTF-8 has
    // 3075 / 1024 = 3 and so 341 characters, UTF-16 has 2 and so 512. A buffer larger than
    // maxBytes would make the divisor 0, so change them together.
    return static_cast<int>(kSharedBufferSize) / (maxBytes / static_cast<int>(kSharedBufferSize));
}

void Write(std::ostream& stream, const UString& text, int offset, int length, Encoding enc) {
    // `length` acts as an end position, not a count: offset 2 and length 5 write units 2, 3 and 4.
    // -1 stands for the end of the content.
    if (length == -1) length = text.Length();
    if (offset < 0 || length > text.Capacity()) throw std::out_of_range("Write outside the text");
    const char16_t* src = text.UnsafeText();
    const int chunk = ChunkCharacters(enc);
    // Held across all chunks and stream writes, so a slow stream makes other callers wait, and a
    // stream that itself calls Write would block on this lock.
    std::lock_guard<std::mutex> lock(BufferLock());
    uint8_t* buf = SharedBuffer();
    while (offset < length) {
        // A round takes at least one unit, and the pair rule gives one back only from two or more,
        // so the offset always advances. A split pair would be encoded as two U+FFFD.
        int take = std::min(chunk, length - offset);
        // A surrogate pair stays within one chunk.
        if (take > 1 && offset + take < length && IsHigh(src[offset + take - 1]) && IsLow(src[offset + take]))
            --take;
        size_t bytes = 0;
        if (enc == Encoding::UTF8) {
            bytes = EncodeUtf8(src + offset, static_cast<size_t>(take), buf);
        } else {
            for (int k = 0; k < take; ++k) {
                // Low byte first on every machine, with no byte order mark; lone surrogates go out
                // unchanged.
                buf[bytes++] = static_cast<uint8_t>(src[offset + k] & 0xFF);
                buf[bytes++] = static_cast<uint8_t>(src[offset + k] >> 8);
            }
        }
        stream.write(reinterpret_cast<const char*>(buf), static_cast<std::streamsize>(bytes));
        // Earlier chunks are already in the stream when this throws; the lock is released on the
        // way out.
        if (!stream) throw std::ios_base::failure("writing the text to the stream failed");
        offset += take;
    }
}

} // namespace UStringStreamExtensions

} // namespace Orvane
