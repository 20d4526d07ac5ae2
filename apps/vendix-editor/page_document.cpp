/*
 * Turns a page's file bytes into the text the editor shows and, on save, splices edited text back
 * into those bytes. Decoding makes every line end one "\n" and every bad UTF-8 byte one U+FFFD, so
 * each shown UTF-16 position maps to a byte offset by the same steps StepAt takes. BytesFor checks
 * the changed ranges and trims each to the part that really differs. It then walks the bytes
 * forward to the matching offsets and re-encodes only that part, with its line ends, copying every
 * other byte as read.
 */
#include "apps/vendix-editor/page_document.h"

#include <QCoreApplication>

namespace vendix::editor {

namespace {

// How many bytes of a UTF-8 sequence start at `i`, and how many UTF-16 units it decodes to;
// an invalid byte counts alone, as one replacement character.
struct Step {
  std::size_t bytes = 1;
  std::size_t units = 1;
};

Step Utf8Step(std::string_view bytes, std::size_t i) {
  const auto lead = static_cast<unsigned char>(bytes[i]);
  // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three, 11110xxx
  // four; a continuation byte or 0xF8 and above gives 0, which fails below.
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  // Any failure falls back to the default {1, 1}, so a bad byte advances one byte and one shown
  // unit, matching the single U+FFFD that DecodeLenientUtf8 puts there.
  if (length == 0 || i + length > bytes.size() || !IsValidUtf8(bytes.substr(i, length))) return {};
  // Only a four-byte sequence needs a surrogate pair: C3 A9 gives {2, 1}, F0 9F 98 80 gives {4,
  // 2}.
  return {length, length == 4 ? 2u : 1u};
}

// One shown character of the file at byte `i`: a line end of any kind is one "\n".
Step StepAt(std::string_view bytes, std::size_t i, PageEncoding encoding) {
  if (bytes[i] == '\r') return {i + 1 < bytes.size() && bytes[i + 1] == '\n' ? 2u : 1u, 1};
  if (encoding == PageEncoding::Utf8) return Utf8Step(bytes, i);
  return {};  // every byte of a single-byte encoding is one character of the Basic Plane
}

// UTF-8 that is not well formed: each bad byte is shown as U+FFFD and stays in the file as it is.
QString DecodeLenientUtf8(std::string_view bytes) {
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size();) {
    const Step step = Utf8Step(bytes, i);
    // A one-byte step on a byte of 0x80 or more can only come from the fallback, so it is the
    // invalid case; ASCII takes the other branch.
    if (step.bytes == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80)
      text += QChar(QChar::ReplacementCharacter);
    else
      text += QString::fromUtf8(bytes.data() + i, static_cast<qsizetype>(step.bytes));
    i += step.bytes;
  }
  return text;
}

}  // namespace

LineEnd DetectLineEnd(std::string_view bytes) {
  std::size_t crlf = 0;
  std::size_t lf = 0;
  std::size_t cr = 0;
  // A CR right before LF counts as one CR LF, and the loop skips that LF so it is not counted
  // again as LF.
  for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string_view::npos;
       at = bytes.find_first_of("\r\n", at + 1)) {
    if (bytes[at] == '\n') {
      ++lf;
    } else if (at + 1 < bytes.size() && bytes[at + 1] == '\n') {
      ++crlf;
      ++at;
    } else {
      ++cr;
    }
  }
  // The most frequent kind wins: LF over CR on a tie, CR LF on a tie with it, and CR LF also when
  // every count is zero. For 3 LF and 1 CR LF the result is LF; for 2 LF and 2 CR LF it is CR LF.
  if (lf > crlf && lf >= cr) return LineEnd::Lf;
  if (cr > crlf && cr > lf) return LineEnd::Cr;
  return LineEnd::CrLf;
}

std::string_view LineEndText(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf: return "\r\n";
    case LineEnd::Cr: return "\r";
    case LineEnd::Lf: break;
  }
  return "\n";
}

QString NormalizeLineEnds(QString text) {
  // CR LF must go first; replacing lone CRs first would turn each CR LF into two line ends.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  return text;
}

PageDocument PageDocument::NewPage() {
  PageDocument page;
  page.bytes_ =
      "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>New Page</title>\n</head>\n<body>\n\n"
      "</body>\n</html>\n";
  page.encoding_ = DetectPageEncoding(page.bytes_);
  page.text_ = QString::fromStdString(page.bytes_);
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
  page.lineEnd_ = DetectLineEnd(page.bytes_);
  const std::string_view content = std::string_view(page.bytes_).substr(std::min(page.encoding_.bomSize, page.bytes_.size()));
  QString text;
  if (page.encoding_.encoding != PageEncoding::Utf8)
    text = QString::fromStdString(DecodePageText(content, page.encoding_.encoding));
  else if (IsValidUtf8(content))
    text = QString::fromUtf8(content.data(), static_cast<qsizetype>(content.size()));
  else
    text = DecodeLenientUtf8(content);
  page.text_ = NormalizeLineEnds(std::move(text));
  return {std::move(page), {}};
}

