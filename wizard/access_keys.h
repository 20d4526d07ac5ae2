#pragma once
// Access keys that click their button the moment they are pressed. Qt shows a pressed button for
// 100 ms first and clicks it then: letters typed in between land in the fields the button is
// about to read, and a value typed next joins the one before. An Alt+letter that no access key
// takes would reach the box with the focus and type its letter there.
class QWidget;

namespace vendix::wizard {

/// Every button of `window` present now clicks at once on its access key (an ambiguous key still
/// only moves the focus between the buttons that share it); an Alt+letter that no key of the
/// window takes types nothing into a text box of `window`, also one opened later to edit a cell.
void ClickAccessKeysAtOnce(QWidget& window);

}  // namespace vendix::wizard
