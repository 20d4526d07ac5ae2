#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

/// `text` with every occurrence of `search` (ignoring ASCII case) replaced, left to right, in one
/// pass: the inserted replacement is not searched again. An empty `search` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);

/// The whole file as bytes; nullopt when it cannot be opened or read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// True for an existing ordinary file that is not hidden (a name starting with "."); false for
/// an empty path, wildcards, folders, devices and any error.
bool FileExists(const std::filesystem::path& path);

}  // namespace vendix
