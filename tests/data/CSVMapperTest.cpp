/*
 * Checks how CSV text becomes typed rows. A row type lists its columns in a static CSVBindings()
 * table, the first non-blank line of the text names the columns, the second gives their types, and
 * data follows. CSVUtility returns the rows as a list or as a dictionary keyed by the primary
 * column, from text or from a file. Plain number cells that do not parse become zero, while bad
 * enum names, array elements and dates stop the load with a CSVDataException that carries the row
 * and column.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/CSVUtility.h"
#include "data/ResourceLoad.h"
#include "data/DataParserException.h"
#include "data/MissionCSVData.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace Orvane {

// The members are single bits, so they can be combined without overlap.
enum class Flags : int32_t { None = 0, A = 1, B = 2, C = 4 };
// The argument's value is not used; its type alone selects this overload. The info is a function
// static, so the returned reference stays valid after the call.
inline const CSVEnumInfo& CSVEnumInfoOf(Flags) {
    static const CSVEnumInfo info{"Flags", {{"None", 0}, {"A", 1}, {"B", 2}, {"C", 4}}};
    return info;
}

namespace {

// Has a member for each kind of cell under test. The initial values matter: they are what a test
// sees when a column is missing or a row is too short.
struct Row {
    int id = 0;
    bool flag = false;
    int count = 0;
    uint8_t small = 0;
    int64_t big = 0;
    float ratio = 0;
    double precise = 0;
    std::string name;
    std::optional<std::string> note;
    MissionType type = MissionType::None;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<std::string> words;
    Flags bits = Flags::None;
    int bitSum = 0;
    CSVDateTime when{};
    Color tint{};

    // Ties column names to members. The third argument marks the primary key, which a dictionary
    // load needs, and the fourth marks a bit enum column. The last one on Words gives the
    // characters stripped from the cell, so "[x,y]" is split as x,y.
    static const CSVBindingTable<Row>& CSVBindings() {
        static const CSVBindingTable<Row> t{
            CSVProperty("Id", &Row::id, true),
            CSVProperty("Flag", &Row::flag),
            CSVProperty("Count", &Row::count),
            CSVProperty("Small", &Row::small),
            CSVProperty("Big", &Row::big),
            CSVProperty("Ratio", &Row::ratio),
            CSVProperty("Precise", &Row::precise),
            CSVProperty("Name", &Row::name),
            CSVProperty("Note", &Row::note),
            CSVProperty("Type", &Row::type),
            CSVProperty("Ints", &Row::ints),
            CSVProperty("Floats", &Row::floats),
            CSVProperty("Words", &Row::words, false, false, "", std::string("[]")),
            CSVProperty("Bits", &Row::bits, false, true),
            CSVProperty("BitSum", &Row::bitSum, false, true),
            CSVProperty("When", &Row::when),
            CSVProperty("Tint", &Row::tint),
        };
        return t;
    }
};

// Joins the parts into one text with a line break after each. Without blank lines the header is
// row 1, the types row 2 and data[0] row 3, which is how the row numbers in the error tests come
// about.
std::vector<Row> Rows(const std::string& header, const std::string& types,
                      const std::vector<std::string>& data) {
    std::string text = header + "\n" + types + "\n";
    for (const auto& d : data)
        text += d + "\n";
    return *CSVUtility::DeserializeList<Row>(text, "test");
}

TEST(CSVMapper, HeaderAndTypeRowOnlyGiveAnEmptyTable) {
    EXPECT_TRUE(Rows("Id,Name", "int,string", {}).empty());
}

TEST(CSVMapper, BoolCellsAreTrueOnlyForTrueInAnyCase) {
    // Cells are not trimmed, so " true" with its leading space reads as false, and so does "1".
    auto rows = Rows("Id,Flag", "int,bool", {"1,True", "2,true", "3,TRUE", "4,1", "5,yes", "6,", "7, true"});
    std::vector<bool> got;
    for (const auto& r : rows)
        got.push_back(r.flag);
    EXPECT_EQ(got, (std::vector<bool>{true, true, true, false, false, false, false}));
}

TEST(CSVMapper, NumbersThatDoNotParseReadAsZero) {
    // The type names are mere letters here, which shows that the member's own type decides how a
    // plain cell is read. The second data line has seven cells for six columns: Precise gets 1 and
    // the surplus 5 is cut.
    auto rows = Rows("Id,Count,Small,Big,Ratio,Precise", "a,b,c,d,e,f",
                     {"1,12abc,300,9000000000,1.5e2,-0.25", "2, -7 ,255,x,.5,1,5", "3,+4,-1,,abc,1e999"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].count, 0);
    EXPECT_EQ(rows[0].small, 0); // out of range
    EXPECT_EQ(rows[0].big, 9000000000);
    EXPECT_FLOAT_EQ(rows[0].ratio, 150.0f);
    EXPECT_DOUBLE_EQ(rows[0].precise, -0.25);
    // Spaces around a number and a leading plus sign are accepted, unlike trailing letters as in
    // 12abc.
    EXPECT_EQ(rows[1].count, -7);
    EXPECT_EQ(rows[1].small, 255);
    EXPECT_EQ(rows[1].big, 0);
    EXPECT_FLOAT_EQ(rows[1].ratio, 0.5f);
    EXPECT_EQ(rows[2].count, 4);
    EXPECT_EQ(rows[2].small, 0);
    EXPECT_FLOAT_EQ(rows[2].ratio, 0.0f);
    // 1e999 is too large for a double and gives zero, not infinity.
    EXPECT_DOUBLE_EQ(rows[2].precise, 0.0);
}

TEST(CSVMapper, ColumnsAreMatchedByNameInAnyOrder) {
    // Extra matches no binding, so its cells are skipped without an error.
    auto rows = Rows("Extra,Name,Id", "x,string,int", {"ignored,Bob,7"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 7);
    EXPECT_EQ(rows[0].name, "Bob");
    EXPECT_EQ(rows[0].count, 0); // no column: zero value
}

TEST(CSVMapper, ShortRowsKeepTrailingMembersAtZeroAndLongRowsAreCut) {
    auto rows = Rows("Id,Name,Note", "int,string,string", {"1", "2,Ann", "3,Cy,hello,surplus"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].name, "");
    // A missing cell leaves the optional empty, which is not the same as holding an empty string.
    EXPECT_FALSE(rows[0].note.has_value());
    EXPECT_EQ(rows[1].name, "Ann");
    EXPECT_FALSE(rows[1].note.has_value());
    EXPECT_EQ(rows[2].note, std::optional<std::string>("hello"));
}

TEST(CSVMapper, EnumCellsTakeNamesAndNumbers) {
    auto rows = Rows("Id,Type", "int,MissionType", {"1,GameWin", "2,9", "3,AD"});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, MissionType::GameWin);
    // A number in the cell is taken as the member's value, so renumbering MissionType would change
    // the meaning of files that use numbers.
    EXPECT_EQ(rows[1].type, MissionType::HaveSkin);
    EXPECT_EQ(rows[2].type, MissionType::AD);
}

TEST(CSVMapper, EnumCellNamingNoMemberFailsWithRowAndColumn) {
    try {
        // Names are matched with case, so gamewin is unknown. It stands in the second data line,
        // hence row 4, and columns are counted from 1.
        Rows("Id,Type", "int,MissionType", {"1,GameWin", "2,gamewin"});
        FAIL() << "no error";
    } catch (const CSVDataException& e) {
        EXPECT_EQ(e.Row(), 4);
        EXPECT_EQ(e.Column(), 2);
        EXPECT_EQ(e.ColumnName(), "Type");
    }
}

TEST(CSVMapper, ArrayCells) {
    // The quotes keep the commas inside one cell, and the array split then works on that cell. The
    // second line ends in a comma, which opens no further cell, so Words gets no cell at all and
    // stays empty like the others.
    auto rows = Rows("Id,Ints,Floats,Words", "a,b,c,d", {"1,\"1, 2,-3\",\"0.5,180\",\"[x,y]\"", "2,,,"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].ints, (std::vector<int32_t>{1, 2, -3}));
    EXPECT_EQ(rows[0].floats, (std::vector<float>{0.5f, 180.0f}));
    EXPECT_EQ(rows[0].words, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(rows[1].ints.empty());
    EXPECT_TRUE(rows[1].words.empty());
}

TEST(CSVMapper, IntArrayElementThatDoesNotParseFailsTheLoad) {
    // The same x in a plain int column would read as 0. In an array it throws, so a list is never
    // filled with made-up zeros.
    EXPECT_THROW(Rows("Id,Ints", "a,b", {"1,\"1,x\""}), CSVDataException);
    // The trailing comma leaves an empty last element, which is not a number. The line splitter,
    // by contrast, drops an empty last cell.
    EXPECT_THROW(Rows("Id,Floats", "a,b", {"1,\"1.5,\""}), CSVDataException);
}

TEST(CSVMapper, BitEnumColumnsCombineFlagNames) {
    // Each name's bit comes from its place in the type cell: A is 1, B is 2 and C is 4, so "A,C"
    // gives 1 + 4 = 5. BitSum is a plain int with no enum names behind it, so reordering the names
    // in the type cell would change the stored values.
    auto rows = Rows("Id,Bits,BitSum", "int,\"Enum(A,B,C)\",\"Enum(A,B,C)\"", {"1,\"A,C\",\"A,C\"", "2,B,B"});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(static_cast<int>(rows[0].bits), 5);
    EXPECT_EQ(rows[0].bitSum, 5);
    EXPECT_EQ(rows[1].bitSum, 2);
}

TEST(CSVMapper, AuthoringErrorsCarryTheirExactMessages) {
    struct Case {
        std::string header, types;
        std::vector<std::string> data;
        std::string message;
    };
    // The first three cases have no data lines, so they fail on the header and type row alone.
    // Data rows may be shorter or longer than the header, but the type row must have exactly as
    // many cells. The texts are compared whole, including the leading space of the last one.
    const std::vector<Case> cases = {
        {"Id,Name", "int", {}, "Column 수가 일치하지 않음!"},
        {"Id,Name", "int,string,extra", {}, "Column 수가 일치하지 않음!"},
        {"Id,Bits", "int,\"Enum(A,B,A)\"", {}, "bitEnum 중복 키"},
        {"Id,Bits",
         "int,\"Enum(A,B)\"",
         {"1,\"A,D\""},
         " BitEnum 등록된 키가 없음! ColumnType 확인해볼 것 key : D"},
    };
    for (const auto& c : cases) {
        try {
            Rows(c.header, c.types, c.data);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.types;
        } catch (const CSVDataException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Marks a Vector3 as a bit enum column, a type that flag bits cannot be turned into. The type row
// and the cell are well formed, so the absent conversion is the only cause of the error.
struct NoConversion {
    int id = 0;
    Vector3 where{};
    static const CSVBindingTable<NoConversion>& CSVBindings() {
        static const CSVBindingTable<NoConversion> t{
            CSVProperty("Id", &NoConversion::id, true),
            CSVProperty("Where", &NoConversion::where, false, true),
        };
        return t;
    }
};

TEST(CSVMapper, BitEnumWithoutAConversionFails) {
    try {
        CSVUtility::DeserializeList<NoConversion>("Id,Where\nint,\"Enum(A)\"\n1,A\n");
        FAIL();
    } catch (const CSVDataException& e) {
        EXPECT_STREQ(e.what(), "CSV ParserBitEnum parser is null.");
    }
}

TEST(CSVMapper, DuplicatePrimaryKeyFailsADictionaryLoad) {
    // Key 1 stands in rows 3 and 5. The list load does not compare keys and keeps all three rows,
    // while the dictionary load fails at the second use and reports row 5.
    const std::string text = "Id,Name\nint,string\n1,a\n2,b\n1,c\n";
    EXPECT_EQ(CSVUtility::DeserializeList<Row>(text)->size(), 3u);
    try {
        CSVUtility::DeserializeDictionary<int, Row>(text);
        FAIL();
    } catch (const CSVDataException& e) {
        EXPECT_EQ(e.Row(), 5);
        EXPECT_NE(std::string(e.what()).find("1"), std::string::npos);
    }
}

TEST(CSVMapper, DictionaryKeepsRowOrder) {
    auto dic = CSVUtility::DeserializeDictionary<int, Row>("Id,Name\nint,string\n30,c\n10,a\n20,b\n");
    std::vector<int> keys;
    for (const auto& [k, v] : *dic)
        keys.push_back(k);
    // Walking the dictionary gives file order, not sorted order.
    EXPECT_EQ(keys, (std::vector<int>{30, 10, 20}));
    ASSERT_NE(dic->Find(10), nullptr);
    EXPECT_EQ(dic->Find(10)->name, "a");
    EXPECT_EQ(dic->Find(11), nullptr);
}

TEST(CSVMapper, BlankLineBetweenHeaderAndTypeRowIsSkipped) {
    // The line break before the type names puts a blank line after the header, and the empty data
    // entry adds another. The type row is therefore the second non-blank line, not the second
    // physical one.
    auto rows = Rows("Id,Name", "\nint,string", {"", "4,x"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].id, 4);
}

TEST(CSVMapper, DateTimeAndColourCells) {
    // In #ff000080 the last two digits are alpha: hex 80 is 128, and 128 / 255 is about 0.5. Dates
    // may use dashes or slashes, and the time may be left out.
    auto rows =
        Rows("Id,When,Tint", "a,b,c", {"1,2024-05-01 13:30,#ff000080", "2,,red", "3,2024/02/29,nonsense"});
    ASSERT_EQ(rows.size(), 3u);
    using namespace std::chrono;
    EXPECT_EQ(rows[0].when, sys_days(year(2024) / 5 / 1) + hours(13) + minutes(30));
    EXPECT_FLOAT_EQ(rows[0].tint.r, 1.0f);
    EXPECT_NEAR(rows[0].tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(rows[1].when, CSVDateTime{});
    EXPECT_EQ(rows[1].tint, Color(1, 0, 0, 1));
    EXPECT_EQ(rows[2].tint, Color(0, 0, 0, 1)); // none: the member's zero value
    // February has no 30th day, so the cell is an error. An unreadable colour is tolerated, but a
    // filled date cell has to be a real date.
    EXPECT_THROW(Rows("Id,When", "a,b", {"1,2024-02-30"}), CSVDataException);
}

TEST(CSVMapper, MisspelledHeaderLeavesMissionTextsEmpty) {
    auto rows =
        CSVUtility::DeserializeList<MissionCSVData>("Index,MissinoDesc,MissionType,MissionComplete\nint,"
                                                    "string,MissionType,int\n1,MISSION_DESC_AD,AD,1\n");
    // A header name without a binding raises no error. The row is still built, the other columns
    // are read and only this text stays empty.
    ASSERT_EQ(rows->size(), 1u);
    EXPECT_EQ((*rows)[0].MissinoDesc(), "");
    EXPECT_EQ((*rows)[0].MissionType(), MissionType::AD);
}

struct FieldsFirst {
    int a = 0, b = 0;
    static const CSVBindingTable<FieldsFirst>& CSVBindings() {
        // The property is declared first but the field is matched first, so the field is the key.
        static const CSVBindingTable<FieldsFirst> t{
            CSVProperty("A", &FieldsFirst::a, true),
            CSVField("B", &FieldsFirst::b, true),
        };
        return t;
    }
};

TEST(CSVMapper, FieldsAreBoundBeforeProperties) {
    auto dic = CSVUtility::DeserializeDictionary<int, FieldsFirst>("A,B\nint,int\n1,20\n2,10\n");
    // Both members are marked as key. Had the property won, the keys would be 1 and 2 and this
    // search would find nothing.
    ASSERT_NE(dic->Find(20), nullptr);
    EXPECT_EQ(dic->Find(20)->a, 1);
}

// File loads through the asset service keep a handle with the test's game context.
class CSVFileLoad : public Testing::EngineTest {};

TEST_F(CSVFileLoad, MissingFileRaisesDataParserException) {
    const std::string path = DataDir() + "/nope.csv";
    try {
        // The first false asks for a synchronous load, so the exception reaches this caller
        // directly.
        CSVUtility::LoadList<Row>(path, false, false);
        FAIL();
    } catch (const DataParserException& e) {
        EXPECT_EQ(std::string(e.what()), "File Not Found : " + path);
    }
}

TEST_F(CSVFileLoad, FileLoadReadsAndLogsWhereAnErrorIs) {
    const std::string good = DataDir() + "/good.csv";
    FILE* f = std::fopen(good.c_str(), "wb");
    // Starts with a byte order mark and uses CRLF. If the mark were kept it would become part of
    // the first header, Id would match no binding and the id would stay 0. The "wb" mode writes
    // these bytes unchanged.
    std::fputs("\xEF\xBB\xBFId,Name\r\nint,string\r\n1,a\r\n", f);
    std::fclose(f);
    auto list = CSVUtility::LoadList<Row>(good, false, false);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0].id, 1);

    const std::string bad = DataDir() + "/bad.csv";
    f = std::fopen(bad.c_str(), "wb");
    std::fputs("Id,Ints\nint,int[]\n1,\"1,2\"\n2,\"1,x\"\n", f);
    std::fclose(f);
    // Capturing has to begin before the load, since the position of the error is logged while it
    // fails.
    Log::StartCapture();
    bool called = false;
    EXPECT_THROW(CSVUtility::LoadList<Row>(bad, false, false, [&] { called = true; }), CSVDataException);
    // The callback reports success only and is not run when parsing throws.
    EXPECT_FALSE(called);
    EXPECT_TRUE(Log::CapturedContains(bad + ", row 4, column 2 (Ints)"));
}

TEST_F(CSVFileLoad, AsynchronousFileLoadParsesOnTheCoreHost) {
    const std::string path = DataDir() + "/async.csv";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("Id,Name\nint,string\n5,e\n6,f\n", f);
    std::fclose(f);
    bool loaded = false;
    auto dic = CSVUtility::LoadDictionary<int, Row>(path, true, false, [&] { loaded = true; });
    // The dictionary is returned before it is filled, so it must not be read until frames have
    // been stepped and the callback has run.
    StepFrames(3);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(dic->Count(), 2u);
}

} // namespace
} // namespace Orvane
