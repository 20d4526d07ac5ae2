/*
 * Runs the quantity-discount dialog. The constructor finds each row's three line edits by object
 * name, names them for screen readers after the column headings and attaches the numeric checks.
 * Rows and SetRows copy between those fields and DiscountRows, converting through UTF-8. OK and
 * the close box both accept, which only hides the dialog, so the typed rows survive until
 * ClearForNewItem or SetRows.
 */
#include "wizard/discount_dialog.h"

#include <QCloseEvent>

#include "ui_discount_dialog.h"
#include "wizard/access_keys.h"
#include "wizard/accessible_names.h"
#include "wizard/form_utilities.h"
#include "wizard/fixed_window.h"
#include "wizard/numeric_field.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

QString DiscountInstructions() {
  return QStringLiteral(
      "Enter in the qty ranges for prices.  For example if you want the price for quantities "
      "from 1 to 3 to equal $10, then put 1 in the from column, 3 in the to column and "
      "10 in the price column.\r\n\r\n"
      "If you want to have the price reduced by $1 for every item ordered starting with a quantity "
      "of 5 then put 5 in the from column, leave the to column blank and then put -1 in the price column.");
}

DiscountDialog::DiscountDialog(UserInteraction& ui, const NumberTest& numbers, QWidget* parent)
    : QDialog(parent), ui_(ui), form_(std::make_unique<Ui::AddQtyDiscount>()) {
  form_->setupUi(this);
  setWindowFlags(kFixedWindowFlags);
  layout()->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border
  form_->Label2->setText(DiscountInstructions());
  const QString quantity = QStringLiteral("Quantity");
  for (std::size_t row = 0; row < kDiscountRows; ++row) {
    // Row 0 looks up "FromValue_0", "ToValue_0" and "PriceValue_0".
    const QString suffix = QStringLiteral("_%1").arg(row);
    from_[row] = findChild<QLineEdit*>(QStringLiteral("FromValue") + suffix);
    to_[row] = findChild<QLineEdit*>(QStringLiteral("ToValue") + suffix);
    price_[row] = findChild<QLineEdit*>(QStringLiteral("PriceValue") + suffix);
    // The column headings name the cells.
    const QString rowName = QStringLiteral(", row %1").arg(row + 1);
    from_[row]->setAccessibleName(NameFromLabel(form_->lblFrom->text()) + rowName);
    to_[row]->setAccessibleName(NameFromLabel(form_->lblTo->text()) + rowName);
    price_[row]->setAccessibleName(NameFromLabel(form_->lblPrice->text()) + rowName);
    // From is checked when the field is left; To and Price are checked on every edit.
    CheckNumericOnLeave(*from_[row], quantity, numbers, ui);
    CheckNumericOnEdit(*to_[row], quantity, numbers, ui);
    // A lone "-" is the start of a price reduction being typed.
    CheckNumericOnEdit(*price_[row], QStringLiteral("Price"), numbers, ui, QStringLiteral("-"));
  }
  connect(form_->Command1, &QPushButton::clicked, this, &QDialog::accept);
  ClickAccessKeysAtOnce(*this);
  // Placed once, where it stays: not over wherever the wizard was moved.
  adjustSize();
  CenterForm(*this);
}

DiscountDialog::~DiscountDialog() = default;

DiscountRows DiscountDialog::Rows() const {
  DiscountRows rows;
  for (std::size_t row = 0; row < kDiscountRows; ++row)
    rows[row] = {Utf8(from_[row]->text()), Utf8(to_[row]->text()), Utf8(price_[row]->text())};
  return rows;
}

void DiscountDialog::SetRows(const DiscountRows& rows) {
  for (std::size_t row = 0; row < kDiscountRows; ++row) {
    from_[row]->setText(Qs(rows[row].from));
    to_[row]->setText(Qs(rows[row].to));
    price_[row]->setText(Qs(rows[row].price));
  }
}

void DiscountDialog::ClearForNewItem() {
  // Clearing stops at the first row with an empty From: with rows 0 and 1 filled and row 2's From
  // empty, rows 0 and 1 are cleared and the loop ends. Rows below that gap keep their text.
  for (std::size_t row = 0; row < kDiscountRows && !from_[row]->text().isEmpty(); ++row) {
    from_[row]->clear();
    to_[row]->clear();
    price_[row]->clear();
  }
}

// The dialog is shown through the UserInteraction seam, not by exec here.
void DiscountDialog::Run() { ui_.execDialog(*this); }

void DiscountDialog::closeEvent(QCloseEvent* event) {
  // Accepting sets the result as OK does, and accepting the event lets the close go on.
  accept();
  event->accept();
}

}  // namespace vendix::wizard
