// Table loading speed: every shipped table as at start-up, raw parsing of a big generated table, and
// the same big table read by Debian's libfccp (a header-only CSV reader) in the same run, as the peer:
// cells only, and typed records.
#include <benchmark/benchmark.h>
#include <libfccp/csv.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "data/CSVDataManager.h"
#include "data/CSVUtility.h"
#include "data/TaggerCSVData.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

// Each iteration resets the manager and loads everything again, so the time is that of a full load
// and not of a repeat call. LoadedDone is asked once, after the loop, and so speaks for the state
// the last iteration left.
void BM_LoadShippedTables(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    CSVDataManager tables;
    CSVDataManager* m = &tables;
    for (auto _ : state) {
        m->ResetForTests();
        m->DefaultLoadCSVData();
        m->LoadCSVData(false);
        benchmark::DoNotOptimize(m->MISSIONINFO());
    }
    if (!m->LoadedDone()) state.SkipWithError("tables did not load");
}
BENCHMARK(BM_LoadShippedTables)->Unit(benchmark::kMillisecond);

struct BenchRow {
    int index = 0;
    std::string text;
    std::vector<float> values;
    std::vector<int32_t> ids;
    bool flag = false;
    double ratio = 0;
    // The table is built on the first call and shared by the later ones. Its six names are those
    // GenerateTable writes in its header row, so a column renamed in one place must be renamed in
    // the other.
    static const CSVBindingTable<BenchRow>& CSVBindings() {
        static const CSVBindingTable<BenchRow> t{
            CSVProperty("Index", &BenchRow::index, true), CSVProperty("Text", &BenchRow::text),
            CSVProperty("Values", &BenchRow::values),     CSVProperty("Ids", &BenchRow::ids),
            CSVProperty("Flag", &BenchRow::flag),         CSVProperty("Ratio", &BenchRow::ratio),
        };
        return t;
    }
};

// `idQuote`: the quote around the ids (the peer knows only double quotes).
std::string GenerateTable(size_t bytes, char idQuote = '\'') {
    // Two rows come before the data: the column names, then their types. The peer has no notion of
    // the second one, which is why its readers below have to deal with it themselves.
    std::string t = "Index,Text,Values,Ids,Flag,Ratio\nint,string,float[],int[],bool,double\n";
    // The size is tested before a row is added, so the last row is always whole and the text may
    // pass `bytes` by less than one row.
    for (int i = 1; t.size() < bytes; ++i) {
        t += std::to_string(i);
        t += ",\"A line of text, with commas, number " + std::to_string(i) + "\"";
        // The list is quoted because it holds commas itself. Row 100 gives 100 % 97 = 3, so its
        // cell is 0.5,1.25,180,3.75 and reads as four floats.
        t += ",\"0.5,1.25,180," + std::to_string(i % 97) + ".75\"";
        t += std::string(",") + idQuote + std::to_string(i) + "," + std::to_string(i * 3) + ",42" + idQuote;
        // Odd rows are upper case and even rows lower case, so a reader of this column has to cope
        // with both.
        t += i % 2 ? ",TRUE" : ",false";
        t += ',';
        t += std::to_string(i);
        t += ".125\r\n";
    }
    return t;
}

