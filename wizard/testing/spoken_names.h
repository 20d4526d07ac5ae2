#pragma once
// What a screen reader hears of a window's controls, for tests.
#include <QStringList>

class QWidget;

namespace vendix::wizard::testing {

/// Walks `window` through its accessibility interfaces as a screen reader does and lists, one a
/// line, every focusable control whose name is empty, differs from the text of the label whose
/// buddy it is, or is only the title of the box around it.
QStringList NameFaults(QWidget& window);

}  // namespace vendix::wizard::testing
