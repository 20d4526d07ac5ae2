#include "editor/page_document.h"

#include <QCoreApplication>
#include <utility>

#include "text/changed_range.h"
#include "text/utf8.h"

namespace vendix::editor {

namespace {

// The text box takes these characters as line breaks, so it holds each as a noncharacter that
// it shows as one: a save writes back the character the page had.
constexpr std::pair<char16_t, char16_t> kHeldAs[] = {
    {u'\u2029', u'\uFDD2'},  // paragraph separator
    {u'\uFDD0', u'\uFDD3'},  // the text box's own frame marks
    {u'\uFDD1', u'\uFDD4'},
};

QString HeldInTextBox(QString text) {
  for (const auto& [page, held] : kHeldAs) text.replace(QChar(page), QChar(held));
  return text;
}

QString AsInPage(QString text) {
  for (const auto& [page, held] : kHeldAs) text.replace(QChar(held), QChar(page));
  return text;
}

}  // namespace

PageDocument PageDocument::NewPage() {
  PageDocument page;
  page.bytes_ =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>New Page</title>\n</head>\n<body>\n\n"
      "</body>\n</html>\n";
  page.encoding_ = DetectPageEncoding(page.bytes_);
  page.lineEnd_ = LineEnd::Lf;
  return page;
}

PageDocument::Opened PageDocument::FromBytes(std::string bytes, const std::optional<DetectedEncoding>& keep) {
  PageDocument page;
  page.encoding_ = keep ? *keep : DetectPageEncoding(bytes);
  if (page.encoding_.encoding == PageEncoding::Unsupported)
    return {std::nullopt, QCoreApplication::translate("PageDocument",
                                                      "The page is written in the encoding %1, which this editor "
                                                      "cannot save without changing it. It was not opened.")
                              .arg(QString::fromStdString(PageEncodingName(page.encoding_)))};
  page.bytes_ = std::move(bytes);
  page.lineEnd_ = MostUsedLineEnd(page.bytes_).value_or(LineEnd::CrLf);
  return {std::move(page), {}};
}

QString PageDocument::text() const {
  const std::string_view content = std::string_view(bytes_).substr(std::min(encoding_.bomSize, bytes_.size()));
  // Most pages are valid UTF-8 without a CR: shown straight from the bytes, with no copy between.
  if (encoding_.encoding == PageEncoding::Utf8 && content.find('\r') == std::string_view::npos && IsValidUtf8(content))
    return HeldInTextBox(QString::fromUtf8(content.data(), static_cast<qsizetype>(content.size())));
  // Each invalid UTF-8 byte shows as one U+FFFD, which ByteWalker steps over as one byte.
  std::string decoded = DecodePageText(content, encoding_.encoding);
  // Without CR the line-end copy is skipped.
  if (decoded.find('\r') != std::string::npos) decoded = WithLineEnds(decoded, LineEnd::Lf);
  return HeldInTextBox(QString::fromStdString(decoded));
}

namespace {

// Walks the file's bytes forward along the shown text's positions (UTF-16 units).
class ByteWalker {
 public:
  ByteWalker(std::string_view bytes, std::size_t start, PageEncoding encoding)
      : bytes_(bytes), byte_(start), encoding_(encoding) {}
  /// The byte offset where position `units` begins; positions only grow from call to call.
  std::size_t To(std::size_t units) {
    while (units_ < units && byte_ < bytes_.size()) {
      // A byte of a one-byte encoding, an ASCII byte and an invalid UTF-8 byte are one unit each
      // (the last one U+FFFD); a line end of any kind is one "\n".
      std::size_t length = 1;
      std::size_t shown = 1;
      if (bytes_[byte_] == '\r') {
        if (byte_ + 1 < bytes_.size() && bytes_[byte_ + 1] == '\n') length = 2;
      } else if (encoding_ == PageEncoding::Utf8 && static_cast<unsigned char>(bytes_[byte_]) >= 0x80) {
        if (const std::size_t sequence = Utf8SequenceLength(bytes_, byte_)) {
          length = sequence;
          shown = sequence == 4 ? 2 : 1;  // outside the Basic Plane: a surrogate pair
        }
      }
      byte_ += length;
      units_ += shown;
    }
    return byte_;
  }
  bool AtEnd() const { return byte_ >= bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t byte_;
  std::size_t units_ = 0;
  PageEncoding encoding_;
};

bool AddsUp(const std::vector<ChangedRange>& changes, std::size_t oldSize, std::size_t newSize) {
  std::size_t oldEnd = 0;
  std::size_t newEnd = 0;
  for (const ChangedRange& r : changes) {
    if (r.oldFrom < oldEnd || r.newFrom < newEnd || r.oldTo < r.oldFrom || r.newTo < r.newFrom ||
        r.newFrom - newEnd != r.oldFrom - oldEnd)
      return false;
    oldEnd = r.oldTo;
    newEnd = r.newTo;
  }
  return oldEnd <= oldSize && newEnd <= newSize && oldSize - oldEnd == newSize - newEnd;
}

}  // namespace

std::string PageDocument::BytesFor(const QString& current) const {
  const QString shown = text();
  return BytesFor(shown, current, {{0, static_cast<std::size_t>(shown.size()), 0, static_cast<std::size_t>(current.size())}});
}

std::string PageDocument::BytesFor(const QString& current, const std::vector<ChangedRange>& changes) const {
  return BytesFor(text(), current, changes);
}

std::string PageDocument::BytesFor(const QString& shown, const QString& current,
                                   const std::vector<ChangedRange>& changes) const {
  if (!AddsUp(changes, static_cast<std::size_t>(shown.size()), static_cast<std::size_t>(current.size())))
    return BytesFor(shown, current, {{0, static_cast<std::size_t>(shown.size()), 0, static_cast<std::size_t>(current.size())}});
  const std::size_t content = std::min(encoding_.bomSize, bytes_.size());
  ByteWalker walker(bytes_, content, encoding_.encoding);
  std::string out;
  std::size_t copied = 0;  // bytes_ before this are in `out`
  bool edited = false;
  for (const ChangedRange& change : changes) {
    // Only what differs is written: an edit undone, or retyped as it was, keeps its bytes.
    const QStringView before = QStringView(shown).mid(static_cast<qsizetype>(change.oldFrom),
                                                      static_cast<qsizetype>(change.oldTo - change.oldFrom));
    const QStringView after = QStringView(current).mid(static_cast<qsizetype>(change.newFrom),
                                                       static_cast<qsizetype>(change.newTo - change.newFrom));
    const auto range = FindChangedRange(before, after, [](QChar unit) { return unit.isLowSurrogate(); });
    if (!range.changed) continue;
    const auto prefix = static_cast<qsizetype>(range.prefix);
    const auto suffix = static_cast<qsizetype>(range.suffix);

    const std::size_t from = walker.To(change.oldFrom + range.prefix);
    const std::size_t to = walker.To(change.oldTo - range.suffix);
    const std::string_view replaced = std::string_view(bytes_).substr(from, to - from);
    const LineEnd lineEnd = MostUsedLineEnd(replaced).value_or(lineEnd_);
    const std::string text = WithLineEnds(AsInPage(after.mid(prefix, after.size() - prefix - suffix).toString()).toStdString(), lineEnd);
    if (!edited) out.reserve(bytes_.size() + text.size());
    out.append(bytes_, copied, from - copied).append(EncodePageText(text, encoding_.encoding));
    copied = to;
    edited = true;
  }
  if (!edited) return bytes_;
  out.append(bytes_, copied);
  return out;
}

bool LooksBinary(std::string_view bytes) { return bytes.find('\0') != std::string_view::npos; }

std::size_t PageDocument::PositionOfByte(std::size_t offset) const {
  ByteWalker walker(bytes_, std::min(encoding_.bomSize, bytes_.size()), encoding_.encoding);
  std::size_t position = 0;
  // The last position that begins at or before the byte: a byte inside a character (a UTF-8
  // sequence, CR LF, a surrogate pair's bytes) gives the character's first unit.
  while (!walker.AtEnd() && walker.To(position + 1) <= offset) ++position;
  return position;
}

}  // namespace vendix::editor
