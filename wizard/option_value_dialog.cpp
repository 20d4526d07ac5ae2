/*
 * Asks for one value of an option: the value, part number, price and weight, in four text boxes.
 * Fields reads them into an OptionValueInput and SetFields fills them; PrepareFor enables the
 * boxes for the option's kind before Run shows the dialog, and SelectField points at the box of a
 * refused value. OK clears cancelled_ and Cancel sets it. An AddNextOffer installs the Add Next
 * handler for as long as it lives, and Run shows the Add Next button only while a handler is
 * installed.
 */
#include "wizard/option_value_dialog.h"

#include <QCloseEvent>

#include "model/option_type.h"
#include "ui_option_value_dialog.h"
#include "wizard/access_keys.h"
#include "wizard/accessible_names.h"
#include "wizard/form_utilities.h"
#include "wizard/fixed_window.h"
#include "wizard/numeric_field.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

OptionValueDialog::OptionValueDialog(UserInteraction& ui, const NumberTest& numbers, QWidget* parent)
    : QDialog(parent), ui_(ui), numbers_(numbers), form_(std::make_unique<Ui::frmAddOption>()) {
  form_->setupUi(this);
  setWindowFlags(kFixedWindowFlags);
  form_->Label2->setMinimumWidth(380);
  // Price and weight are checked as numbers when the focus leaves the box.
  CheckNumericOnLeave(*form_->txtPriceValue, QStringLiteral("Price"), numbers, ui);
  CheckNumericOnLeave(*form_->txtWeightValue, QStringLiteral("Weight"), numbers, ui);
  connect(form_->btnAddOption_0, &QPushButton::clicked, this, [this] {
    // Cleared before accepting so that an earlier Cancel does not linger.
    cancelled_ = false;
    accept();
  });
  connect(form_->btnAddOption_1, &QPushButton::clicked, this, &OptionValueDialog::reject);
  connect(form_->btnAddNext, &QPushButton::clicked, this, [this] {
    // With no handler, or when the handler refuses the value, the typed text stays for correcting;
    // after a value was added the boxes are emptied for the next one.
    if (!addNext_ || !addNext_(Fields())) return;
    SetFields({});
    form_->txtOptionValue->setFocus(Qt::OtherFocusReason);
  });
  NameControlsByTheirLabels(*this);
  ClickAccessKeysAtOnce(*this);
  // Placed once, where it stays: not over wherever the wizard was moved.
  adjustSize();
  CenterForm(*this);
}

OptionValueDialog::~OptionValueDialog() = default;

OptionValueInput OptionValueDialog::Fields() const {
  return {Utf8(form_->txtOptionValue->text()), Utf8(form_->txtPartNoValue->text()), Utf8(form_->txtPriceValue->text()),
          Utf8(form_->txtWeightValue->text())};
}

void OptionValueDialog::SetFields(const OptionValueInput& input) {
  form_->txtOptionValue->setText(Qs(input.value));
  form_->txtPartNoValue->setText(Qs(input.partNo));
  form_->txtPriceValue->setText(Qs(input.price));
  form_->txtWeightValue->setText(Qs(input.weight));
}

void OptionValueDialog::PrepareFor(const QString& typeShown) {
  const auto kind = KindOfType(Utf8(typeShown));
  const bool checkBox = kind == OptionKind::CheckBox;
  // Multi-line sizes and hidden values are bare values: nothing for them to change.
  const bool bare = kind == OptionKind::MultiLine || kind == OptionKind::Hidden;
  // For a check box, only the value box is disabled and the focus goes to price; for a multi-line
  // or hidden value, only the value box stays enabled and gets the focus.
  form_->txtOptionValue->setEnabled(!checkBox);
  for (QLineEdit* field : {form_->txtPriceValue, form_->txtPartNoValue, form_->txtWeightValue})
    field->setEnabled(!bare);
  (checkBox ? form_->txtPriceValue : form_->txtOptionValue)->setFocus(Qt::OtherFocusReason);
}

void OptionValueDialog::SelectField(ValueField field) {
  // Only the part number has a box of its own here; every other field selects the value box.
  QLineEdit* line = field == ValueField::PartNo ? form_->txtPartNoValue : form_->txtOptionValue;
  line->setFocus(Qt::OtherFocusReason);
  line->selectAll();
}

bool OptionValueDialog::Run() {
  // Set at every run, since a handler may have been installed or removed since the last one.
  form_->btnAddNext->setVisible(static_cast<bool>(addNext_));
  const bool accepted = ui_.execDialog(*this) == QDialog::Accepted;
  // The closed callback, when set, runs after every showing, whether it was accepted or not.
  if (closed) closed();
  return accepted;
}

void OptionValueDialog::reject() {
  cancelled_ = true;
  QDialog::reject();
}

void OptionValueDialog::closeEvent(QCloseEvent* event) {
  // The boxes are emptied and the dialog ends as Rejected by calling done directly, so reject()
  // and its cancelled_ flag are not reached and Run returns false.
  SetFields({});
  QDialog::done(QDialog::Rejected);
  event->accept();
}

AddNextOffer::AddNextOffer(OptionValueDialog& dialog, std::function<bool(const OptionValueInput&)> add)
    : dialog_(dialog) {
  // The destructor clears the handler again, so the button is hidden at the next Run once the
  // offer is gone.
  dialog_.addNext_ = std::move(add);
}

AddNextOffer::~AddNextOffer() { dialog_.addNext_ = nullptr; }

}  // namespace vendix::wizard
