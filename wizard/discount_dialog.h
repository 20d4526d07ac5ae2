#pragma once
// AddQtyDiscount: up to five quantity ranges with a price each. Loaded once per launch and only
// hidden between uses, so the rows keep what was typed; the window copies them into
// WizardFields::discountRows when it builds the record.
#include <QDialog>
#include <array>
#include <memory>

#include "model/discount.h"
#include "model/platform.h"
#include "wizard/user_interaction.h"

class QLineEdit;

namespace Ui {
class AddQtyDiscount;
}

namespace vendix::wizard {

class DiscountDialog final : public QDialog {
  Q_OBJECT

 public:
  /// `numbers` and `ui` check the fields; both must outlive the dialog.
  DiscountDialog(UserInteraction& ui, const NumberTest& numbers, QWidget* parent = nullptr);
  ~DiscountDialog() override;

  DiscountRows Rows() const;
  /// Fills the rows, for example from a product read back from the page.
  void SetRows(const DiscountRows& rows);
  /// A new product: the rows are emptied from the top down to the first one without "Qty From".
  void ClearForNewItem();

  /// Shows the dialog modally through the user-interaction seam.
  void Run();

  QLineEdit& FromValue(std::size_t row) const { return *from_.at(row); }
  QLineEdit& ToValue(std::size_t row) const { return *to_.at(row); }
  QLineEdit& PriceValue(std::size_t row) const { return *price_.at(row); }

 protected:
  /// The close box hides the dialog as OK does; the rows stay.
  void closeEvent(QCloseEvent* event) override;

 private:
  UserInteraction& ui_;
  std::unique_ptr<Ui::AddQtyDiscount> form_;
  std::array<QLineEdit*, kDiscountRows> from_{};
  std::array<QLineEdit*, kDiscountRows> to_{};
  std::array<QLineEdit*, kDiscountRows> price_{};
};

/// The instructions beside the rows.
QString DiscountInstructions();

}  // namespace vendix::wizard
