#pragma once
// Which Alt+letters a window offers twice, for tests.
#include <QStringList>

class QWidget;

namespace vendix::wizard::testing {

/// Every access letter that two controls shown in `window` at once answer (menu titles, buttons,
/// tabs, labels with a buddy), one line each naming both captions. Qt only moves the focus
/// between such controls, so a user's Alt+letter never presses either.
QStringList AccessKeyClashes(const QWidget& window);

}  // namespace vendix::wizard::testing
