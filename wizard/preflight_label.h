#pragma once
// The one line above the HTML box that says what the pre-flight check found; hidden when all
// is well, keeping its place so that the window does not jump. It never blocks Insert: the
// owner decides.
#include <QLabel>
#include <QString>

#include "model/platform.h"
#include "model/wizard_model.h"
#include "settings/current_settings.h"

namespace vendix::wizard {

/// The pre-flight line for every product of the launch; empty when nothing was found.
QString PreflightSummary(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers);

class PreflightLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit PreflightLabel(QWidget* parent = nullptr);

  /// Checks again (before Insert and at every arrival at the code step); every finding is in
  /// the tooltip, the first few in the line.
  void Update(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers);

 protected:
  /// One line whatever the window's width: a longer text ends in "...".
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vendix::wizard
