#include "data/CSVLoaderBase.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Orvane {

namespace {

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// Length of a valid UTF-8 sequence at p, or 0.
size_t Utf8SequenceLength(const unsigned char* p, size_t left) {
    unsigned char c = p[0];
    if (c < 0x80) return 1;
    size_t n;
    uint32_t cp;
    if ((c & 0xE0) == 0xC0)
        n = 2, cp = c & 0x1F;
    else if ((c & 0xF0) == 0xE0)
        n = 3, cp = c & 0x0F;
    else if ((c & 0xF8) == 0xF0)
        n = 4, cp = c & 0x07;
    else
        return 0;
    if (left < n) return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (p[i] & 0x3F);
    }
    if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return n;
}

// Whether any byte is outside ASCII, eight at a time.
bool HasNonAscii(std::string_view t) {
    const char* p = t.data();
    size_t n = t.size(), i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        if (w & 0x8080808080808080ull) return true;
    }
    for (; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80) return true;
    return false;
}

} // namespace

std::string CSVCleanText(std::string_view bytes) {
    if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
        static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
        bytes.remove_prefix(3);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size(), i = 0;
    // Fast path: valid text is copied as is.
    while (i < n) {
        size_t len = Utf8SequenceLength(p + i, n - i);
        if (!len) break;
        i += len;
    }
    if (i == n) return std::string(bytes);
    std::string out(bytes.substr(0, i));
    while (i < n) {
        size_t len = Utf8SequenceLength(p + i, n - i);
        if (len) {
            out.append(bytes.data() + i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

void CSVLoaderBase::Load(std::optional<std::string_view> text, const std::function<void()>& loadedCallback) {
    if (!text) return;
    std::string_view t = *text;
    std::string cleaned;
    if (HasNonAscii(t)) {
        cleaned = CSVCleanText(t);
        t = cleaned;
    }
    size_t n = t.size(), start = 0;
    int lineNo = 1;
    // The next CR and the next LF, each found by memchr; a line ends at the nearer.
    const char* d = t.data();
    auto next = [&](char c, size_t from) {
        const void* p = from < n ? std::memchr(d + from, c, n - from) : nullptr;
        return p ? static_cast<size_t>(static_cast<const char*>(p) - d) : n;
    };
    size_t cr = next('\r', 0), lf = next('\n', 0);
    for (;;) {
        size_t i = std::min(cr, lf);
        if (i > start) {
            _currentLine = lineNo;
            int count = CollectLineData(t.substr(start, i - start));
            if (callback) callback(_lineList, count);
        }
        if (i >= n) break;
        // CR LF is one line break for the numbering; both still split.
        if (!(t[i] == '\r' && i + 1 < n && t[i + 1] == '\n')) ++lineNo;
        start = i + 1;
        if (cr == i) cr = next('\r', start);
        if (lf == i) lf = next('\n', start);
    }
    if (loadedCallback) loadedCallback();
}

int CSVLoaderBase::CollectLineData(std::string_view line) {
    // The cells' strings are kept from line to line and refilled: lines of as many cells allocate nothing.
    size_t count = 0;
    size_t s = 0, n = line.size();
    char q = 0;
    auto emit = [&](size_t from, size_t toInclusivePlusOne, size_t i) {
        if (count < _lineList.size())
            _lineList[count].assign(line.data() + from, toInclusivePlusOne - from);
        else
            _lineList.emplace_back(line.substr(from, toInclusivePlusOne - from));
        ++count;
        s = i + 1;
        q = 0;
    };
    for (size_t i = 0; i < n; ++i) {
        char c = line[i];
        bool last = i + 1 == n;
        if (IsQuote(c)) {
            if (i == s) {
                q = c;
                continue;
            }
            if (!last) continue;
            if (!q)
                emit(s, i + 1, i);
            else if (c == q)
                emit(s + 1, i, i);
        } else if (c == ',') {
            if (!q)
                emit(s, i, i);
            else if (line[i - 1] == q && i - 1 > s)
                // The quote before the comma closes the field only when it is not the opening one.
                emit(s + 1, i - 1, i);
        } else if (last) {
            if (!q)
                emit(s, i + 1, i);
            else if (line[i - 1] == q)
                emit(s + 1, i + 1, i);
        }
    }
    _lineList.resize(count);
    return static_cast<int>(count);
}

} // namespace Orvane
