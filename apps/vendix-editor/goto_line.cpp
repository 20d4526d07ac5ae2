#include "apps/vendix-editor/goto_line.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

#include "apps/vendix-editor/cursor_status.h"
#include "apps/vendix-editor/editor_window.h"
#include "wizard/user_interaction.h"

namespace vendix::editor {

namespace {

// Bytes `text` takes in the page: UTF-8 as it is, a single-byte encoding one a character, or a
// character reference for one it cannot hold (as a save writes it).
int EncodedSize(QStringView character, PageEncoding encoding) {
  if (encoding == PageEncoding::Utf8) return static_cast<int>(character.toUtf8().size());
  if (character.size() == 1 && character[0].unicode() < 0x80) return 1;
  return static_cast<int>(EncodePageText(character.toString().toStdString(), encoding).size());
}

}  // namespace

std::optional<LineTarget> ParseLineTarget(const QString& text) {
  // The position is the last one or two numbers, a file name and a message may stand around it.
  static const QRegularExpression pattern(QStringLiteral(R"(^\s*(?:.*?:)??(\d+)(?::(\d+))?:?(?:\s.*)?$)"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  bool ok = false;
  LineTarget target;
  target.line = match.captured(1).toInt(&ok);
  if (!ok || target.line < 1) return std::nullopt;
  if (match.hasCaptured(2)) {
    target.byteColumn = match.captured(2).toInt(&ok);
    if (!ok || *target.byteColumn < 1) return std::nullopt;
  }
  return target;
}

int TargetPosition(const QTextDocument& document, const LineTarget& target, const DetectedEncoding& encoding) {
  const QTextBlock block = document.findBlockByNumber(std::min(target.line, document.blockCount()) - 1);
  if (!target.byteColumn) return block.position();
  const QString line = block.text();
  int bytes = target.line == 1 ? static_cast<int>(encoding.bomSize) : 0;
  int at = 0;
  while (at < line.size()) {
    const int length = line[at].isHighSurrogate() && at + 1 < line.size() ? 2 : 1;
    bytes += EncodedSize(QStringView(line).mid(at, length), encoding.encoding);
    if (bytes >= *target.byteColumn) break;  // the column lies in this character
    at += length;
  }
  return block.position() + at;
}

bool GoToLine(EditorWindow& window) {
  if (!window.document()) return false;
  QPlainTextEdit& edit = *window.textEdit();
  const LineColumn now = CursorLineColumn(edit.textCursor());
  const std::optional<QString> answer =
      window.ui().prompt(QObject::tr("Go to Line"),
                         QObject::tr("Line (1 to %1), or LINE:COL as vendix-form shows it:").arg(edit.blockCount()),
                         QString::number(now.line));
  if (!answer) return false;
  const std::optional<LineTarget> target = ParseLineTarget(*answer);
  if (!target) {
    window.report(QObject::tr("\"%1\" is not a line number or LINE:COL.").arg(answer->trimmed()));
    return false;
  }
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(TargetPosition(*edit.document(), *target, window.document()->encoding()));
  edit.setTextCursor(cursor);
  edit.centerCursor();
  edit.setFocus();
  return true;
}

}  // namespace vendix::editor
