#include "large_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace vendix {

namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;

}  // namespace

void PreferLargePages(char* data, std::size_t size) {
#if defined(__linux__)
  if (size < 2 * kLargePage) return;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kLargePage - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

void ReserveHeapInLargePages(std::size_t bytes) {
#if defined(__linux__) && defined(__GLIBC__)
  // glibc's largest threshold on 64-bit systems: below it, blocks come from the heap itself.
  constexpr std::size_t kBlock = std::size_t{32} << 20;
  constexpr std::size_t kMost = std::size_t{1} << 30;
  bytes = std::min(bytes, kMost);
  if (bytes < 2 * kLargePage) return;
  // Blocks are cut from the heap and, once freed, stay there as its free top, so the small
  // blocks allocated next come out of the advised range.
  if (mallopt(M_MMAP_THRESHOLD, static_cast<int>(kBlock)) == 0) return;
  if (mallopt(M_TRIM_THRESHOLD, static_cast<int>(kMost + kBlock)) == 0) return;
  std::vector<void*> blocks;
  blocks.reserve(bytes / (kBlock / 2) + 1);
  for (std::size_t taken = 0; taken < bytes; taken += kBlock / 2) {
    void* block = std::malloc(kBlock / 2);
    if (!block) break;
    PreferLargePages(static_cast<char*>(block), kBlock / 2);
    blocks.push_back(block);
  }
  for (void* block : blocks) std::free(block);
#else
  (void)bytes;
#endif
}

}  // namespace vendix