void BM_ParseGeneratedTable(benchmark::State& state) {
    const std::string text = GenerateTable(5u << 20);
    size_t rows = 0;
    for (auto _ : state) {
        // The text is made before the loop; only parsing and building the records is timed, and
        // the list is dropped within each iteration.
        auto list = CSVUtility::DeserializeList<BenchRow>(text);
        rows = list->size();
        benchmark::DoNotOptimize(list);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ParseGeneratedTable)->Unit(benchmark::kMillisecond);

void BM_SplitCellsOnly(benchmark::State& state) {
    const std::string text = GenerateTable(5u << 20);
    for (auto _ : state) {
        CSVParser p;
        size_t cells = 0;
        p.callback = [&](const std::vector<std::string>&, int n) {
            // The comma operator adds the row's cell count first and then yields true as the
            // result of the callback.
            return cells += static_cast<size_t>(n), true;
        };
        p.Load(text);
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitCellsOnly)->Unit(benchmark::kMillisecond);

// The peer comparisons: about 33.5 MB and 500 000 rows, both readers on the same text in every iteration
// (ours first, then the peer), each timed alone. peer_over_ours > 1: ours is faster.
const std::string& PeerTable() {
    // Built on the first call and kept for the whole run, so both peer benchmarks read the same
    // text. Compare asks for it before its loop, which keeps the generation out of the timings.
    static const std::string t = GenerateTable(33'500'000, '"');
    return t;
}

// Both readers take the text and return a number that must come out equal, a byte sum or a record
// count. The benchmark's own time covers the two together; the separate figures come from the
// clock readings around each call.
template <class Ours, class Peer>
void Compare(benchmark::State& state, Ours ours, Peer peer) {
    const std::string& text = PeerTable();
    std::vector<double> oursMs, peerMs;
    size_t a = 0, b = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        a = ours(text);
        auto t1 = std::chrono::steady_clock::now();
        b = peer(text);
        auto t2 = std::chrono::steady_clock::now();
        oursMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        peerMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    if (a != b) state.SkipWithError(("the readers disagree: " + std::to_string(a) + " vs " + std::to_string(b)).c_str());
    // The samples are taken by value, so sorting leaves the caller's list in its order. Five
    // samples give index 5 / 2 = 2, the third smallest. At least one sample is needed, which the
    // fixed iteration counts below ensure.
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["ours_ms"] = median(oursMs);
    state.counters["peer_ms"] = median(peerMs);
    state.counters["peer_over_ours"] = median(peerMs) / median(oursMs);
    state.counters["rows"] = static_cast<double>(a);
}

using PeerReader = io::CSVReader<6, io::trim_chars<>, io::double_quote_escape<',', '"'>>;

// Every cell's bytes, summed, as a check that both read the same.
void BM_PeerCellsOnly(benchmark::State& state) {
    Compare(
        state,
        [](const std::string& text) {
            CSVParser p;
            size_t bytes = 0;
            p.callback = [&](const std::vector<std::string>& cells, int n) {
                // Only the first n entries belong to this row, so the loop stops at n and not at
                // the size of the vector.
                for (int i = 0; i < n; ++i) bytes += cells[static_cast<size_t>(i)].size();
                return true;
            };
            p.Load(text);
            return bytes;
        },
        [](const std::string& text) {
            PeerReader in("table", text.data(), text.data() + text.size());
            char *c[6];
            size_t bytes = 0;
            in.read_header(io::ignore_no_column, "Index", "Text", "Values", "Ids", "Flag", "Ratio");
            // read_header consumes the names row, while our parser hands it to the callback like
            // any other. The lengths of the six names, 27 bytes together, are added here; without
            // them the sums would differ and Compare would report a disagreement. The types row
            // needs no such step, as both sides count it as data.
            bytes += 5 + 4 + 6 + 3 + 4 + 5;
            while (in.read_row(c[0], c[1], c[2], c[3], c[4], c[5]))
                for (char* cell : c) bytes += std::strlen(cell);
            return bytes;
        });
}
BENCHMARK(BM_PeerCellsOnly)->Unit(benchmark::kMillisecond)->Iterations(5);

// Records of the same members, converted as our tables convert them; the type row is read as a row of
// text by the peer.
void BM_PeerTypedRecords(benchmark::State& state) {
    Compare(
        state,
        [](const std::string& text) { return CSVUtility::DeserializeList<BenchRow>(text)->size(); },
        [](const std::string& text) {
            PeerReader in("table", text.data(), text.data() + text.size());
            in.read_header(io::ignore_no_column, "Index", "Text", "Values", "Ids", "Flag", "Ratio");
            std::vector<BenchRow> rows;
            char *values = nullptr, *ids = nullptr, *flag = nullptr, *c[6];
            // Read into plain char pointers, because a word such as "int" cannot be converted to
            // the integer member that the loop below passes for the first column.
            in.read_row(c[0], c[1], c[2], c[3], c[4], c[5]);  // the types
            BenchRow r;
            while (in.read_row(r.index, r.text, values, ids, flag, r.ratio)) {
                // One record is reused for all rows, so its lists still hold the previous row's
                // values and must be emptied before they are filled again.
                r.values.clear();
                r.ids.clear();
                for (char* p = values; *p;) {
                    char* end;
                    r.values.push_back(std::strtof(p, &end));
                    // strtof stops at the comma, and one more step reaches the next number. At the
                    // terminating zero p stays on it, which ends the loop; an empty cell never
                    // enters it and gives an empty list.
                    p = *end ? end + 1 : end;
                }
                for (char* p = ids; *p;) {
                    char* end;
                    r.ids.push_back(static_cast<int32_t>(std::strtol(p, &end, 10)));
                    p = *end ? end + 1 : end;
                }
                // Setting bit 0x20 turns 'T' into 't' and leaves a lower-case letter as it is, so
                // TRUE gives true and false gives false from the first letter alone.
                r.flag = (flag[0] | 0x20) == 't';
                rows.push_back(r);
            }
            return rows.size();
        });
}
BENCHMARK(BM_PeerTypedRecords)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
