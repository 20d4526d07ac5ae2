#pragma once
// Replacing a file so that a crash leaves either the old or the new one.
#include <filesystem>
#include <string>
#include <string_view>

namespace vendix {

/// Writes `bytes` to a new temporary file in the same folder, flushes it to disk and renames it
/// over `file`, then flushes the folder. An existing file keeps its permissions, and a symbolic
/// link keeps pointing at it; a new one gets those the umask gives. False, with the reason in
/// `error`, when it could not be done; `file` is then unchanged.
bool SaveFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace vendix
