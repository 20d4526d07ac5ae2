// Any settings file parses without a crash and is written back byte for byte.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/ini_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto document = vendix::ini::Document::Parse(bytes);
  if (document.Serialize() != bytes) std::abort();
  return 0;
}
