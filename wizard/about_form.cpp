/*
 * Builds the About box's text and the dialog that shows it. AboutText joins a fixed list of lines,
 * each ended by CR LF, with the current year put into the notice. The constructor turns those line
 * ends into LF for its label and places the style's information icon to the left of the text, with
 * an OK button below. It then fixes the dialog at its layout's size and centres it.
 */
#include "wizard/about_form.h"

#include <QDate>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "wizard/fixed_window.h"
#include "wizard/form_utilities.h"

#ifndef VENDIX_BUILD_NUMBER
// Without a build number from the build, the last line reads "Build 0".
#define VENDIX_BUILD_NUMBER 0
#endif

namespace vendix::wizard {

QString AboutText(int currentYear) {
  // The empty QString becomes a blank line under the program's name.
  const QString lines[] = {
      QStringLiteral("Vendix HTML Form Wizard"),
      QString(),
      QStringLiteral("Copyright (C) 2024-%1 The Vendix Form Wizard developers").arg(currentYear),
      QStringLiteral(VENDIX_LICENSE_LINE),
      QStringLiteral("Phone: +1 555 0100"),
      QStringLiteral("Fax: +1 555 0199"),
      QStringLiteral("https://www.example.com/vendix/"),
      QStringLiteral("Build %1").arg(VENDIX_BUILD_NUMBER),
  };
  QString text;
  // The last line also gets CR LF, so the eight lines give eight line ends.
  for (const QString& line : lines) text += line + QStringLiteral("\r\n");
  return text;
}

AboutForm::AboutForm(const QString& wizardTitle, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutForm"));
  setWindowTitle(wizardTitle);
  setWindowFlags(kFixedWindowFlags);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picIcon"));
  // The icon takes the size the style gives message-box icons, so it matches the style's own
  // message boxes.
  const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(side, side));
  picture->setAlignment(Qt::AlignTop);

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("lblInfo"));
  // A label breaks lines at LF; a CR would show as a stray glyph.
  label->setText(AboutText(QDate::currentDate().year()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
  // The text can be selected with the mouse, for copying.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  // Stretch factor 1 gives any extra width to the text, not the icon.
  top->addWidget(label, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The size is settled first so that CenterForm centres the final frame.
  adjustSize();
  CenterForm(*this);
}

}  // namespace vendix::wizard