namespace {

// Walks the file's bytes forward along the shown text's positions (UTF-16 units).
class ByteWalker {
 public:
  ByteWalker(std::string_view bytes, std::size_t start, PageEncoding encoding)
      : bytes_(bytes), byte_(start), encoding_(encoding) {}
  /// The byte offset where position `units` begins; positions only grow from call to call.
  std::size_t To(std::size_t units) {
    // Stops at the end of the bytes, so a position past the text returns bytes_.size(). A
    // four-byte character adds two units at once, so a target inside its surrogate pair lands
    // after the whole character. For bytes "a\r\nb" shown as "a\nb", To(2) passes 'a' and the CR
    // LF and returns 3, the offset of 'b'.
    while (units_ < units && byte_ < bytes_.size()) {
      const Step step = StepAt(bytes_, byte_, encoding_);
      byte_ += step.bytes;
      units_ += step.units;
    }
    return byte_;
  }

 private:
  std::string_view bytes_;
  std::size_t byte_;
  std::size_t units_ = 0;
  PageEncoding encoding_;
};

// True when the ranges come in order, do not overlap, and each unchanged gap before a range, and
// the tail after the last, has equal length in old and new text. For old size 10, new size 12 and
// one range old 2..4, new 2..6, both gaps are 2 and both tails 6.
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
  // The whole text as one range; the trimming in the other overload still rewrites only the middle
  // that differs.
  return BytesFor(current, {{0, static_cast<std::size_t>(text_.size()), 0, static_cast<std::size_t>(current.size())}});
}

std::string PageDocument::BytesFor(const QString& current, const std::vector<ChangedRange>& changes) const {
  // Ranges that do not fit the texts would misplace bytes, so the whole-text range is used
  // instead.
  if (!AddsUp(changes, static_cast<std::size_t>(text_.size()), static_cast<std::size_t>(current.size())))
    return BytesFor(current);
  const std::size_t content = std::min(encoding_.bomSize, bytes_.size());
  ByteWalker walker(bytes_, content, encoding_.encoding);
  std::string out;
  std::size_t copied = 0;  // bytes_ before this are in `out`
  bool edited = false;
  for (const ChangedRange& change : changes) {
    // Only what differs is written: an edit undone, or retyped as it was, keeps its bytes.
    const QStringView before = QStringView(text_).mid(static_cast<qsizetype>(change.oldFrom),
                                                      static_cast<qsizetype>(change.oldTo - change.oldFrom));
    const QStringView after = QStringView(current).mid(static_cast<qsizetype>(change.newFrom),
                                                       static_cast<qsizetype>(change.newTo - change.newFrom));
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
    // The suffix is bounded by what the prefix left, so the two never overlap: before "abc", after
    // "abXc" give prefix 2 and suffix 1, so an empty old part becomes "X".
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
    if (prefix == before.size() && before.size() == after.size()) continue;
    // Never cut a character in two.
    if (prefix > 0 && before[prefix - 1].isHighSurrogate()) --prefix;
    if (suffix > 0 && before[before.size() - suffix].isLowSurrogate()) --suffix;

    const std::size_t from = walker.To(change.oldFrom + static_cast<std::size_t>(prefix));
    const std::size_t to = walker.To(change.oldTo - static_cast<std::size_t>(suffix));
    const std::string_view replaced = std::string_view(bytes_).substr(from, to - from);
    // Replaced bytes that held line ends keep their own kind; an edit over none takes the page's
    // line end.
    const LineEnd lineEnd = replaced.find_first_of("\r\n") == std::string_view::npos ? lineEnd_ : DetectLineEnd(replaced);
    QString text = after.mid(prefix, after.size() - prefix - suffix).toString();
    if (lineEnd != LineEnd::Lf) text.replace(QChar(u'\n'), QString::fromLatin1(LineEndText(lineEnd).data()));
    if (!edited) out.reserve(bytes_.size() + static_cast<std::size_t>(text.size()));
    out.append(bytes_, copied, from - copied).append(EncodePageText(text.toStdString(), encoding_.encoding));
    copied = to;
    edited = true;
  }
  // With no real edit the bytes come back exactly as read.
  if (!edited) return bytes_;
  out.append(bytes_, copied);
  return out;
}

}  // namespace vendix::editor
