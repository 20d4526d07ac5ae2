#include "editor/goto_line.h"

#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <algorithm>
#include <string>

#include "editor/cursor_status.h"
#include "editor/editor_window.h"
#include "host/page_file.h"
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

int TargetPosition(const PageDocument& page, const LineTarget& target) {
  if (!target.byteColumn) {
    const QString text = page.text();
    qsizetype begin = 0;
    for (int line = 1; line < target.line; ++line) {
      const qsizetype newline = text.indexOf(QLatin1Char('\n'), begin);
      if (newline < 0) break;
      begin = newline + 1;
    }
    return static_cast<int>(begin);
  }
  // Clamped into the page first, then turned into a byte by vendix-form's own rule.
  const std::string_view bytes = page.bytes();
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  const std::size_t line = std::min(static_cast<std::size_t>(target.line), lines);
  const std::size_t begin = ParseCursorPosition(std::to_string(line) + ":1", bytes).value_or(0);
  const std::size_t length = std::min(bytes.find('\n', begin), bytes.size()) - begin;
  const std::size_t column = std::min(static_cast<std::size_t>(*target.byteColumn), length + 1);
  const std::optional<std::size_t> offset = ParseCursorPosition(std::to_string(line) + ":" + std::to_string(column), bytes);
  return static_cast<int>(page.PositionOfByte(offset.value_or(begin)));
}

int TargetPosition(const EditorWindow& window, const LineTarget& target) {
  const PageDocument* page = window.document();
  if (!page) return 0;
  if (!target.byteColumn) return TargetPosition(*window.textEdit()->document(), target, page->encoding());
  if (!window.isModified()) return TargetPosition(*page, target);
  // Columns count the bytes a save would write now.
  const PageDocument::Opened now = PageDocument::FromBytes(window.pageBytes(), page->encoding());
  if (!now.page) return 0;
  return std::min(TargetPosition(*now.page, target), window.textEdit()->document()->characterCount() - 1);
}

int LineCount(const QTextDocument& document) {
  const int blocks = document.blockCount();
  return blocks > 1 && document.lastBlock().length() == 1 ? blocks - 1 : blocks;
}

bool GoToLine(EditorWindow& window) {
  if (!window.document()) return false;
  QPlainTextEdit& edit = *window.textEdit();
  const LineColumn now = CursorLineColumn(edit.textCursor());
  const std::optional<QString> answer =
      window.ui().prompt(QObject::tr("Go to Line"),
                         QObject::tr("Line (1 to %1), or LINE:COL as vendix-form shows it:").arg(LineCount(*edit.document())),
                         QString::number(now.line));
  if (!answer) return false;
  const std::optional<LineTarget> target = ParseLineTarget(*answer);
  if (!target) {
    window.report(QObject::tr("\"%1\" is not a line number or LINE:COL.").arg(answer->trimmed()));
    return false;
  }
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(TargetPosition(window, *target));
  edit.setTextCursor(cursor);
  edit.centerCursor();
  edit.setFocus();
  return true;
}

}  // namespace vendix::editor
