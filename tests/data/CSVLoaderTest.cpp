/*
 * Checks how raw CSV text is cut into lines and cells, and how its bytes are cleaned beforehand.
 * The parser hands each row to a callback as a cell list plus a count, and the helpers below copy
 * the rows out so they can be compared. Column names and types play no part at this level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CSVLoaderBase.h"

namespace Orvane {
namespace {

// Sends the same line through the direct call and through a full load, and checks that both give
// the same number of cells.
std::vector<std::string> Cells(const std::string& line) {
    CSVParser p;
    int n = p.CollectLineData(line);
    // CollectLineData leaves the cells in the reused list; read them through a one-line load.
    std::vector<std::string> cells;
    p.callback = [&](const std::vector<std::string>& c, int count) {
        // The list is reused between rows, so only the first count cells belong to this row.
        cells.assign(c.begin(), c.begin() + count);
        return true;
    };
    p.Load(line);
    EXPECT_EQ(static_cast<int>(cells.size()), n) << line;
    return cells;
}

// The cases are written once with single quotes, and this swaps in the quote under test: 'x,y',z
// becomes "x,y",z.
std::string WithQuote(std::string s, char q) {
    for (char& c : s)
        if (c == '\'') c = q;
    return s;
}

struct SplitCase {
    const char* line;
    std::vector<std::string> cells;
};

class CellSplitting : public ::testing::TestWithParam<char> {};

TEST_P(CellSplitting, EveryRuleOfTheCellScan) {
    const char q = GetParam();
    // Inside a quoted field a quote closes it only before a comma or the line end. In 'ab'c,d the
    // second quote is followed by c, so the field never closes and the whole rest, d included, is
    // lost.
    const std::vector<SplitCase> cases = {
        {"a,b,", {"a", "b"}}, // no empty last cell
        {"a,,b", {"a", "", "b"}},  {",a", {"", "a"}},   {"'x,y',z", {"x,y", "z"}},
        {"ab'c,d", {"ab'c", "d"}}, // a quote inside an unquoted field is text
        {"a,'bc", {"a"}},          // unterminated quoted field is dropped
        {"a,'b", {"a", "b"}},      {"a,''", {"a", ""}}, {"'a''b'", {"a''b"}},        // no quote escaping
        {"'ab'c,d", {}},           {"a", {"a"}},        {" a , b ", {" a ", " b "}}, // no trimming
        {"'',x", {"", "x"}},       {"a,',b", {"a"}}, // a lone opening quote does not close before the comma
    };
    for (const auto& c : cases) {
        std::vector<std::string> expected;
        for (const auto& e : c.cells)
            expected.push_back(WithQuote(e, q));
        EXPECT_EQ(Cells(WithQuote(c.line, q)), expected) << WithQuote(c.line, q);
    }
}

INSTANTIATE_TEST_SUITE_P(BothQuotes, CellSplitting, ::testing::Values('\'', '"'),
                         [](const auto& info) { return info.param == '"' ? "Double" : "Single"; });

TEST(CellSplitting, OtherQuoteCharacterInsideAQuotedFieldIsText) {
    EXPECT_EQ(Cells("'say \"hi\", ok',b"), (std::vector<std::string>{"say \"hi\", ok", "b"}));
}

std::vector<std::vector<std::string>> Lines(const std::string& text,
                                            std::vector<int>* lineNumbers = nullptr) {
    CSVParser p;
    std::vector<std::vector<std::string>> rows;
    p.callback = [&](const std::vector<std::string>& c, int count) {
        rows.emplace_back(c.begin(), c.begin() + count);
        // The number has to be read inside the callback, while the parser still stands on this
        // row.
        if (lineNumbers) lineNumbers->push_back(p.CurrentLineNumber());
        return true;
    };
    p.Load(text);
    return rows;
}

TEST(LineSplitting, CrLfLfAndCrGiveTheSameRows) {
    auto lf = Lines("h1,h2\nt1,t2\n1,2\n3,4\n");
    EXPECT_EQ(lf.size(), 4u);
    EXPECT_EQ(Lines("h1,h2\r\nt1,t2\r\n1,2\r\n3,4\r\n"), lf);
    // The last line has no line break and still counts as a row.
    EXPECT_EQ(Lines("h1,h2\rt1,t2\r1,2\r3,4"), lf);
    EXPECT_EQ(Lines("h1,h2\r\nt1,t2\n1,2\r3,4"), lf);
}

TEST(LineSplitting, BlankLinesAreNotRowsButBlankSpacesAre) {
    auto rows = Lines("\n\nh\n\r\n\nt\n   \n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"h"});
    EXPECT_EQ(rows[1], std::vector<std::string>{"t"});
    EXPECT_EQ(rows[2], std::vector<std::string>{"   "});
}

TEST(LineSplitting, LineNumbersCountPhysicalLines) {
    std::vector<int> numbers;
    Lines("a\r\n\r\nb\n\nc\rd", &numbers);
    EXPECT_EQ(numbers, (std::vector<int>{1, 3, 5, 6}));
}

TEST(LineSplitting, NullTextCallsNothing) {
    CSVParser p;
    int lines = 0, loaded = 0;
    p.callback = [&](const std::vector<std::string>&, int) { return ++lines, true; };
    // Absent text skips even the loaded callback, while empty text counts as a finished load and
    // calls it once.
    p.Load(std::nullopt, [&] { ++loaded; });
    EXPECT_EQ(lines + loaded, 0);
    p.Load("", [&] { ++loaded; });
    EXPECT_EQ(loaded, 1);
}

TEST(TextCleaning, ByteOrderMarkIsDroppedAndBadUtf8Replaced) {
    EXPECT_EQ(CSVCleanText("\xEF\xBB\xBFKey"), "Key");
    // The literal is split because b is a hex digit and would otherwise become part of the escape.
    // The byte FF cannot occur in UTF-8 and turns into U+FFFD.
    EXPECT_EQ(CSVCleanText("a\xFF"
                           "b"),
              "a\xEF\xBF\xBD"
              "b");
    // These three bytes would encode the surrogate U+D800. Each byte is replaced separately, which
    // gives three marks and not one.
    EXPECT_EQ(CSVCleanText("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"); // no surrogates
    const std::string korean = "수가 일치";
    EXPECT_EQ(CSVCleanText(korean), korean);
}

} // namespace
} // namespace Orvane
