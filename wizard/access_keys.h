#pragma once
// Access keys that click their button the moment they are pressed. Qt shows a pressed button for
// 100 ms first and clicks it then: letters typed in between land in the fields the button is
// about to read, and a value typed next joins the one before.
class QWidget;

namespace vendix::wizard {

/// Every button of `window` present now clicks at once on its access key (an ambiguous key still
/// only moves the focus between the buttons that share it).
void ClickAccessKeysAtOnce(QWidget& window);

}  // namespace vendix::wizard
