#pragma once
// The status bar's lasting fields: the cursor's line and column, the page's encoding and line
// ends, whether it has unsaved changes, and whether its file can be written.
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QTextCursor;

namespace vendix::editor {

class EditorWindow;
class PageDocument;

struct LineColumn {
  int line = 1;    ///< from 1
  int column = 1;  ///< from 1, in characters: a character outside the Basic Plane counts once
  bool operator==(const LineColumn&) const = default;
};

LineColumn CursorLineColumn(const QTextCursor& cursor);
/// "UTF-8, LF", "Windows-1252, CRLF", "UTF-8 BOM, CR".
QString EncodingAndLineEnds(const PageDocument& page);

class CursorStatus final : public QObject {
  Q_OBJECT
 public:
  /// Adds the fields to `window`'s status bar and keeps them up to date.
  explicit CursorStatus(EditorWindow& window);
  /// The fields as shown, joined with " | " (empty fields left out).
  QString text() const;
  void update();

 private:

  EditorWindow& window_;
  QPointer<QLabel> position_;
  QPointer<QLabel> format_;
  QPointer<QLabel> modified_;
  QPointer<QLabel> readOnly_;
};

}  // namespace vendix::editor
