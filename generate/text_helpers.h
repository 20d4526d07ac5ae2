#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

/// `text` with every occurrence of `search` (ignoring ASCII case) replaced, left to right, in one
/// pass: the inserted replacement is not searched again. An empty `search` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view search, std::string_view replacement);

/// A file read whole, or why it could not be.
struct FileBytes {
  std::optional<std::string> bytes;
  std::string error;  ///< "no such file", "it is a folder", "it is not an ordinary file ...", ...
};

/// The whole of an ordinary file, read with one sized read. Folders and devices are refused (a
/// device may never end); a named pipe only with `allowPipe`, read to its end.
/// `room` bytes of spare capacity are kept after the content, for edits that would otherwise
/// move a large page.
FileBytes ReadFileBytes(const std::filesystem::path& path, bool allowPipe = false, std::size_t room = 0);

/// The whole file as bytes; nullopt when it cannot be opened or read, or is no ordinary file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// A template or other page text as UTF-8: decoded from the encoding its byte order mark, its
/// meta tag or its bytes show (a UTF-8 byte order mark dropped); nullopt, with the encoding's
/// name in `unsupported`, for an encoding other than UTF-8 and Windows-1252.
std::optional<std::string> DecodeTemplateText(std::string_view bytes, std::string* unsupported = nullptr);

/// True for an existing ordinary file that is not hidden (a name starting with "."); false for
/// an empty path, wildcards, folders, devices and any error.
bool FileExists(const std::filesystem::path& path);

}  // namespace vendix
