#pragma once
// Recycles coroutine frames by size: starting a task in the middle of a round (a runner's move, a
// button's watch) then costs no heap allocation once the first round has run.
#include <cstddef>

namespace Orvane::TaskFramePool {

void* Allocate(std::size_t bytes);
void Release(void* frame, std::size_t bytes) noexcept;

} // namespace Orvane::TaskFramePool
