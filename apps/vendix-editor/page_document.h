#pragma once
// One page as the editor holds it: the file's bytes as last read or saved, and the text shown for
// them. A save writes back only what was edited, in the page's own encoding and line ends, so
// every byte outside the edits stays as it was.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "text/page_encoding.h"

namespace vendix::editor {

enum class LineEnd { Lf, CrLf, Cr };

/// The first line end in `bytes`; LF when there is none.
LineEnd DetectLineEnd(std::string_view bytes);
std::string_view LineEndText(LineEnd end);

class PageDocument {
 public:
  struct Opened;

  /// A new, empty page in UTF-8.
  static PageDocument NewPage();
  /// The page in `bytes`, or why it cannot be edited (an encoding the editor does not write).
  /// `keep` keeps an encoding found earlier instead of detecting it again.
  static Opened FromBytes(std::string bytes, const std::optional<DetectedEncoding>& keep = std::nullopt);

  /// The page as shown: decoded, every line end a "\n".
  const QString& text() const { return text_; }
  /// The file's bytes as last read or saved.
  const std::string& bytes() const { return bytes_; }
  const DetectedEncoding& encoding() const { return encoding_; }
  LineEnd lineEnd() const { return lineEnd_; }

  /// The file's bytes once `current` replaces the shown text: the edited range in the page's
  /// encoding (characters it cannot hold as numeric references) and line ends, the rest as read.
  std::string BytesFor(const QString& current) const;

 private:
  PageDocument() = default;
  /// The byte offset in `bytes_` where the shown text's position `units` (UTF-16) begins.
  std::size_t ByteOffset(std::size_t units) const;

  std::string bytes_;
  QString text_;
  DetectedEncoding encoding_;
  LineEnd lineEnd_ = LineEnd::Lf;
};

struct PageDocument::Opened {
  std::optional<PageDocument> page;
  QString error;
};

/// `text` with every CR LF and lone CR turned into "\n".
QString NormalizeLineEnds(QString text);

}  // namespace vendix::editor
