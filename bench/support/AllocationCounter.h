#pragma once
// Counts every heap allocation of a benchmark program (all forms of operator new are replaced).
// ET_TRACE_ALLOCS=n prints the call stacks of the next n allocations once TraceFromNow() is called.
#include <cstdint>

namespace Orvane::Bench {
int64_t AllocationCount();
// Starts printing the stacks asked for by ET_TRACE_ALLOCS (call it where measuring begins).
void TraceFromNow();
void StopTrace();
} // namespace Orvane::Bench
