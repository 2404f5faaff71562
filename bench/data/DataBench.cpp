// Table loading speed: every shipped table as at start-up, and raw parsing of a big generated table.
#include <benchmark/benchmark.h>

#include <string>

#include "data/CSVDataManager.h"
#include "data/CSVUtility.h"
#include "data/TaggerCSVData.h"
#include "platform/engine/Log.h"

namespace Orvane {
namespace {

void BM_LoadShippedTables(benchmark::State& state) {
    Log::SetLevel(LogLevel::Warning);
    CSVDataManager* m = CSVDataManager::Instance();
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
    static const CSVBindingTable<BenchRow>& CSVBindings() {
        static const CSVBindingTable<BenchRow> t{
            CSVProperty("Index", &BenchRow::index, true), CSVProperty("Text", &BenchRow::text),
            CSVProperty("Values", &BenchRow::values),     CSVProperty("Ids", &BenchRow::ids),
            CSVProperty("Flag", &BenchRow::flag),         CSVProperty("Ratio", &BenchRow::ratio),
        };
        return t;
    }
};

std::string GenerateTable(size_t bytes) {
    std::string t = "Index,Text,Values,Ids,Flag,Ratio\nint,string,float[],int[],bool,double\n";
    for (int i = 1; t.size() < bytes; ++i) {
        t += std::to_string(i);
        t += ",\"A line of text, with commas, number " + std::to_string(i) + "\"";
        t += ",\"0.5,1.25,180," + std::to_string(i % 97) + ".75\"";
        t += ",'" + std::to_string(i) + "," + std::to_string(i * 3) + ",42'";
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
            return cells += static_cast<size_t>(n), true;
        };
        p.Load(text);
        benchmark::DoNotOptimize(cells);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_SplitCellsOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
