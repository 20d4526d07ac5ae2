#pragma once
// Small text operations on the editor's widget: its text as stored, and changing only the part of
// it that differs, as one undo step.
#include <QString>

class QPlainTextEdit;
class QTextDocument;

namespace vendix::editor {

/// The document's text with every block separator as "\n" and nothing else changed (a
/// non-breaking space stays one).
QString RawText(const QTextDocument& document);
/// Turns the widget's text into `text` by replacing only the range that differs, as one undo
/// step; the cursor goes to the end of the new range. False when nothing differed.
bool ReplaceChangedText(QPlainTextEdit& edit, const QString& text);

}  // namespace vendix::editor
