// The text buffer's appends, as the log writer and a HUD would use them: a timestamped log line,
// a countdown and a survivor count, and a composite format. allocs_per_op must stay 0.
//
//   BM_UStringLogLine     "[d/m/y h:m:s.ms] " + a message, written to a stream and cleared
//   BM_UStringCountdown   "12.5" style seconds and "123 / 456" counts, rebuilt each frame
//   BM_UStringFormat      "{0} survivors on day {1} ({2})" with three arguments
#include <benchmark/benchmark.h>

#include <ostream>
#include <streambuf>

#include "core/ConstantUtility.h"
#include "AllocationCounter.h"
#include "util/UString.h"

namespace Orvane {
namespace {

// Throws the bytes away without holding them.
struct NullBuf : std::streambuf {
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int overflow(int c) override { return c; }
};

void Report(benchmark::State& state, int64_t allocs) {
    state.counters["allocs_per_op"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations() ? state.iterations() : 1);
}

void BM_UStringLogLine(benchmark::State& state) {
    UString msg(64000);
    NullBuf buf;
    std::ostream out(&buf);
    int i = 0;
    int64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        msg.Append(u'[').Append(23).Append(u'/').Append(12).Append(u'/').Append(2026).Append(u' ');
        msg.Append(13).Append(u':').Append(5).Append(u':').Append(7).Append(u'.').Append(3).Append(u"] ");
        msg.Append(u"frame ").Append(++i).Append(u" took ").Append(16.5f).AppendLine();
        UStringStreamExtensions::Write(out, msg);
        msg.Clear();
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(BM_UStringLogLine);

void BM_UStringCountdown(benchmark::State& state) {
    UString time(32), count(32);
    float left = 40;
    int alive = ConstantUtility::SURVIVOR_COUNT;
    int64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        time.Clear();
        count.Clear();
        left = left > 0 ? left - 0.25f : 40;
        alive = alive > 1 ? alive - 1 : ConstantUtility::SURVIVOR_COUNT;
        time.Append(static_cast<int>(left)).Append(u'.').Append(static_cast<int>(left * 10) % 10);
        count.Append(alive).Append(u" / ").Append(ConstantUtility::SURVIVOR_COUNT);
        benchmark::DoNotOptimize(time.UnsafeText());
        benchmark::DoNotOptimize(count.UnsafeText());
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(BM_UStringCountdown);

void BM_UStringFormat(benchmark::State& state) {
    UString s(128);
    int day = 0;
    int64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        s.Clear();
        ++day;
        s.AppendFormat(u"{0} survivors on day {1} ({2})", ConstantUtility::SURVIVOR_COUNT - day % 400, day, 0.5);
        benchmark::DoNotOptimize(s.UnsafeText());
    }
    Report(state, Bench::AllocationCount() - before);
}
BENCHMARK(BM_UStringFormat);

} // namespace
} // namespace Orvane

BENCHMARK_MAIN();
