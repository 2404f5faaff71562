#pragma once
// The one place that names the coroutine library, so toolchains with only the experimental header build too.
#if __has_include(<coroutine>) && !defined(ORVANE_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace Orvane::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace Orvane::coro
#else
#include <experimental/coroutine>
#if defined(__clang__)
#if __has_warning("-Wdeprecated-experimental-coroutine")
// clang 14 with libc++ 13 (the web toolchain) finds only std::experimental::coroutine_traits and
// warns at every co_await that it will move to std in the next release; that is this header's business.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
#endif
namespace Orvane::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Orvane::coro
#endif
