#pragma once
// The OGG Vorbis decoder's allocations on this thread, while a Scope lives, are tracked and bounded.
// stb's error paths for damaged files can forget a block or trip over a failed allocation (a null
// list freed entry by entry), so the decoder never sees a failure: a request past the budget, or
// one the system refuses, jumps straight back to the Scope's owner, and the Scope frees every block.
// Blocks are zeroed, so that a list filled in part holds null entries after the filled ones.
//
//   VorbisMemory::Scope memory;
//   if (setjmp(memory.Escape()) != 0) return false; // over budget: nothing of the decode is left
#include <csetjmp>
#include <cstddef>
#include <unordered_set>

namespace Orvane::VorbisMemory {

// Far more than any file made for the game needs (tables and buffers are a few hundred KiB).
inline constexpr size_t kBudgetBytes = 64u << 20;

class Scope {
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    std::jmp_buf& Escape() { return _escape; }

private:
    friend void* Malloc(size_t);
    friend void* Realloc(void*, size_t);
    friend void Free(void*);
    std::unordered_set<void*> _live;
    size_t _used = 0;
    Scope* _outer;
    std::jmp_buf _escape;
};

// Puts the current Scope aside for a decoder that outlives it (a streamed clip's): its blocks are
// plain heap blocks, freed by the decoder itself.
class Unscoped {
public:
    Unscoped();
    ~Unscoped();
    Unscoped(const Unscoped&) = delete;
    Unscoped& operator=(const Unscoped&) = delete;

private:
    Scope* _saved;
};

void* Malloc(size_t n);
void* Realloc(void* p, size_t n);
void Free(void* p);

} // namespace Orvane::VorbisMemory
