#pragma once
// SQLite's allocations from pools of fixed sizes, for the analytics_db target. SQLite makes
// hundreds of small allocations an input; through AddressSanitizer's allocator (a stack
// recorded, a fill, a quarantine, fresh pages) they were a third of each input's time. The
// system's SQLite is built without its own small-allocation cache, so the target brings one.
//
// AddressSanitizer still guards what SQLite hands out: a block is unpoisoned exactly as large
// as asked and poisoned again when freed, so the game's code reading past what a block holds
// (into its unused tail) or after its release (until the block is handed out again) is still
// reported. SQLite's own code is not instrumented either way. Single-threaded: the target runs SQLite
// on one thread, configured so.
#include <sanitizer/asan_interface.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace fuzzing {

class SqliteMemoryPool {
public:
    // Gives SQLite this allocator. Call before sqlite3_initialize.
    static void Install() {
        static const sqlite3_mem_methods methods = {&Malloc,  &Free, &Realloc,  &Size,
                                                    &Roundup, &Init, &Shutdown, nullptr};
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
    }

private:
    // Blocks of 2^4 .. 2^17 bytes (the largest fits SQLite's first batch of cache pages);
    // larger ones go to the system allocator.
    static constexpr int kSmallestShift = 4;
    static constexpr int kClasses = 14;
    static constexpr uint32_t kUnpooled = UINT32_MAX;

    struct alignas(16) Header {
        uint32_t sizeClass;
        uint32_t asked;  // bytes the caller may use
        Header* next;    // while free
    };
    static_assert(sizeof(Header) == 16);

    static inline Header* s_free[kClasses] = {};

    static Header* (&FreeLists())[kClasses] { return s_free; }
    static size_t ClassBytes(uint32_t c) { return size_t{1} << (c + kSmallestShift); }
    static uint32_t ClassOf(size_t n) {
        const int shift = static_cast<int>(std::bit_width(n - 1));
        const int c = shift > kSmallestShift ? shift - kSmallestShift : 0;
        return c < kClasses ? static_cast<uint32_t>(c) : kUnpooled;
    }
    static Header* HeaderOf(void* p) { return static_cast<Header*>(p) - 1; }

    // A new run of free blocks of class c, carved from one system allocation kept for the
    // process (the pool only grows to the most SQLite held at once).
    static void Refill(uint32_t c) {
        const size_t stride = sizeof(Header) + ClassBytes(c);
        const size_t count = std::max<size_t>(4, (size_t{256} << 10) / stride);
        auto* run = static_cast<unsigned char*>(std::aligned_alloc(16, stride * count));
        if (!run) return;
        for (size_t i = 0; i < count; ++i) {
            auto* h = reinterpret_cast<Header*>(run + i * stride);
            h->sizeClass = c;
            h->next = FreeLists()[c];
            FreeLists()[c] = h;
            ASAN_POISON_MEMORY_REGION(h + 1, ClassBytes(c));
        }
    }

    static void* Malloc(int n) {
        if (n <= 0) return nullptr;
        const size_t want = static_cast<size_t>(n);
        const uint32_t c = ClassOf(want);
        Header* h = nullptr;
        if (c == kUnpooled) {
            h = static_cast<Header*>(std::aligned_alloc(16, (sizeof(Header) + want + 15) / 16 * 16));
            if (!h) return nullptr;
            h->sizeClass = kUnpooled;
        } else {
            if (!FreeLists()[c]) Refill(c);
            h = FreeLists()[c];
            if (!h) return nullptr;
            FreeLists()[c] = h->next;
        }
        h->asked = static_cast<uint32_t>(want);
        h->next = nullptr;
        void* p = h + 1;
        ASAN_UNPOISON_MEMORY_REGION(p, want);
        return p;
    }
    static void Free(void* p) {
        if (!p) return;
        Header* h = HeaderOf(p);
        if (h->sizeClass == kUnpooled) {
            std::free(h);
            return;
        }
        ASAN_POISON_MEMORY_REGION(p, ClassBytes(h->sizeClass));
        h->next = FreeLists()[h->sizeClass];
        FreeLists()[h->sizeClass] = h;
    }
    static int Size(void* p) {
        if (!p) return 0;
        return static_cast<int>(HeaderOf(p)->asked);
    }
    static void* Realloc(void* p, int n) {
        if (!p) return Malloc(n);
        Header* h = HeaderOf(p);
        const uint32_t c = h->sizeClass;
        const size_t old = h->asked;
        const size_t want = static_cast<size_t>(n);
        if (c != kUnpooled && want <= ClassBytes(c)) {
            // Fits where it is: only the usable part moves.
            h->asked = static_cast<uint32_t>(want);
            if (want < old) ASAN_POISON_MEMORY_REGION(static_cast<unsigned char*>(p) + want, old - want);
            else ASAN_UNPOISON_MEMORY_REGION(p, want);
            return p;
        }
        void* moved = Malloc(n);
        if (!moved) return nullptr;
        std::memcpy(moved, p, std::min(old, want));
        Free(p);
        return moved;
    }
    static int Roundup(int n) { return n; }
    static int Init(void*) { return SQLITE_OK; }
    static void Shutdown(void*) {}
};

}  // namespace fuzzing
