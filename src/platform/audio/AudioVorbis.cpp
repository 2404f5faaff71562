// The OGG Vorbis decoder, compiled once here, with its allocations routed through VorbisMemory.
#include "platform/audio/VorbisMemory.h"

#include <assert.h>
#include <cstddef>
#include <cstring>
#include <limits.h>
#include <malloc.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace Orvane::VorbisMemory {

namespace {
thread_local Scope* t_scope = nullptr;

// Blocks carry their size in front, so that the budget can be kept across frees and reallocs.
constexpr size_t kHeader = alignof(std::max_align_t);

[[noreturn]] void Refuse() {
    std::longjmp(t_scope->Escape(), 1);
}
} // namespace

Scope::Scope() : _outer(t_scope) { t_scope = this; }

Scope::~Scope() {
    for (void* p : _live)
        std::free(p);
    t_scope = _outer;
}

Unscoped::Unscoped() : _saved(t_scope) { t_scope = nullptr; }

Unscoped::~Unscoped() { t_scope = _saved; }

void* Malloc(size_t n) {
    if (!t_scope) return std::malloc(n);
    if (n > kBudgetBytes - t_scope->_used) Refuse();
    // Zeroed: on a damaged file the decoder frees every entry of a list it filled only in part.
    auto* block = static_cast<char*>(std::calloc(1, n + kHeader));
    if (!block) Refuse();
    *reinterpret_cast<size_t*>(block) = n;
    t_scope->_live.insert(block);
    t_scope->_used += n;
    return block + kHeader;
}

void Free(void* p) {
    if (!p) return;
    if (!t_scope) return std::free(p);
    char* block = static_cast<char*>(p) - kHeader;
    t_scope->_used -= *reinterpret_cast<size_t*>(block);
    t_scope->_live.erase(block);
    std::free(block);
}

void* Realloc(void* p, size_t n) {
    if (!t_scope) return std::realloc(p, n);
    if (!p) return Malloc(n);
    size_t old = *reinterpret_cast<size_t*>(static_cast<char*>(p) - kHeader);
    void* q = Malloc(n);
    std::memcpy(q, p, old < n ? old : n);
    Free(p);
    return q;
}

} // namespace Orvane::VorbisMemory

#define malloc(n) ::Orvane::VorbisMemory::Malloc(n)
#define realloc(p, n) ::Orvane::VorbisMemory::Realloc(p, n)
#define free(p) ::Orvane::VorbisMemory::Free(p)

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#if !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop
