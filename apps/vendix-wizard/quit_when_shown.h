#pragma once
// For timing a whole launch: the window is shown as usual and closed again at once, and the item
// name it read back is printed, so that a script can measure from process start to the window
// shown with the product read back. Set by VENDIX_WIZARD_QUIT_WHEN_SHOWN (not a user feature).
#include <iosfwd>

#include "wizard/user_interaction.h"

namespace vendix::wizard_app {

/// Passes everything to `inner`, except that the wizard window is shown, drawn once and closed;
/// then "shown: " and the "Item" field's text go to `out`.
class QuitWhenShown final : public wizard::UserInteraction {
 public:
  QuitWhenShown(wizard::UserInteraction& inner, std::ostream& out) : inner_(inner), out_(out) {}

  void showMessage(const QString& title, const QString& text, wizard::MessageIcon icon) override;
  wizard::Answer ask(const QString& title, const QString& text, wizard::MessageIcon icon,
                     const QList<wizard::Answer>& buttons, wizard::Answer escape) override;
  std::optional<QString> prompt(const QString& title, const QString& label, const QString& initial) override;
  int execDialog(QDialog& dialog) override;
  QStringList chooseFiles(const wizard::FileRequest& request) override;
  bool openUrl(const QUrl& url) override;
  bool openUrlChecked(const QUrl& url, QObject* context, std::function<void(bool shown)> shown) override;
  bool startDetached(const QString& program, const QStringList& arguments) override;

 private:
  wizard::UserInteraction& inner_;
  std::ostream& out_;
};

}  // namespace vendix::wizard_app
