#include "wizard/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vendix::wizard {

namespace {

bool IsControl(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

QString SpokenName(QWidget* w) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
  return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The nearest label before item `index` of `layout`: in a grid the cells to its left in its row,
// else the items before it.
const QLabel* LabelBefore(QLayout& layout, int index) {
  if (auto* grid = qobject_cast<QGridLayout*>(&layout)) {
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    for (int c = column - 1; c >= 0; --c) {
      const QLayoutItem* cell = grid->itemAtPosition(row, c);
      if (const auto* label = cell ? qobject_cast<const QLabel*>(cell->widget()) : nullptr) return label;
    }
    return nullptr;
  }
  for (int i = index - 1; i >= 0; --i) {
    if (const auto* label = qobject_cast<const QLabel*>(layout.itemAt(i)->widget())) return label;
  }
  return nullptr;
}

// The name of the field or box just before a "?" in its layout.
QString FieldBefore(QLayout& layout, int index) {
  for (int i = index - 1; i >= 0; --i) {
    QWidget* w = layout.itemAt(i)->widget();
    if (!w) continue;
    if (const auto* label = qobject_cast<const QLabel*>(w)) return NameFromLabel(label->text());
    if (IsControl(w)) return SpokenName(w);
  }
  return {};
}

}  // namespace

QString NameFromLabel(const QString& labelText) {
  QString name = labelText;
  name.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  name.remove(QLatin1Char('&'));
  name.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  name = name.trimmed();
  if (name.endsWith(QLatin1Char(':'))) name.chop(1);
  return name.trimmed();
}

void NameControlsByTheirLabels(QWidget& window) {
  const QList<QLayout*> layouts = window.findChildren<QLayout*>();
  // Fields first: a "?" takes its name from the field beside it.
  for (QLayout* layout : layouts) {
    for (int i = 0; i < layout->count(); ++i) {
      QWidget* w = layout->itemAt(i)->widget();
      if (!w || !IsControl(w) || !SpokenName(w).isEmpty()) continue;
      if (const QLabel* label = LabelBefore(*layout, i)) w->setAccessibleName(NameFromLabel(label->text()));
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
