#pragma once
// Memory for large catalogues and pages. On virtual machines the first touch of every 4 KB page
// traps to the hypervisor, and for a run that builds tens of megabytes those traps cost more than
// the work itself; 2 MB pages take one trap where 4 KB pages take 512. Both calls are hints: where
// the system offers no large pages nothing changes but the speed.
#include <cstddef>

namespace vendix {

/// A hint for a large buffer not yet written to: its pages are then faulted in large.
void PreferLargePages(char* data, std::size_t size);

/// Grows the heap by about `bytes` at once in large pages, for a run about to allocate that much
/// in small pieces (thousands of products, each a few dozen blocks). What is freed later is kept
/// for the run rather than given back. Does nothing for less than a few megabytes.
void ReserveHeapInLargePages(std::size_t bytes);

}  // namespace vendix
