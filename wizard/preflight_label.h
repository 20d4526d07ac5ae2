#pragma once
// The line above the HTML box that says what the pre-flight check found, wrapped over a few
// lines of fixed height; hidden when all is well, keeping its place so that the window does not
// jump. It never blocks Insert: the owner decides.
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

  /// A note that comes first, before the findings (the page's own cart); empty for none.
  void SetNotice(const QString& notice);

 private:
  void Show(const QString& findings);

  QString notice_;
  QString findings_;
};

}  // namespace vendix::wizard
