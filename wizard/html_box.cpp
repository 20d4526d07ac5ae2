/*
 * Keeps each box's exact text, and the raw text it showed, as dynamic properties on the box
 * itself. BoxText compares the current raw text with the stored one to tell whether the user has
 * edited it.
 */
#include "wizard/html_box.h"

#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVariant>

namespace vendix::wizard {

namespace {

constexpr char kExactProperty[] = "vendixExactText";
constexpr char kShownProperty[] = "vendixShownText";

}  // namespace

void SetBoxText(QPlainTextEdit& box, const std::string& text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  box.setProperty(kExactProperty, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
  box.setPlainText(shown);
  // Stored after setPlainText, so it is the document's own form of the text (with paragraph
  // separators), which BoxText compares against.
  box.setProperty(kShownProperty, box.document()->toRawText());
}

std::string BoxText(const QPlainTextEdit& box) {
  // The raw text keeps non-breaking spaces, which toPlainText() would turn into blanks.
  QString raw = box.document()->toRawText();
  if (raw == box.property(kShownProperty).toString()) return box.property(kExactProperty).toByteArray().toStdString();
  raw.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  raw.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
  return raw.toStdString();
}

}  // namespace vendix::wizard
