#include "wizard/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace vendix::wizard {

namespace {

bool IsField(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QAbstractSpinBox*>(w);
}

// The widgets placed before item `index` of `layout`, nearest first: in a grid the cells to its
// left in its row, else the items before it.
QList<QWidget*> WidgetsBefore(QLayout& layout, int index) {
  QList<QWidget*> before;
  if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int c = column - 1; c >= 0; --c)
      if (QLayoutItem* cell = grid->itemAtPosition(row, c); cell && cell->widget()) before << cell->widget();
    return before;
  }
  for (int i = index - 1; i >= 0; --i)
    if (QWidget* w = layout.itemAt(i)->widget()) before << w;
  return before;
}

// The label just before a field; another field in between labels that one instead.
QLabel* LabelBefore(QLayout& layout, int index) {
  for (QWidget* w : WidgetsBefore(layout, index)) {
    if (auto* label = qobject_cast<QLabel*>(w)) return label;
    if (IsField(w)) return nullptr;
  }
  return nullptr;
}

// What a user calls the control beside a "?": its label's text, its own name, or its caption.
QString FieldBefore(QLayout& layout, int index) {
  for (QWidget* w : WidgetsBefore(layout, index)) {
    if (const auto* label = qobject_cast<const QLabel*>(w)) return NameFromLabel(label->text());
    if (!w->accessibleName().isEmpty()) return w->accessibleName();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return NameFromLabel(button->text());
  }
  return {};
}

// The text without access-key marks and the closing colon.
QString TextOfLabel(const QString& labelText) {
  QString text = labelText;
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  text = text.trimmed();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// Where a closing note in parentheses begins; -1 without one, or when the label is all note.
qsizetype NoteStart(const QString& text) {
  if (!text.endsWith(QLatin1Char(')'))) return -1;
  const qsizetype open = text.lastIndexOf(QLatin1Char('('));
  return open > 0 && !text.left(open).trimmed().isEmpty() ? open : -1;
}

void NameAfter(QWidget& field, const QLabel& label) {
  field.setAccessibleName(NameFromLabel(label.text()));
  if (field.accessibleDescription().isEmpty()) field.setAccessibleDescription(NoteFromLabel(label.text()));
}

}  // namespace

QString NameFromLabel(const QString& labelText) {
  const QString text = TextOfLabel(labelText);
  const qsizetype note = NoteStart(text);
  return note < 0 ? text : text.left(note).trimmed();
}

QString NoteFromLabel(const QString& labelText) {
  const QString text = TextOfLabel(labelText);
  const qsizetype note = NoteStart(text);
  return note < 0 ? QString() : text.mid(note + 1, text.size() - note - 2);
}

void NameControlsByTheirLabels(QWidget& window) {
  for (QLabel* label : window.findChildren<QLabel*>()) {
    QWidget* field = label->buddy();
    if (field && field->accessibleName().isEmpty()) NameAfter(*field, *label);
  }
  const QList<QLayout*> layouts = window.findChildren<QLayout*>();
  // Fields first: a "?" takes its name from the field beside it. A field in a titled box that
  // nothing names would be called by the box's title.
  for (QLayout* layout : layouts) {
    for (int i = 0; i < layout->count(); ++i) {
      QWidget* field = layout->itemAt(i)->widget();
      if (!field || !IsField(field) || !field->accessibleName().isEmpty()) continue;
      QLabel* label = LabelBefore(*layout, i);
      if (!label) continue;
      NameAfter(*field, *label);
      // Without an access key of its own a label may take the field as its buddy: nothing changes
      // on the keyboard, and screen readers learn what it labels.
      if (!label->buddy() && QKeySequence::mnemonic(label->text()).isEmpty()) label->setBuddy(field);
    }
  }
  for (QLayout* layout : layouts) {
    for (int i = 0; i < layout->count(); ++i) {
      auto* button = qobject_cast<QAbstractButton*>(layout->itemAt(i)->widget());
      if (!button || button->text() != QLatin1String("?") || button->accessibleName().startsWith("Help: ")) continue;
      const QString field = FieldBefore(*layout, i);
      if (!field.isEmpty()) button->setAccessibleName(QStringLiteral("Help: ") + field);
    }
  }
}

}  // namespace vendix::wizard
