#pragma once
// frmOptions: how the wizard reaches the cart and writes forms. A view of the core's options
// logic (settings/options_logic.h): the widgets mirror OptionsDialogFields, the core decides.
#include <QDialog>
#include <memory>

#include "settings/current_settings.h"
#include "settings/options_logic.h"
#include "settings/settings_store.h"
#include "wizard/file_dialog.h"
#include "wizard/user_interaction.h"

namespace Ui {
class frmOptions;
}

namespace vendix::wizard {

class OptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  /// Loads the fields from `store` into the dialog and `current`. Everything passed by
  /// reference must outlive the dialog.
  OptionsDialog(SettingsStore& store, CurrentSettings& current, UserInteraction& ui, QString hostName,
                QWidget* parent = nullptr);
  ~OptionsDialog() override;

  /// Shows the dialog modally through the user-interaction seam. After its close box (or the
  /// hosted-cart "?") dropped the unapplied edits, the fields are loaded from the store again
  /// first, as for a dialog created anew.
  int Run();

  /// The fields as shown; the template fill reads the client code and CGI directory from them.
  OptionsDialogFields Fields() const;
  /// Puts a cart into the client code and CGI directory fields, as if typed (Apply stores it).
  void SuggestCart(const std::string& clientCode, const std::string& cgiDirectory);
  /// The product-form reader found a form for many items.
  void SelectMultipleItems();

  /// The dialog stopped being the active window: the cart fields show the stored values again.
  void Deactivate();

  /// The "?" texts, by index (4 has none: it opens the hosting provider's page).
  static QString HelpText(int index);
  /// The explanation above the hosted-cart box.
  static QString CartExplanation();

 public slots:
  /// Checks and saves the fields; false when a check failed or the store refused.
  bool Apply();
  void Ok();
  void Browse();
  void EditTemplate();
  void Help(int index);
  /// Escape and the close box: closes without saving, after asking when something was changed.
  void reject() override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Load();
  void ShowFields();
  void ReadFields();
  /// The fields as the widgets hold them.
  OptionsDialogFields Shown() const;
  /// Nothing was changed since the fields were loaded or applied, or the user lets it go.
  bool MayDropChanges();

  SettingsStore& store_;
  CurrentSettings& current_;
  UserInteraction& ui_;
  QString hostName_;
  std::unique_ptr<Ui::frmOptions> form_;
  CDialog fileDialog_;
  OptionsDialogFields fields_;
  OptionsDialogFields unchanged_;  // as loaded, applied or reset: what closing may drop silently
  bool dropped_ = false;  // closed without saving: the next use loads the store again
};

}  // namespace vendix::wizard
