#include "wizard/preflight_label.h"

#include "model/preflight.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

std::vector<PreflightFinding> Findings(const WizardModel& model, const CurrentSettings& settings,
                                       const NumberTest& numbers) {
  return PreflightCheck(model.colItems, settings.MultiItemChoice == 1, numbers);
}

}  // namespace

QString PreflightSummary(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers) {
  return Qs(PreflightLine(Findings(model, settings, numbers), model.colItems.size()));
}

PreflightLabel::PreflightLabel(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("lblPreflight"));
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setStyleSheet(QStringLiteral("color: #8a4b00;"));  // a warning's colour, readable on light themes
  hide();
}

void PreflightLabel::Update(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers) {
  const std::vector<PreflightFinding> findings = Findings(model, settings, numbers);
  setText(Qs(PreflightLine(findings, model.colItems.size())));
  setToolTip(Qs(PreflightDetails(findings, model.colItems.size())));
  setVisible(!findings.empty());
}

}  // namespace vendix::wizard
