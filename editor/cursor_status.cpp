/*
 * Shows the cursor's line and column, the page's encoding and line ends, its modified state and
 * its read-only state in four permanent status-bar labels. update refreshes them on cursor moves,
 * modification changes and window-title changes, and text reads them back as one string.
 */
#include "editor/cursor_status.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTextBlock>
#include <algorithm>

#include "editor/editor_window.h"
#include "editor/page_document.h"

namespace vendix::editor {

LineColumn CursorLineColumn(const QTextCursor& cursor) {
  // Only the line up to the cursor: a minified page may be one long line.
  QTextCursor before(cursor);
  before.clearSelection();
  before.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
  const QString text = before.selectedText();
  // Each low surrogate ends a pair, so subtracting them counts a character outside the Basic Plane
  // once: "a" plus one such character is 3 UTF-16 units with 1 low surrogate, so the cursor after
  // them is in column 3.
  const auto pairs = std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLowSurrogate(); });
  return {cursor.blockNumber() + 1, static_cast<int>(text.size() - pairs) + 1};
}

QString EncodingAndLineEnds(const PageDocument& page) {
  QString name = QString::fromStdString(PageEncodingName(page.encoding()));
  if (page.encoding().bomSize > 0) name += QStringLiteral(" BOM");
  // Any line end other than CRLF and CR is shown as LF.
  const char* ends = page.lineEnd() == LineEnd::CrLf ? "CRLF" : page.lineEnd() == LineEnd::Cr ? "CR" : "LF";
  return name + QStringLiteral(", ") + QLatin1String(ends);
}

// The labels belong to the status bar; the QPointer members turn null if it deletes them.
CursorStatus::CursorStatus(EditorWindow& window) : QObject(&window), window_(window) {
  setObjectName(QStringLiteral("cursorStatus"));
  QStatusBar* bar = window.statusBar();
  position_ = new QLabel(bar);
  position_->setObjectName(QStringLiteral("cursorPosition"));
  format_ = new QLabel(bar);
  format_->setObjectName(QStringLiteral("pageFormat"));
  modified_ = new QLabel(bar);
  modified_->setObjectName(QStringLiteral("pageModified"));
  readOnly_ = new QLabel(bar);
  readOnly_->setObjectName(QStringLiteral("pageReadOnly"));
  // Permanent widgets line up left to right in the order added, so the position ends up rightmost.
  for (QLabel* label : {readOnly_.data(), modified_.data(), format_.data(), position_.data()}) {
    label->setContentsMargins(6, 0, 6, 0);
    bar->addPermanentWidget(label);
  }
  QPlainTextEdit* edit = window.textEdit();
  connect(edit, &QPlainTextEdit::cursorPositionChanged, this, &CursorStatus::update);
  connect(edit->document(), &QTextDocument::modificationChanged, this, &CursorStatus::update);
  // A page opened, closed or saved under another name changes the title.
  connect(&window, &QWidget::windowTitleChanged, this, &CursorStatus::update);
  update();
}

void CursorStatus::update() {
  const PageDocument* page = window_.document();
  // Without a page every field is emptied, so text() returns an empty string.
  if (!page) {
    position_->clear();
    format_->clear();
    modified_->clear();
    readOnly_->clear();
    return;
  }
  const LineColumn at = CursorLineColumn(window_.textEdit()->textCursor());
  position_->setText(tr("Ln %1, Col %2").arg(at.line).arg(at.column));
  format_->setText(EncodingAndLineEnds(*page));
  modified_->setText(window_.isModified() ? tr("Modified") : tr("Unmodified"));
  // An empty read-only field means writable; text() then leaves it out.
  readOnly_->setText(window_.isReadOnly() ? tr("Read-only") : QString());
}

QString CursorStatus::text() const {
  QStringList fields;
  for (const QLabel* label : {position_.data(), format_.data(), modified_.data(), readOnly_.data()})
    if (!label->text().isEmpty()) fields << label->text();
  return fields.join(QStringLiteral(" | "));
}

}  // namespace vendix::editor
