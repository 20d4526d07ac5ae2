#pragma once
// The character encoding of a page file. Inside the program every text is UTF-8; a page is
// decoded where it comes in and encoded where it goes out, so accented letters survive a
// read-edit-write cycle in either of the two encodings shop pages use.
#include <cstddef>
#include <string>
#include <string_view>

namespace vendix {

enum class PageEncoding {
  Utf8,
  Windows1252,  ///< also what pages declared ISO-8859-1 or ASCII are read as
  Unknown,      ///< pure ASCII with nothing declared
  Unsupported,  ///< any other encoding; pages in it are left alone
};

struct DetectedEncoding {
  PageEncoding encoding = PageEncoding::Unknown;
  /// Bytes of a UTF-8 byte order mark at the start (3), else 0.
  std::size_t bomSize = 0;
  /// The label that decided it as written in the page ("windows-1252", "Shift_JIS"), or a
  /// name for a byte order mark ("UTF-8", "UTF-16LE"); empty when found from the bytes alone.
  std::string label;
};

/// Detects the encoding as browsers do: a byte order mark; else a `<meta charset>` or a
/// `<meta http-equiv="Content-Type" content="...; charset=...">` in the first 1024 bytes; else
/// UTF-8 when the bytes are valid UTF-8 holding some non-ASCII byte; else Windows-1252 when some
/// byte is not ASCII; else Unknown.
DetectedEncoding DetectPageEncoding(std::string_view bytes);

/// The encoding an encoding label names (ASCII case and surrounding blanks ignored):
/// Utf8, Windows1252, or Unsupported for any other label.
PageEncoding EncodingForLabel(std::string_view label);

/// A short name for messages: "UTF-8", "Windows-1252", "ASCII", or `label` when Unsupported.
std::string PageEncodingName(const DetectedEncoding& detected);

/// `bytes` of a page in `encoding` as UTF-8. A byte order mark is not stripped (pass the bytes
/// after it). Invalid UTF-8 becomes U+FFFD; Unknown and Unsupported decode as Windows-1252.
std::string DecodePageText(std::string_view bytes, PageEncoding encoding);

/// UTF-8 `text` in `encoding`. A character the encoding cannot hold, and every non-ASCII
/// character when Unknown or Unsupported, becomes a decimal character reference ("&#26085;"),
/// which browsers decode in text and attribute values alike. Invalid UTF-8 becomes U+FFFD.
std::string EncodePageText(std::string_view text, PageEncoding encoding);

/// Appends code point `cp` to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

/// True when `bytes` is well-formed UTF-8 (no overlongs, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace vendix
