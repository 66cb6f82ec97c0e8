#include "platform/heaptuning.h"

#include <cstdint>
#include <cstdlib>  // defines __GLIBC__ where it applies

#if defined(__GLIBC__) && defined(__linux__)
#include <malloc.h>
#include <unistd.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace quorvel {

#if defined(__GLIBC__) && defined(__linux__)
namespace {
void* volatile heapSpacer = nullptr;  // kept for the life of the process
}
#endif

void TuneHeapForLargeTables() {
#if defined(__GLIBC__) && defined(__linux__)
  constexpr std::size_t kStep = 64u << 20;
  mallopt(M_MMAP_THRESHOLD, 32 << 20);  // big blocks from the heap too, so they are reused
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, static_cast<int>(kStep));
  // Grow the heap once by a large step and let the kernel back it with large pages; the block
  // is given back to the heap, not to the system, and serves the allocations that follow.
  void* probe = std::malloc(kStep / 4);
  if (!probe) return;
  const auto start = reinterpret_cast<std::uintptr_t>(probe);
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  constexpr std::uintptr_t kHuge = 2u << 20;
  const std::uintptr_t from = (start + kHuge - 1) & ~(kHuge - 1);
  if (end <= from) return std::free(probe);
  madvise(reinterpret_cast<void*>(from), end - from, MADV_HUGEPAGE);
  std::free(probe);
  // The heap below the first large-page boundary can only have small pages, each costing a
  // fault when first touched. Keep it out of use: a block that fills it and is never freed nor
  // touched costs no memory, and the allocations that follow start on the boundary.
  if (from > start) heapSpacer = std::malloc(from - start);
#endif
}

void AdviseLargePages(const void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr std::uintptr_t kHuge = 2u << 20;
  if (bytes < 2 * kHuge) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  // Only whole large pages inside the block: the pages at its ends may hold other blocks.
  const std::uintptr_t from = (start + kHuge - 1) & ~(kHuge - 1);
  const std::uintptr_t to = (start + bytes) & ~(kHuge - 1);
  if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace quorvel
