#pragma once
// The numeric check of a single-line field: a text that is not a number is reported, emptied and
// handed the focus back, so that the user types it again.
#include <QString>

#include "model/platform.h"
#include "wizard/user_interaction.h"

class QLineEdit;

namespace vendix::wizard {

/// Checks `field` now; false when it held no number (the message was shown and the field emptied).
bool CheckNumeric(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui);

/// Runs CheckNumeric whenever the user moves the focus from `field` to another control of the
/// application (not when another application or a popup takes it), after the click or key that
/// moved it has been handled. `numbers` and `ui` must
/// outlive the field.
void CheckNumericOnLeave(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui);

/// Runs CheckNumeric at every change the user types, except while `skip` is the whole text.
void CheckNumericOnEdit(QLineEdit& field, const QString& fieldName, const NumberTest& numbers, UserInteraction& ui,
                        const QString& skip = {});

}  // namespace vendix::wizard
