/*
 * Compares a page file's current bytes with the last known ones. A file confirmed absent counts as
 * unchanged, and one that cannot be read counts as changed.
 */
#include "host/changed_on_disk.h"

#include <system_error>

#include "generate/text_helpers.h"

namespace vendix {

bool ChangedOnDisk(const std::filesystem::path& file, std::string_view lastKnown) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec) && !ec) return false;
  const FileBytes onDisk = ReadFileBytes(file);
  return !onDisk.bytes || *onDisk.bytes != lastKnown;
}

}  // namespace vendix
