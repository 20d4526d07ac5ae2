#pragma once
// Edit > Go to Line: a line number, or LINE:COL as vendix-form prints positions (the column in
// bytes of the page's encoding), also with the file name before it as in its problem lines.
#include <QString>
#include <optional>

#include "editor/page_document.h"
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
/// The position in `page.text()` of `target`. LINE:COL goes through the page's bytes as
/// vendix-form counts them: only LF ends a line (a page with lone CR line ends is one line
/// there) and the column counts bytes, the byte order mark included. A plain LINE is the line
/// the editor shows. A line past the end is the last line, a column past the line's end is its
/// end, a column inside a character is that character.
int TargetPosition(const PageDocument& page, const LineTarget& target);
/// As above, in the window's page as it stands, unsaved edits included.
int TargetPosition(const EditorWindow& window, const LineTarget& target);
/// As above with the shown lines for LINE:COL, for callers that do not have the page's bytes:
/// right for pages whose line ends are all LF.
int TargetPosition(const QTextDocument& document, const LineTarget& target, const DetectedEncoding& encoding);
/// The lines the page has as its user counts them: a line end closing the last line starts no
/// line of its own.
int LineCount(const QTextDocument& document);
/// Asks for the line through the window's UserInteraction and moves the cursor there.
bool GoToLine(EditorWindow& window);

}  // namespace vendix::editor
