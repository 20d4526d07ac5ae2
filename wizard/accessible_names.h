#pragma once
// Names that screen readers speak for controls whose label is only placed beside them.
#include <QString>

class QWidget;

namespace vendix::wizard {

/// A label's text as a name: without access-key marks and the closing colon.
QString NameFromLabel(const QString& labelText);

/// Gives every field, list and button of `window` without a name the name of the label placed
/// before it in its layout, and every "?" button the name "Help: " and its field's.
void NameControlsByTheirLabels(QWidget& window);

}  // namespace vendix::wizard
