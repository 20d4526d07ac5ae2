#include "wizard/preflight_label.h"

#include <QPainter>
#include <QStyle>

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
  // One line that never widens the window; the tooltip has every finding.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0x8a, 0x4b, 0x00));  // a warning's colour, readable on light themes
  setPalette(colours);
  hide();
}

void PreflightLabel::Update(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers) {
  const std::vector<PreflightFinding> findings = Findings(model, settings, numbers);
  setText(Qs(PreflightLine(findings, model.colItems.size())));
  setToolTip(Qs(PreflightDetails(findings, model.colItems.size())));
  setVisible(!findings.empty());
}

void PreflightLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString line = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), line,
                        foregroundRole());
}

}  // namespace vendix::wizard
