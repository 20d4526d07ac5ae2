// Any settings file parses without a crash and is written back byte for byte.
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "settings/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > vendix::fuzz::kMaxInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = vendix::ini::Document::Parse(bytes);
  VENDIX_FUZZ_CHECK(document.Serialize() == bytes, "a settings file is written back byte for byte");
  return 0;
}
