#pragma once
// The About box: the program's name, who makes it and the build.
#include <QDialog>
#include <QString>

class QLabel;

namespace vendix::wizard {

/// The label's lines, each ended by CR LF; the notice's year range ends with `currentYear`.
QString AboutText(int currentYear);

class AboutForm final : public QDialog {
  Q_OBJECT

 public:
  /// Loads the box: captioned `wizardTitle`, centred on the screen.
  explicit AboutForm(const QString& wizardTitle, QWidget* parent = nullptr);
};

}  // namespace vendix::wizard
