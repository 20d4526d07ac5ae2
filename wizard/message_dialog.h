#pragma once
// The message box of the user-interaction seam: plain text whose own line breaks are kept and
// never re-flowed, as wide as its longest line up to the screen, titled exactly as given.
#include <QDialog>
#include <QList>
#include <QString>

#include "wizard/user_interaction.h"

class QAbstractButton;

namespace vendix::wizard {

class MessageDialog final : public QDialog {
  Q_OBJECT

 public:
  /// The first of `buttons` is the default one; closing the box answers `escape`.
  MessageDialog(MessageIcon icon, const QString& title, const QString& text, const QList<Answer>& buttons,
                Answer escape, QWidget* parent = nullptr);

  /// The button pressed, or the escape answer.
  Answer answer() const { return answer_; }
  QAbstractButton* button(Answer answer) const;

  /// The text as the box shows it: CR LF and lone CR become line breaks.
  static QString DisplayText(const QString& text);

 public slots:
  void reject() override;

 private:
  QList<QPair<Answer, QAbstractButton*>> buttons_;
  Answer escape_;
  Answer answer_;
};

}  // namespace vendix::wizard
