/*
 * Helpers that move text between a QPlainTextEdit's document and plain strings. ReplaceChangedText
 * compares the RawText of the document with the new text and rewrites only the span that differs,
 * inside one edit block, so the change is a single undo step. Utf16Length gives the UTF-16 length
 * of UTF-8 bytes.
 */
#include "apps/vendix-editor/text_edit_ops.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace vendix::editor {

QString RawText(const QTextDocument& document) {
  QString text = document.toRawText();
  // toRawText keeps each block break as U+2029, so it is turned into '\n' before comparing with
  // plain text.
  text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
  return text;
}

// Example: "é" (C3 A9) gives 1 unit. A four-byte character starting with F0 counts 1 for its lead
// byte plus 1 more, giving 2.
int Utf16Length(std::string_view utf8) {
  int units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte & 0xC0) != 0x80) ++units;  // every character starts once
    if (byte >= 0xF0) ++units;           // outside the Basic Plane: a surrogate pair
  }
  return units;
}

bool ReplaceChangedText(QPlainTextEdit& edit, const QString& text) {
  const QString old = RawText(*edit.document());
  const qsizetype shorter = std::min(old.size(), text.size());
  qsizetype prefix = 0;
  while (prefix < shorter && old[prefix] == text[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix && old[old.size() - 1 - suffix] == text[text.size() - 1 - suffix]) ++suffix;
  // The texts are equal, so nothing is edited.
  if (prefix == old.size() && old.size() == text.size()) return false;
  // The matched ends are pulled back so that a surrogate pair is never cut in two.
  if (prefix > 0 && old[prefix - 1].isHighSurrogate()) --prefix;
  if (suffix > 0 && old[old.size() - suffix].isLowSurrogate()) --suffix;

  QTextCursor cursor(edit.document());
  cursor.beginEditBlock();
  cursor.setPosition(static_cast<int>(prefix));
  cursor.setPosition(static_cast<int>(old.size() - suffix), QTextCursor::KeepAnchor);
  cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
  cursor.endEditBlock();
  edit.setTextCursor(cursor);
  return true;
}

}  // namespace vendix::editor
