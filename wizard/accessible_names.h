#pragma once
// Names that screen readers speak for controls whose label is only placed beside them.
#include <QString>

class QWidget;

namespace vendix::wizard {

/// A label's text as a name: without access-key marks, the closing colon and a closing note in
/// parentheses (a hint on use, not part of what the control is called).
QString NameFromLabel(const QString& labelText);

/// The closing note in parentheses of a label's text, without them; empty when there is none.
QString NoteFromLabel(const QString& labelText);

/// Names every field of `window` after its label: the label whose buddy it is, else the label
/// placed before it in its layout (which then becomes its buddy, so a screen reader also hears
/// what labels it). A field with a name of its own keeps it. Every "?" button is named "Help: "
/// and the name of the field beside it.
void NameControlsByTheirLabels(QWidget& window);

}  // namespace vendix::wizard
