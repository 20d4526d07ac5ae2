#pragma once
#include <filesystem>

namespace vendix {

/// The per-user settings file: $XDG_CONFIG_HOME (default ~/.config) / Vendix / Vendix.ini.
std::filesystem::path UserSettingsFile();

}  // namespace vendix
