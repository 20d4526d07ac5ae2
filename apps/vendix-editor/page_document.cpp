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
  std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
  if (length == 0 || i + length > bytes.size() || !IsValidUtf8(bytes.substr(i, length))) return {};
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
  const std::size_t at = bytes.find_first_of("\r\n");
  if (at == std::string_view::npos || bytes[at] == '\n') return LineEnd::Lf;
  return at + 1 < bytes.size() && bytes[at + 1] == '\n' ? LineEnd::CrLf : LineEnd::Cr;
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

std::size_t PageDocument::ByteOffset(std::size_t units) const {
  std::size_t i = std::min(encoding_.bomSize, bytes_.size());
  for (std::size_t seen = 0; seen < units && i < bytes_.size();) {
    const Step step = StepAt(bytes_, i, encoding_.encoding);
    i += step.bytes;
    seen += step.units;
  }
  return i;
}

std::string PageDocument::BytesFor(const QString& current) const {
  const auto oldSize = static_cast<std::size_t>(text_.size());
  const auto newSize = static_cast<std::size_t>(current.size());
  std::size_t prefix = 0;
  const std::size_t shorter = std::min(oldSize, newSize);
  while (prefix < shorter && text_[prefix] == current[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && text_[oldSize - 1 - suffix] == current[newSize - 1 - suffix]) ++suffix;
  if (prefix == oldSize && oldSize == newSize) return bytes_;
  // Never cut a character in two.
  if (prefix > 0 && text_[prefix - 1].isHighSurrogate()) --prefix;
  if (suffix > 0 && text_[oldSize - suffix].isLowSurrogate()) --suffix;

  const std::size_t from = ByteOffset(prefix);
  const std::size_t to = ByteOffset(oldSize - suffix);
  QString edited = current.mid(static_cast<qsizetype>(prefix), static_cast<qsizetype>(newSize - prefix - suffix));
  if (lineEnd_ != LineEnd::Lf) edited.replace(QChar(u'\n'), QString::fromLatin1(LineEndText(lineEnd_).data()));
  const std::string middle = EncodePageText(edited.toStdString(), encoding_.encoding);

  std::string out;
  out.reserve(bytes_.size() - (to - from) + middle.size());
  out.append(bytes_, 0, from).append(middle).append(bytes_, to);
  return out;
}

}  // namespace vendix::editor
