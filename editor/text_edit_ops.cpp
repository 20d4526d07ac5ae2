/*
 * Replaces only the part of a plain text edit that differs from a new text. RawText gives the
 * current text with "\n" line breaks. FindChangedRange measures the common prefix and suffix of
 * the old and new text, and the span between them is replaced inside one edit block, so a single
 * undo restores it.
 */
#include "editor/text_edit_ops.h"

#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "text/changed_range.h"

namespace vendix::editor {

QString RawText(const QTextDocument& document) {
  QString text = document.toRawText();
  // toRawText marks block breaks with U+2029; turning them into "\n" makes its offsets line up
  // with an ordinary newline string.
  text.replace(QChar(QChar::ParagraphSeparator), QChar(u'\n'));
  return text;
}

bool ReplaceChangedText(QPlainTextEdit& edit, const QString& text) {
  const QString old = RawText(*edit.document());
  const auto range = FindChangedRange(old, text, [](QChar unit) { return unit.isLowSurrogate(); });
  if (!range.changed) return false;
  const auto prefix = static_cast<qsizetype>(range.prefix);
  const auto suffix = static_cast<qsizetype>(range.suffix);

  QTextCursor cursor(edit.document());
  // Before the edit block: an undo puts the cursor back where the block began.
  cursor.setPosition(static_cast<int>(prefix));
  cursor.beginEditBlock();
  // Example: old "abcXdef", new "abcYYdef" gives prefix 3 and suffix 3. The selection runs from 3
  // to 4 and gets text.mid(3, 2), "YY".
  cursor.setPosition(static_cast<int>(old.size() - suffix), QTextCursor::KeepAnchor);
  cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
  cursor.endEditBlock();
  edit.setTextCursor(cursor);
  return true;
}

}  // namespace vendix::editor
