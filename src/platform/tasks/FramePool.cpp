#include "platform/tasks/FramePool.h"

#include <new>

namespace Orvane::TaskFramePool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;  // let the sanitizer see every freed frame
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled; larger ones are rare
constexpr std::size_t kMaxFreePerClass = 4096;

struct FreeBlock {
    FreeBlock* next;
};

// Set once this thread's lists are gone (frames freed during exit go straight back to the heap).
thread_local bool t_gone = false;

struct Lists {
    FreeBlock* head[kClasses] = {};
    std::size_t count[kClasses] = {};
    ~Lists() {
        t_gone = true;
        for (std::size_t c = 0; c < kClasses; ++c)
            while (FreeBlock* b = head[c]) {
                head[c] = b->next;
                ::operator delete(b);
            }
    }
};

// Per thread: a frame freed on another thread simply joins that thread's list.
thread_local Lists t_lists;

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGranule - 1) / kGranule; }

} // namespace

void* Allocate(std::size_t bytes) {
    std::size_t c = ClassOf(bytes);
    if (!kPooled || c >= kClasses || t_gone) return ::operator new(bytes);
    Lists& l = t_lists;
    if (FreeBlock* b = l.head[c]) {
        l.head[c] = b->next;
        --l.count[c];
        return b;
    }
    return ::operator new(c * kGranule);
}

void Release(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    std::size_t c = ClassOf(bytes);
    if (!kPooled || c >= kClasses || t_gone) {
        ::operator delete(frame);
        return;
    }
    Lists& l = t_lists;
    if (l.count[c] >= kMaxFreePerClass) {
        ::operator delete(frame);
        return;
    }
    auto* b = static_cast<FreeBlock*>(frame);
    b->next = l.head[c];
    l.head[c] = b;
    ++l.count[c];
}

} // namespace Orvane::TaskFramePool
