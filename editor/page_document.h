#pragma once
// One page as the editor holds it: the file's bytes as last read or saved, from which the text
// shown is decoded when needed (the text box holds the one lasting copy of a large page's text).
// A save writes back only what was edited, in the page's own encoding and line ends, so every
// byte outside the edits stays as it was.
#include <QString>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/changed_ranges.h"
#include "text/line_ends.h"
#include "text/page_encoding.h"

namespace vendix::editor {

class PageDocument {
 public:
  struct Opened;

  /// A new, empty page in UTF-8.
  static PageDocument NewPage();
  /// The page in `bytes`, or why it cannot be edited (an encoding the editor does not write).
  /// `keep` keeps an encoding found earlier instead of detecting it again.
  static Opened FromBytes(std::string bytes, const std::optional<DetectedEncoding>& keep = std::nullopt);

  /// The page as shown: decoded from the bytes afresh on each call, every line end a "\n"; the
  /// characters the text box would break lines at (U+2029, U+FDD0, U+FDD1) held as U+FDD2..U+FDD4.
  QString text() const;
  /// The file's bytes as last read or saved.
  const std::string& bytes() const { return bytes_; }
  const DetectedEncoding& encoding() const { return encoding_; }
  /// The line end most of the page's lines use; CR LF on a page with no line break.
  LineEnd lineEnd() const { return lineEnd_; }

  /// The file's bytes once `current` replaces the shown text, where `changes` say what was
  /// edited: each edited part in the page's encoding (characters it cannot hold as numeric
  /// references) with the line end of the text it replaces, or the page's where it replaces
  /// none; every byte outside them as read. Changes that do not add up to `current` are
  /// ignored and the one range from the first to the last difference is written.
  std::string BytesFor(const QString& current, const std::vector<ChangedRange>& changes) const;
  /// As above, for one edit between the first and the last difference.
  std::string BytesFor(const QString& current) const;

  /// The position in text() of the character that the file's byte `offset` lies in (a line
  /// end's bytes are its "\n", the byte order mark is position 0); text()'s end past the last.
  std::size_t PositionOfByte(std::size_t offset) const;

 private:
  PageDocument() = default;
  std::string BytesFor(const QString& shown, const QString& current, const std::vector<ChangedRange>& changes) const;

  std::string bytes_;
  DetectedEncoding encoding_;
  LineEnd lineEnd_ = LineEnd::Lf;
};

/// Whether `bytes` look like a program, a picture or an archive rather than a page: they hold a
/// NUL byte, which no page in an encoding the editor reads has.
bool LooksBinary(std::string_view bytes);

struct PageDocument::Opened {
  std::optional<PageDocument> page;
  QString error;
};

}  // namespace vendix::editor
