// The fixed-capacity text buffer: number formatting, composite formats, capacity and stream chunks.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <vector>

#include "util/UString.h"

namespace Orvane {
namespace {

std::string Text(const UString& s) {
    return s.ToUtf8();
}

// Appends the value with its own type, so each call tests the overload for that width and sign.
// The 512 units hold even the longest expansion used here.
template <class T> std::string Formatted(T v) {
    UString s(512);
    s.Append(v);
    return Text(s);
}

TEST(UString, IntegersAreWrittenInDecimalWithoutLeadingZerosOrGrouping) {
    EXPECT_EQ(Formatted(0), "0");
    EXPECT_EQ(Formatted(-42), "-42");
    EXPECT_EQ(Formatted(1234567), "1234567");
    // The smallest value of a signed type has no positive counterpart in that type, so a formatter
    // that simply negates it would overflow.
    EXPECT_EQ(Formatted(std::numeric_limits<int32_t>::min()), "-2147483648");
    EXPECT_EQ(Formatted(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
    // An 8-bit value must come out as a number, not as a character.
    EXPECT_EQ(Formatted(std::numeric_limits<int8_t>::min()), "-128");
    EXPECT_EQ(Formatted(std::numeric_limits<int16_t>::max()), "32767");
    EXPECT_EQ(Formatted(std::numeric_limits<uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(Formatted(static_cast<uint8_t>(255)), "255");
}

TEST(UString, RealsWriteTheExactExpansionOfTheStoredValue) {
    struct Case {
        double value;
        // The table keeps every value as a double, and this flag narrows it to float before
        // formatting. That is why 1.1 appears twice: the two types store different nearest values,
        // and their expansions differ from the eighth decimal on.
        bool single;
        const char* text;
    } cases[] = {
        {3, true, "3.0"},
        {2.5, true, "2.5"},
        {-0.25, true, "-0.25"},
        {1.1, true, "1.10000002384185791015625"},
        {1.1, false, "1.100000000000000088817841970012523233890533447265625"},
        {0, false, "0.0"},
        {-7.75, false, "-7.75"},
        {1e20, false, "100000000000000000000.0"},
        {std::numeric_limits<double>::infinity(), false, "Infinity"},
        {-std::numeric_limits<double>::infinity(), false, "-Infinity"},
        {std::numeric_limits<double>::quiet_NaN(), false, "NaN"},
    };
    for (const Case& c : cases) {
        std::string got = c.single ? Formatted(static_cast<float>(c.value)) : Formatted(c.value);
        EXPECT_EQ(got, c.text) << c.value << (c.single ? " as float" : " as double");
    }
    // Past 64 bits the integer part is still exact.
    EXPECT_EQ(Formatted(static_cast<float>(1ull << 63) * 4.0f), "36893488147419103232.0");
}

TEST(UString, BoolsNullsAndUntypedValues) {
    UString s(64);
    s.Append(true).Append(u' ').Append(false).Append(u' ');
    // A uint16_t is written as a number, although it is as wide as the char16_t that the plain
    // Append calls write as a character.
    s.AppendArg(nullptr).Append(u' ').AppendArg(UString::Arg(static_cast<uint16_t>(65535)));
    EXPECT_EQ(Text(s), "True False null 65535");
}

TEST(UString, CompositeFormatFillsNumberedPlaceholders) {
    struct Case {
        const char16_t* fmt;
        std::string want;
    } cases[] = {
        {u"{0}-{1}", "5-x"},   {u"{}", "5"},
        {u"{a}", "{a}"},       {u"open {", "open {"},
        {u"{1}{0}{1}", "x5x"}, {u"}{0}}", "}5}"},
        {u"{{0}", "{5"},       {u"{7} stays", "{7} stays"}, // no such argument: left as written
        {u"plain", "plain"},
    };
    for (const Case& c : cases) {
        UString s(64);
        // All formats get the same two arguments, 5 and "x". Empty braces take argument 0, and
        // braces that don't form a placeholder are copied as text; a doubled brace is no escape,
        // so "{{0}" gives "{5".
        s.AppendFormat(c.fmt, 5, "x");
        EXPECT_EQ(Text(s), c.want) << Text(UString(std::u16string_view(c.fmt), 64));
    }
    UString seven(16);
    seven.AppendFormat(u"{}", 7);
    EXPECT_EQ(Text(seven), "7");
    UString ten(64);
    // The numbers run backwards, so each argument must be found by its index and not by its turn.
    ten.AppendFormat(u"{9}{8}{7}{6}{5}{4}{3}{2}{1}{0}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(Text(ten), "9876543210");
}

TEST(UString, AFullBufferRefusesOneMoreCharacterAndKeepsItsContent) {
    UString s(64);
    for (int i = 0; i < 64; ++i)
        s.Append(u'a');
    try {
        s.Append(u'b');
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        // The message gives the length that would have been needed, 64 + 1, and then the capacity.
        EXPECT_STREQ(e.what(), "Out of capacity. 65 > 64");
    }
    EXPECT_EQ(s.Length(), 64);
    EXPECT_EQ(s[63], u'a');
}

TEST(UString, NumbersAndFormatsThatDoNotFitWriteNothing) {
    UString s(8);
    s.Append("abcde");
    // Five of eight units are used, which leaves three. -1234 needs five, the exact expansion of
    // 1.1 far more, and "xyxy" four.
    EXPECT_THROW(s.Append(-1234), std::out_of_range);
    EXPECT_THROW(s.Append(1.1), std::out_of_range);
    EXPECT_THROW(s.AppendFormat(u"{0}{0}", "xy"), std::out_of_range);
    EXPECT_EQ(Text(s), "abcde");
    // The first "xy" of the refused format would have fitted at 5 and 6, so this shows that no
    // partial output stays behind.
    EXPECT_EQ(s[5], 0) << "a refused format leaves the rest of the buffer clear";
    // Exactly fills the three units left, which proves that the failed calls did not use up any
    // room.
    s.Append(123);
    EXPECT_EQ(Text(s), "abcde123");
    // Writes away from the end are checked against the buffer too.
    UString t(4);
    EXPECT_THROW(t.Set(u'x', 4), std::out_of_range);
    EXPECT_THROW(t.Set(u"xyz", 0, 2, 3), std::out_of_range);
    t.Set(u'x', 2);
    // Setting index 2 of an empty buffer stretches the length to cover it, so 2 + 1 = 3.
    EXPECT_EQ(t.Length(), 3);
}

TEST(UString, ClearEmptiesTheContentButTheBufferKeepsItsCapacity) {
    UString s(u"hello", 16);
    s.Clear();
    EXPECT_TRUE(s.ToString().empty());
    // The conversion to a view spans the whole capacity and not only the content, which lets the
    // test see that "hello" was really wiped.
    std::u16string_view whole = s;
    ASSERT_EQ(whole.size(), 16u);
    for (char16_t c : whole)
        EXPECT_EQ(c, 0);
}

TEST(UString, Utf8InAndOutKeepsNonLatinText) {
    UString s(32);
    s.Append("Ça va? 안녕 ").Append("\xF0\x9F\x98\x80").Append("\xFF");
    // Seven units for "Ça va? ", two Hangul syllables, a space, two for the emoji and one for the
    // bad byte make 13.
    EXPECT_EQ(s.Length(), 13) << "the emoji takes two code units, the bad byte one";
    // The byte that is not valid UTF-8 comes back as U+FFFD, the replacement character, which is
    // three bytes long.
    EXPECT_EQ(Text(s), "Ça va? 안녕 \xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// Records the size of every write that reaches it.
struct ChunkBuf : std::stringbuf {
    std::vector<std::streamsize> writes;
    // Notes the size and passes the bytes on to the base class, so the full text can still be
    // compared afterwards.
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        writes.push_back(n);
        return std::stringbuf::xsputn(s, n);
    }
};

TEST(UString, StreamWriteGoesInChunksOfTheSharedBufferWithTheSameBytes) {
    // Only ASCII letters are used, so one unit is one byte and the write sizes equal the chunk
    // lengths: 341 + 341 + 318 = 1000. The repeating alphabet would show a chunk that was lost or
    // written twice.
    UString s(1000);
    for (int i = 0; i < 1000; ++i)
        s.Append(static_cast<char16_t>(u'a' + i % 26));
    ChunkBuf buf;
    std::ostream out(&buf);
    UStringStreamExtensions::Write(out, s);
    EXPECT_EQ(buf.writes, (std::vector<std::streamsize>{341, 341, 318}));
    EXPECT_EQ(buf.str(), s.ToUtf8());
}

TEST(UString, StreamChunksNeverSplitASurrogatePair) {
    UString s(400);
    // 340 letters put the emoji's two halves at units 340 and 341, so a plain cut after 341 units
    // would fall between them and neither half could be encoded on its own.
    for (int i = 0; i < 340; ++i)
        s.Append(u'a');
    s.Append("\xF0\x9F\x98\x80 tail");
    std::ostringstream out;
    UStringStreamExtensions::Write(out, s);
    EXPECT_EQ(out.str(), s.ToUtf8());
}

TEST(UString, AFailingStreamReportsAndReleasesTheSharedBuffer) {
    UString s(u"text", 8);
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    // Streams don't throw on errors by default, so the exception must come from Write itself.
    EXPECT_THROW(UStringStreamExtensions::Write(bad, s), std::ios_base::failure);
    std::ostringstream good;
    UStringStreamExtensions::Write(good, s); // would hang if the lock were still held
    EXPECT_EQ(good.str(), "text");
}

} // namespace
} // namespace Orvane
