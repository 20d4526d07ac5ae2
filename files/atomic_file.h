#pragma once
// Replacing a file so that a crash leaves either the old or the new one.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/folder.h"

namespace vendix {

/// Writes `bytes` to a new temporary file in the same folder, flushes it to disk and renames it
/// over `file`, then flushes the folder. An existing file keeps its permissions, which the
/// temporary file has before its first byte is written, and a symbolic link keeps pointing at it;
/// a new one gets those the umask gives. Temporary files of the same file that an interrupted save
/// left are removed. False, with the reason in `error`, when it could not be done; `file` is then
/// unchanged.
bool SaveFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

/// The same for the file `name` in the open `folder`, where nothing is followed: a symbolic link
/// there is replaced, never written through. With `expected`, `name` must still be that regular
/// file right before it is replaced; if it is not, nothing is written.
bool SaveFileAtomicallyIn(const FileHandle& folder, const std::string& name, std::string_view bytes,
                          std::string& error, const std::optional<FileIdentity>& expected = std::nullopt);

/// True for the name of a temporary file of a save, which a crash may leave behind.
bool IsSaveTemporary(std::string_view fileName);

}  // namespace vendix
