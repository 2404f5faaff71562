// Feeds arbitrary text to the table loader. The first byte picks the record shape; the rest is the
// table. Authoring errors are expected (they throw); crashes, leaks, hangs and broken cell
// invariants are findings.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/CSVConvert.h"
#include "data/CSVUtility.h"
#include "data/CharacterSkinCSVData.h"
#include "data/LanguageCSVData.h"
#include "data/MissionCSVData.h"
#include "data/TaggerCSVData.h"
#include "platform/engine/Log.h"

namespace Orvane {

// The values are separate bits, so a cell can name several at once: A and C together make 5.
enum class FuzzFlags : int32_t { None = 0, A = 1, B = 2, C = 4 };
// The unnamed parameter only selects this overload by type. A new enumerator needs an entry here
// too, since the names come from this table and not from the enum.
inline const CSVEnumInfo& CSVEnumInfoOf(FuzzFlags) {
    static const CSVEnumInfo info{"FuzzFlags", {{"None", 0}, {"A", 1}, {"B", 2}, {"C", 4}}};
    return info;
}

// One field per cell type, so a single table reaches scalar, text, enum, array, flag, date and
// colour conversion. A field is read only if CSVBindings lists it.
struct FuzzRow {
    int id = 0;
    bool b = false;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint64_t u64 = 0;
    float f = 0;
    double d = 0;
    std::string s;
    MissionType e = MissionType::None;
    std::vector<int32_t> ia;
    std::vector<uint32_t> ua;
    std::vector<float> fa;
    std::vector<std::string> sa;
    FuzzFlags bits = FuzzFlags::None;
    int bitSum = 0;
    CSVDateTime when{};
    Color c{};
    static const CSVBindingTable<FuzzRow>& CSVBindings() {
        // Built on the first call and shared by every later input.
        static const CSVBindingTable<FuzzRow> t{
            CSVProperty("Id", &FuzzRow::id, true),
            CSVProperty("B", &FuzzRow::b),
            CSVProperty("U8", &FuzzRow::u8),
            CSVProperty("I16", &FuzzRow::i16),
            CSVProperty("U64", &FuzzRow::u64),
            CSVProperty("F", &FuzzRow::f),
            CSVProperty("D", &FuzzRow::d),
            CSVProperty("S", &FuzzRow::s),
            CSVProperty("E", &FuzzRow::e),
            CSVProperty("IA", &FuzzRow::ia),
            CSVProperty("UA", &FuzzRow::ua),
            CSVProperty("FA", &FuzzRow::fa),
            CSVProperty("SA", &FuzzRow::sa, false, false, "", std::string("[]")),
            CSVProperty("Bits", &FuzzRow::bits, false, true),
            CSVProperty("BitSum", &FuzzRow::bitSum, false, true),
            CSVField("When", &FuzzRow::when),
            CSVField("C", &FuzzRow::c),
        };
        return t;
    }
};

} // namespace Orvane

using namespace Orvane;

namespace {

// Runs outside Guard, so an exception from the parser itself ends the run as a finding, unlike one
// from the typed loaders.
void CheckCells(std::string_view text) {
    // Cells are pieces of the cleaned text (bad UTF-8 grows into U+FFFD).
    const size_t limit = CSVCleanText(text).size();
    CSVParser p;
    p.callback = [&](const std::vector<std::string>& cells, int count) {
        if (count != static_cast<int>(cells.size())) std::abort();
        // Summed afresh for each row. The limit is the cleaned size because one bad byte can
        // become the three bytes of U+FFFD, which would overshoot the raw size.
        size_t total = 0;
        for (const auto& c : cells)
            total += c.size();
        if (total > limit) std::abort();
        return true;
    };
    p.Load(text);
}

// Swallows only std::exception and what derives from it; anything else thrown, and every abort,
// still stops the fuzzer.
template <class F> void Guard(F&& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Log::SetLevel(LogLevel::Silent);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Size is at least 1 here, so a lone selector byte gives an empty table. The view has no
    // terminator.
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    CheckCells(text);
    // The decimal parse must agree with the C library on everything it accepts.
    if (size < 64) {
        // Copied because strtod needs a terminated string. The size test counts the selector byte,
        // so the text is at most 62 bytes.
        std::string s(text);
        if (auto v = CSVConvert::TryParseDouble(s)) {
            std::string trimmed(CSVConvert::TrimBlanks(s));
            // Exact comparison, with no tolerance. A NaN result would also abort, as NaN never
            // equals itself.
            if (*v != std::strtod(trimmed.c_str(), nullptr)) std::abort();
        }
    }
    // A first byte of 7 gives 1, the FuzzRow dictionary. Changing the divisor or the case order
    // makes saved inputs reach other loaders.
    switch (data[0] % 6) {
    case 0:
        Guard([&] { CSVUtility::DeserializeList<FuzzRow>(text); });
        break;
    case 1:
        Guard([&] { CSVUtility::DeserializeDictionary<int, FuzzRow>(text); });
        break;
    case 2:
        Guard([&] { CSVUtility::DeserializeDictionary<int, TaggerCSVData>(text); });
        break;
    case 3:
        Guard([&] { CSVUtility::DeserializeDictionary<std::string, LanguageCSVData>(text); });
        break;
    case 4:
        Guard([&] { CSVUtility::DeserializeList<MissionCSVData>(text); });
        break;
    default:
        Guard([&] { CSVUtility::DeserializeList<CharacterSkinCSVData>(text); });
        break;
    }
    return 0;
}
