#pragma once
// Edit > Go to Line: a line number, or LINE:COL as vendix-form prints positions (the column in
// bytes of the page's encoding), also with the file name before it as in its problem lines.
#include <QString>
#include <optional>

#include "text/page_encoding.h"

class QTextDocument;

namespace vendix::editor {

class EditorWindow;

struct LineTarget {
  int line = 1;                      ///< from 1
  std::optional<int> byteColumn;     ///< from 1, in bytes of the page's encoding
  bool operator==(const LineTarget&) const = default;
};

/// "12", "12:5", "12:5:", "site/shop.html:12:5: ..." as far as the position; nullopt otherwise.
std::optional<LineTarget> ParseLineTarget(const QString& text);
/// The document position of `target`: a line past the end is the last line, a column past the
/// line's end is its end, a column inside a character is that character. On line 1 the byte
/// order mark counts, as in vendix-form's columns.
int TargetPosition(const QTextDocument& document, const LineTarget& target, const DetectedEncoding& encoding);
/// Asks for the line through the window's UserInteraction and moves the cursor there.
bool GoToLine(EditorWindow& window);

}  // namespace vendix::editor
