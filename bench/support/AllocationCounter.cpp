/*
 * Replaces the global operator new and delete with versions over malloc and free that count each
 * allocation. The total is a shared atomic, which a benchmark reads before and after a stretch of
 * work and subtracts. A second atomic holds how many call stacks are still to be printed to
 * stderr; it is zero until TraceFromNow fills it from the environment.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {
std::atomic<int64_t> g_allocs{0};
std::atomic<int> g_trace{0};

void Count() {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    if (g_trace.load(std::memory_order_relaxed) <= 0) return;
    g_trace.fetch_sub(1);
    // Parked far below zero, the counter makes a nested allocation return early instead of
    // recursing here.
    int saved = g_trace.exchange(-1000000);  // backtrace itself may allocate
    void* frames[16];
    int n = backtrace(frames, 16);
    backtrace_symbols_fd(frames, n, 2);
    (void)!write(2, "--\n", 3);
    g_trace.store(saved);
}
} // namespace

namespace Orvane::Bench {
int64_t AllocationCount() { return g_allocs.load(std::memory_order_relaxed); }
void TraceFromNow() {
    if (const char* v = std::getenv("ET_TRACE_ALLOCS")) g_trace.store(std::atoi(v));
}
void StopTrace() { g_trace.store(0); }
} // namespace Orvane::Bench

// malloc and free pair up with these replacements.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    Count();
    // malloc(0) may return null, which would pass for failure, so one byte is requested instead.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    Count();
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
