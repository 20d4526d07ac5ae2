/*
 * Builds a fixed-size box from an icon, a plain-text label and a row of buttons made from the
 * Answer list. Each button's click records its Answer and accepts; reject() records the escape
 * answer, so answer() has a value however the box closes. The label never wraps: the layout's
 * fixed size constraint makes the box as wide as its text, capped below the screen's width.
 */
#include "wizard/message_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "wizard/fixed_window.h"

namespace vendix::wizard {

namespace {

QStyle::StandardPixmap Pixmap(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Information: return QStyle::SP_MessageBoxInformation;
    case MessageIcon::Warning: return QStyle::SP_MessageBoxWarning;
    case MessageIcon::Error: return QStyle::SP_MessageBoxCritical;
    case MessageIcon::Question: return QStyle::SP_MessageBoxQuestion;
    case MessageIcon::None: break;
  }
  // SP_CustomBase means no icon: the constructor then leaves the icon label out.
  return QStyle::SP_CustomBase;
}

// Every button has an access key, and no two of a box share one.
struct ButtonLook {
  QDialogButtonBox::StandardButton standard;
  const char* caption;
};

ButtonLook Look(Answer answer) {
  switch (answer) {
    case Answer::Ok: return {QDialogButtonBox::Ok, QT_TR_NOOP("&OK")};
    case Answer::Cancel: return {QDialogButtonBox::Cancel, QT_TR_NOOP("&Cancel")};
    case Answer::Yes: return {QDialogButtonBox::Yes, QT_TR_NOOP("&Yes")};
    case Answer::No: return {QDialogButtonBox::No, QT_TR_NOOP("&No")};
    case Answer::Save: return {QDialogButtonBox::Save, QT_TR_NOOP("&Save")};
    case Answer::Discard: return {QDialogButtonBox::Discard, QT_TR_NOOP("&Discard")};
    // OpenAnyway has no standard button: NoButton makes the constructor add a custom button in the
    // accept role.
    case Answer::OpenAnyway: return {QDialogButtonBox::NoButton, QT_TR_NOOP("Open &Anyway")};
  }
  // Fallback for an Answer value outside the listed ones.
  return {QDialogButtonBox::Ok, QT_TR_NOOP("&OK")};
}

}  // namespace

QString MessageDialog::DisplayText(const QString& text) {
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Runs after the CR LF pass, so each CR LF pair becomes one break, not two.
  shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return shown;
}

MessageDialog::MessageDialog(MessageIcon icon, const QString& title, const QString& text,
                             const QList<Answer>& buttons, Answer escape, QWidget* parent)
    : QDialog(parent), escape_(escape), answer_(escape) {
  setObjectName(QStringLiteral("MessageDialog"));
  setWindowFlags(kFixedWindowFlags);
  setWindowTitle(title);

  auto* label = new QLabel(this);
  label->setObjectName(QStringLiteral("messageText"));
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(false);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setText(DisplayText(text));

  auto* row = new QHBoxLayout;
  if (const QStyle::StandardPixmap pixmap = Pixmap(icon); pixmap != QStyle::SP_CustomBase) {
    auto* iconLabel = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    iconLabel->setAlignment(Qt::AlignTop);
    row->addWidget(iconLabel);
  }
  row->addWidget(label, 1);

  auto* box = new QDialogButtonBox(this);
  box->setCenterButtons(true);
  for (Answer answer : buttons) {
    const ButtonLook look = Look(answer);
    const QString caption = QDialogButtonBox::tr(look.caption);
    QPushButton* button = look.standard == QDialogButtonBox::NoButton ? box->addButton(caption, QDialogButtonBox::AcceptRole)
                                                                       : box->addButton(look.standard);
    // Standard buttons get the caption too, in place of the style's own text, so every button
    // keeps its access key.
    button->setText(caption);
    buttons_.append({answer, button});
    connect(button, &QPushButton::clicked, this, [this, answer] {
      answer_ = answer;
      done(QDialog::Accepted);
    });
  }
  if (!buttons_.isEmpty()) {
    // Every stored button came from addButton, which returns a QPushButton, so the cast holds.
    auto* first = static_cast<QPushButton*>(buttons_.front().second);
    first->setDefault(true);
    first->setFocus();
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(box);
  // The title's width is a floor for the box, through the button box's minimum width.
  box->setMinimumWidth(WidthForTitle(*this, title));
  // As wide as the longest line; only a line wider than the screen is cut short.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The label is kept 80 pixels narrower than the available screen width; without a parent the
  // dialog's own screen is used.
  if (const QScreen* screen = parent ? parent->screen() : QWidget::screen())
    label->setMaximumWidth(screen->availableGeometry().width() - 80);
}

QAbstractButton* MessageDialog::button(Answer answer) const {
  // The first button with that answer, or null when the box has none.
  for (const auto& [a, button] : buttons_)
    if (a == answer) return button;
  return nullptr;
}

void MessageDialog::reject() {
  answer_ = escape_;
  QDialog::reject();
}

}  // namespace vendix::wizard
