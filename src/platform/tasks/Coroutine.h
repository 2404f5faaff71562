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
namespace Orvane::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace Orvane::coro
#endif
