// Room for the amplitudes of a large sweep that is not written when it is
// allocated. A sweep keeping every node of a long beam at many frequencies
// holds hundreds of megabytes; zeroing them on the calling thread touched
// every page there first and cost several times the solves. With this
// allocator the worker threads that fill the rows touch their pages first,
// in the order they solve, and a block of at least one huge page asks the
// system for transparent huge pages, so the sweep takes a few page faults
// of 2 MiB instead of one per 4 KiB.
#pragma once

#include <cstddef>
#include <limits>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kvir {

template <class T>
struct FirstTouchAllocator {
    using value_type = T;

    static constexpr std::size_t HugePage = std::size_t(1) << 21;

    FirstTouchAllocator() = default;
    template <class U>
    FirstTouchAllocator(const FirstTouchAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < HugePage)
            return static_cast<T*>(::operator new(bytes));
        void* rows = ::operator new(bytes, std::align_val_t(HugePage));
#if defined(__linux__) && defined(MADV_HUGEPAGE)
        // Advice only: where the system offers no huge pages, 4 KiB pages serve.
        madvise(rows, bytes, MADV_HUGEPAGE);
#endif
        return static_cast<T*>(rows);
    }

    void deallocate(T* rows, std::size_t count) noexcept
    {
        if (count * sizeof(T) < HugePage)
            ::operator delete(rows);
        else
            ::operator delete(rows, std::align_val_t(HugePage));
    }

    // A new element is left unwritten: the sweep writes every element
    // before anything reads it.
    template <class U>
    void construct(U*) noexcept
    {
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const FirstTouchAllocator&, const FirstTouchAllocator&)
    {
        return true;
    }
};

}  // namespace kvir
