#include "base/heap.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ with glibc
#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <sys/mman.h>
#endif

void Heap_PrepareForLargeData()
{
#if defined(__GLIBC__) && defined(__linux__)
    static const bool prepared = [] {
        mallopt(M_MXFAST, 0);
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        // A block from the top of the heap, freed again at once and kept there: the
        // blocks made after it lie in its pages, which are now huge pages where the
        // system gives them on request (its transparent huge pages set to "madvise").
        constexpr size_t kRoom = 24 * 1024 * 1024;
        constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
        void *block = std::malloc(kRoom);
        if (!block)
            return false;
        const uintptr_t from = (uintptr_t(block) + kHugePage - 1) & ~(kHugePage - 1);
        const uintptr_t to = (uintptr_t(block) + kRoom) & ~(kHugePage - 1);
        if (to > from)
            madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
        std::free(block);
        return true;
    }();
    (void)prepared;
#endif
}

void Heap_ReturnFreed()
{
#if defined(__GLIBC__) && defined(__linux__)
    malloc_trim(0);
#endif
}
