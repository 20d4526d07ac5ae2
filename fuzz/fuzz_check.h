#pragma once
// A property of a fuzz target: when it fails, say which one and stop, so that libFuzzer keeps
// the input and a replay of the seeds fails with a readable line.
#include <cstddef>
#include <cstdio>
#include <cstdlib>

#define VENDIX_FUZZ_CHECK(condition, property)                                       \
  do {                                                                               \
    if (!(condition)) {                                                              \
      std::fprintf(stderr, "fuzz property failed: %s (%s:%d)\n", property, __FILE__, __LINE__); \
      std::abort();                                                                  \
    }                                                                                \
  } while (false)

namespace vendix::fuzz {

/// Inputs above this size are ignored: the properties are about structure, not volume.
inline constexpr std::size_t kMaxInput = 64 * 1024;

}  // namespace vendix::fuzz
