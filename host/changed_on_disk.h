#pragma once
// Whether someone else wrote a page file since it was read: an editor beside the wizard may have
// saved its own work there, which a save must not overwrite without asking.
#include <filesystem>
#include <string_view>

namespace vendix {

/// True when `file` exists and no longer holds `lastKnown` (the bytes it had when it was read or
/// last saved), or cannot be read to tell; false when it holds them or is gone.
bool ChangedOnDisk(const std::filesystem::path& file, std::string_view lastKnown);

}  // namespace vendix
