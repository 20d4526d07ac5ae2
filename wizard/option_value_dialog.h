#pragma once
// frmAddOption: where one option value is typed with the price, part number and weight that
// choosing it sets or changes. Loaded once per launch and only hidden between uses.
#include <QDialog>
#include <functional>
#include <memory>

#include "model/option_editing.h"
#include "model/platform.h"
#include "wizard/user_interaction.h"

namespace Ui {
class frmAddOption;
}

namespace vendix::wizard {

class OptionValueDialog final : public QDialog {
  Q_OBJECT

 public:
  /// `numbers` and `ui` check the price and weight fields; both must outlive the dialog.
  OptionValueDialog(UserInteraction& ui, const NumberTest& numbers, QWidget* parent = nullptr);
  ~OptionValueDialog() override;

  OptionValueInput Fields() const;
  void SetFields(const OptionValueInput& input);

  /// Enables the fields and picks the focus for the type the option editor shows.
  void PrepareFor(const QString& typeShown);

  /// Selects the text of `field` and gives it the focus: a refused value is typed again there.
  void SelectField(ValueField field);

  /// Shows the dialog modally through the user-interaction seam; true when OK closed it.
  bool Run();

  /// The number test of the price and weight fields.
  const NumberTest& Numbers() const { return numbers_; }

  /// True when the last button pressed was Cancel, false when it was OK.
  bool OptionDialogCancelled() const { return cancelled_; }

  /// Runs each time Run() has shown the dialog and it has closed: the window it was opened over
  /// becomes active again.
  std::function<void()> closed;

 public slots:
  /// Escape works as Cancel.
  void reject() override;

 protected:
  /// The close box drops what was typed, so the editor adds and changes nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class AddNextOffer;

  UserInteraction& ui_;
  const NumberTest& numbers_;
  std::function<bool(const OptionValueInput&)> addNext_;
  std::unique_ptr<Ui::frmAddOption> form_;
  bool cancelled_ = false;
};

/// While it lives, the dialog offers "Add Next": the fields go to `add`, and when it takes them
/// the dialog empties for the next value; a refused value stays as typed.
class AddNextOffer {
 public:
  AddNextOffer(OptionValueDialog& dialog, std::function<bool(const OptionValueInput&)> add);
  ~AddNextOffer();
  AddNextOffer(const AddNextOffer&) = delete;
  AddNextOffer& operator=(const AddNextOffer&) = delete;

 private:
  OptionValueDialog& dialog_;
};

}  // namespace vendix::wizard
