#pragma once
// Counts the heap memory a benchmark holds, for the peak of one operation. The program
// that includes this header (one per executable) replaces glibc's malloc family with
// counting wrappers around glibc's own functions, so that Qt's containers, which
// allocate with malloc, are counted as well as operator new.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *p, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *p);
}

namespace allocmeter {

inline std::atomic<bool> counting { false }; // off: the wrappers only pass the calls on
inline std::atomic<long long> current { 0 };
inline std::atomic<long long> peak { 0 };

inline void *added(void *p)
{
    if (p && counting) {
        const long long now = current += (long long)malloc_usable_size(p);
        long long seen = peak.load();
        while (now > seen && !peak.compare_exchange_weak(seen, now)) { }
    }
    return p;
}

inline void removed(void *p)
{
    if (p && counting)
        current -= (long long)malloc_usable_size(p);
}

// Counts from now on; the peak starts at the current level. Blocks made before and
// freed while counting lower the level, so only differences to a level taken while
// counting mean anything.
inline void start()
{
    counting = true;
    peak = current.load();
}

inline void stop()
{
    counting = false;
}

} // namespace allocmeter

extern "C" {
void *malloc(size_t size) noexcept
{
    return allocmeter::added(__libc_malloc(size));
}

void *calloc(size_t count, size_t size) noexcept
{
    return allocmeter::added(__libc_calloc(count, size));
}

void *realloc(void *p, size_t size) noexcept
{
    allocmeter::removed(p);
    void *q = __libc_realloc(p, size);
    if (!q && size != 0)
        return allocmeter::added(p); // the old block stays
    return allocmeter::added(q);
}

void free(void *p) noexcept
{
    allocmeter::removed(p);
    __libc_free(p);
}

void *memalign(size_t alignment, size_t size) noexcept
{
    return allocmeter::added(__libc_memalign(alignment, size));
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
    return allocmeter::added(__libc_memalign(alignment, size));
}

int posix_memalign(void **out, size_t alignment, size_t size) noexcept
{
    void *p = allocmeter::added(__libc_memalign(alignment, size));
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
}
