/*
 * Puts the pre-flight findings for the launch's products into a wrapped label of fixed height, or
 * into a single string for callers without one. Findings runs the core check, with the multi-item
 * choice taken from the settings. Update rebuilds the tooltip and the cached `findings_` line, and
 * SetNotice changes only the notice before redrawing with that cached line.
 */
#include "wizard/preflight_label.h"


#include "model/preflight.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

std::vector<PreflightFinding> Findings(const WizardModel& model, const CurrentSettings& settings,
                                       const NumberTest& numbers) {
  // The check treats every product as sharing one form only when MultiItemChoice is 1.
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
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Never widens the window; the height of four lines is kept whatever it says.
  QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  // Four lines plus two pixels: with a line spacing of 15, the label is 62 pixels tall.
  setFixedHeight(fontMetrics().lineSpacing() * 4 + 2);
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0x8a, 0x4b, 0x00));  // a warning's colour, readable on light themes
  setPalette(colours);
  // Starts hidden, and still keeps its place because of the retain-size policy.
  hide();
}

void PreflightLabel::Update(const WizardModel& model, const CurrentSettings& settings, const NumberTest& numbers) {
  const std::vector<PreflightFinding> findings = Findings(model, settings, numbers);
  setToolTip(Qs(PreflightDetails(findings, model.colItems.size())));
  findings_ = Qs(PreflightLine(findings, model.colItems.size()));
  Show(findings_);
}

void PreflightLabel::SetNotice(const QString& notice) {
  notice_ = notice;
  // The findings are not checked again; the line cached by the last Update is reused.
  Show(findings_);
}

void PreflightLabel::Show(const QString& findings) {
  QString text = notice_;
  // The space goes in only when both parts have text. "A" and "B" give "A B", and two empty parts
  // hide the label.
  if (!text.isEmpty() && !findings.isEmpty()) text += QLatin1Char(' ');
  text += findings;
  setText(text);
  setVisible(!text.isEmpty());
}

}  // namespace vendix::wizard
