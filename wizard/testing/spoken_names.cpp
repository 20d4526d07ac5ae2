#include "wizard/testing/spoken_names.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include "wizard/accessible_names.h"

namespace vendix::wizard::testing {

namespace {

QString Describe(const QWidget& w, const QString& name) {
  return QStringLiteral("%1 %2 \"%3\"").arg(QLatin1String(w.metaObject()->className()), w.objectName(), name);
}

// A combo box is called by the label related to it: its own name is its value on this platform.
QString SpokenName(QAccessibleInterface& face) {
  if (face.role() == QAccessible::ComboBox)
    for (const auto& [label, relation] : face.relations(QAccessible::Label))
      return NameFromLabel(label->text(QAccessible::Name));
  return face.text(QAccessible::Name).trimmed();
}

void Walk(QAccessibleInterface& face, const QWidget& window, QStringList& faults) {
  auto* w = qobject_cast<QWidget*>(face.object());
  const QAccessible::Role role = face.role();
  // A widget that hands its focus on is not what the keyboard lands on.
  if (w && face.state().focusable && !w->focusProxy() && !w->objectName().startsWith(QLatin1String("qt_"))) {
    const QString name = SpokenName(face);
    if (name.isEmpty()) faults << Describe(*w, name) + QStringLiteral(" has no name");
    for (const QLabel* label : window.findChildren<QLabel*>())
      if (label->buddy() == w && name != NameFromLabel(label->text()))
        faults << Describe(*w, name) + QStringLiteral(" is not named by its label \"%1\"").arg(label->text());
    for (const QWidget* up = w->parentWidget(); up && up != &window && w->accessibleName().isEmpty(); up = up->parentWidget())
      if (const auto* box = qobject_cast<const QGroupBox*>(up); box && !name.isEmpty() && name == box->title().trimmed())
        faults << Describe(*w, name) + QStringLiteral(" is named by its box");
  }
  // The rows and cells of a list or table, and a combo box's list, are its own business.
  if (role == QAccessible::List || role == QAccessible::Table || role == QAccessible::Tree ||
      role == QAccessible::ComboBox)
    return;
  for (int i = 0; i < face.childCount(); ++i)
    if (QAccessibleInterface* child = face.child(i)) Walk(*child, window, faults);
}

}  // namespace

QStringList NameFaults(QWidget& window) {
  QStringList faults;
  if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&window)) Walk(*face, window, faults);
  return faults;
}

}  // namespace vendix::wizard::testing
