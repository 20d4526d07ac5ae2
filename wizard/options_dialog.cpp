/*
 * Shows the cart and form-writing options and keeps the widgets in step with `fields_`, an
 * OptionsDialogFields. ShowFields writes `fields_` into the widgets and ReadFields copies them
 * back, while the core functions (LoadSettings, Apply, Deactivate, SetHostedCart, SetUseTemplate)
 * decide what the fields become. `unchanged_` holds the state last loaded, applied or reset, and
 * reject compares the shown fields with it before it drops anything. `dropped_` is set when the
 * dialog closes without saving, so the next Run loads the store again. An activation change to
 * another window of the wizard calls Deactivate, and so does OK, because by then the dialog is
 * already hidden.
 */
#include "wizard/options_dialog.h"

#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QLayout>
#include <QUrl>

#include "host/host_messages.h"
#include "settings/hosting_constants.h"
#include "ui_options_dialog.h"
#include "wizard/access_keys.h"
#include "wizard/accessible_names.h"
#include "wizard/form_utilities.h"
#include "wizard/fixed_window.h"
#include "wizard/option_sets_panel.h"
#include "wizard/qt_text.h"
#include "wizard/template_editing.h"

namespace vendix::wizard {

namespace {

const QString kTemplateFilter = QStringLiteral("Vendix Files (*.vnd)|*.txt|All Files (*.*)|*.*");

// Clearing first keeps the entries from being listed twice on a redraw. The edit text is set after
// the items because adding to an empty combo makes its first entry current. For example, the list
// {"a", "b"} with the text "c" shows "c", with a and b in the drop-down.
void ShowCombo(QComboBox& combo, const ComboBoxState& state) {
  combo.clear();
  for (const std::string& entry : state.list) combo.addItem(Qs(entry));
  combo.setEditText(Qs(state.text));
}

// On an editable combo, currentText is what was typed, even when it is not one of the listed
// entries.
ComboBoxState ReadCombo(const QComboBox& combo) {
  ComboBoxState state;
  state.text = Utf8(combo.currentText());
  for (int i = 0; i < combo.count(); ++i) state.list.push_back(Utf8(combo.itemText(i)));
  return state;
}

// True when `window` is one of the boxes or dialogs this dialog opened over itself.
bool OpenedOver(const QWidget* window, const QWidget* dialog) {
  // Walks up the parent chain, so a box parented to any child of the dialog counts too, and so
  // does the dialog itself.
  for (const QWidget* w = window; w; w = w->parentWidget())
    if (w == dialog) return true;
  return false;
}

}  // namespace

// The second sentence gets the hosting sign-up address in place of %1.
QString OptionsDialog::CartExplanation() {
  return QStringLiteral(
             "If you're unsure what goes here, simply check the box below (My Shopping Cart is hosted by Vendix), and "
             "choose \"test\" from the client code drop down box.  This will allow you to evaluate Vendix using our "
             "\"test\" acount (for evaluation only).") +
         QStringLiteral("To buy a client of your own for commercial use, or with any question, visit %1 or call "
                        "+1 555 0100.")
             .arg(Qs(kHostingSignupAddress));
}

// Only indexes 0 to 3 have a text. Any other index, 4 included, gives an empty string, which Help
// shows as nothing.
QString OptionsDialog::HelpText(int index) {
  switch (index) {
    case 0:
      return QStringLiteral(
          "Enter the name of the client that you created or that was\r\n"
          "created for you when you installed and setup Vendix on the web server.\r\n"
          "If you are have not done that yet or are not sure, put 'test'");
    case 1:
      return QStringLiteral(
                 "Enter the Directory name where the vendix executable files\r\n"
                 "(vendix.exe and vndweb.exe) exist on the web server.  Typically\r\n"
                 "this is either \"/cgi-bin/\" or \"/scripts/\".If you are unsure what goes here you can put:\r\n") +
             Qs(kHostedCgiBaseUrl) + QStringLiteral(" for now and change it later.");
    case 2:
      return QStringLiteral(
          "If you want Each Item on the page to have its own ADD TO CART button,\r\n"
          "then select One Item per form.  If you want to have only one ADD TO CART button\r\n"
          "yet many items on the same page, then select Multiple Items per form.");
    case 3:
      return QStringLiteral(
          "If you do not want the Form Wizard to place formatting tags such as <br>,and <font>,\r\n"
          "then uncheck this checkbox.");
    default:
      return {};
  }
}

OptionsDialog::OptionsDialog(SettingsStore& store, CurrentSettings& current, UserInteraction& ui, QString hostName,
                             QWidget* parent)
    : QDialog(parent),
      store_(store),
      current_(current),
      ui_(ui),
      hostName_(std::move(hostName)),
      form_(std::make_unique<Ui::frmOptions>()),
      fileDialog_(ui) {
  // Must run before anything below touches `form_`'s widgets.
  form_->setupUi(this);
  setWindowFlags(kFixedWindowFlags);
  form_->Label5->setText(CartExplanation());
  // A client code may be case-sensitive at the cart: typing "demo" must not complete to "Demo".
  for (QComboBox* combo : {form_->cmbClientCode, form_->cmbCgiDirectory})
    if (QCompleter* completer = combo->completer()) completer->setCaseSensitivity(Qt::CaseSensitive);
  // Five buttons, HelpButton_0 to HelpButton_4, found by object name. Index 4 is the one that Help
  // turns into the sign-up page.
  for (int index = 0; index <= 4; ++index) {
    auto* button = findChild<QPushButton*>(QStringLiteral("HelpButton_%1").arg(index));
    QFont font = button->font();
    font.setPointSizeF(8.25);
    font.setBold(true);
    button->setFont(font);
    connect(button, &QPushButton::clicked, this, [this, index] { Help(index); });
  }
  // Reads the widgets first, so edits typed but not yet applied survive while the core reworks
  // `fields_`. The result is then redrawn.
  connect(form_->chkVendix, &QCheckBox::clicked, this, [this](bool ticked) {
    ReadFields();
    SetHostedCart(fields_, ticked);
    ShowFields();
  });
  connect(form_->chkUseTemplate, &QCheckBox::clicked, this, [this](bool ticked) {
    ReadFields();
    SetUseTemplate(fields_, ticked);
    ShowFields();
  });
  connect(form_->cmdApply, &QPushButton::clicked, this, &OptionsDialog::Apply);
  connect(form_->cmdOk, &QPushButton::clicked, this, &OptionsDialog::Ok);
  connect(form_->cmdTempButton_0, &QPushButton::clicked, this, &OptionsDialog::Browse);
  connect(form_->cmdTempButton_1, &QPushButton::clicked, this, &OptionsDialog::EditTemplate);
  new OptionSetsPanel(*this, *form_->lstOptionSets, *form_->cmdRenameSet, *form_->cmdDeleteSet, store_, ui_);
  // Sized to its contents: a window height taken from the screen squeezed the template frame.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  // Runs after the signals are connected. This is harmless because setChecked in ShowFields does
  // not emit clicked.
  Load();
  form_->chkRetainItem->setVisible(true);
  form_->chkDisplayToolbar->setVisible(true);
  // Under its check box, with no label of its own: the box's title would name it.
  form_->txtTemplateFile->setAccessibleName(QStringLiteral("Template File"));
  NameControlsByTheirLabels(*this);
  ClickAccessKeysAtOnce(*this);
  // Placed once, where it stays: not over wherever the wizard was moved.
  adjustSize();
  CenterForm(*this);
}

OptionsDialog::~OptionsDialog() = default;

// The store is read into `fields_` and `current_`. The baseline for MayDropChanges is set only
// after the widgets show it.
void OptionsDialog::Load() {
  // Only history entries are written here; a store that refuses them leaves a shorter list.
  static_cast<void>(LoadSettings(store_, fields_, current_));
  dropped_ = false;
  ShowFields();
  unchanged_ = fields_;
}

// Without a drop, the widgets keep whatever they held when the dialog was last hidden. After OK
// and Deactivate, that already matches the store.
int OptionsDialog::Run() {
  if (dropped_) Load();
  return ui_.execDialog(*this);
}

void OptionsDialog::ShowFields() {
  // The combos are emptied and refilled below, so their signals are blocked until this function
  // returns. No listener sees the empty state in between.
  const QSignalBlocker blockClient(form_->cmbClientCode);
  const QSignalBlocker blockCgi(form_->cmbCgiDirectory);
  ShowCombo(*form_->cmbClientCode, fields_.clientCode);
  ShowCombo(*form_->cmbCgiDirectory, fields_.cgiDirectory);
  form_->cmbMultiItemFormat->setCurrentIndex(fields_.multiItemIndex);
  form_->cmbMultiItemFormat->setEnabled(fields_.multiItemEnabled);
  form_->chkIncludeFormatTag->setChecked(fields_.includeFormat);
  form_->chkUseTemplate->setChecked(fields_.useTemplate);
  form_->txtTemplateFile->setText(Qs(fields_.templateFile));
  form_->chkRetainItem->setChecked(fields_.retainItem);
  form_->chkDisplayToolbar->setChecked(fields_.displayToolbar);
  form_->chkShowPriceChanges->setChecked(fields_.showPriceChanges);
  form_->chkVendix->setChecked(fields_.hostedCart);
}

void OptionsDialog::ReadFields() { fields_ = Shown(); }

// Builds a fresh value and leaves `fields_` alone, so it can be compared with `unchanged_` without
// side effects.
OptionsDialogFields OptionsDialog::Shown() const {
  OptionsDialogFields fields;
  fields.clientCode = ReadCombo(*form_->cmbClientCode);
  fields.cgiDirectory = ReadCombo(*form_->cmbCgiDirectory);
  fields.multiItemIndex = form_->cmbMultiItemFormat->currentIndex();
  fields.multiItemEnabled = form_->cmbMultiItemFormat->isEnabled();
  fields.includeFormat = form_->chkIncludeFormatTag->isChecked();
  fields.useTemplate = form_->chkUseTemplate->isChecked();
  fields.templateFile = Utf8(form_->txtTemplateFile->text());
  fields.retainItem = form_->chkRetainItem->isChecked();
  fields.displayToolbar = form_->chkDisplayToolbar->isChecked();
  fields.showPriceChanges = form_->chkShowPriceChanges->isChecked();
  fields.hostedCart = form_->chkVendix->isChecked();
  return fields;
}

// Uses OptionsDialogFields' equality. The question defaults to No, so Escape on the box keeps the
// edits and the dialog stays open.
bool OptionsDialog::MayDropChanges() {
  if (Shown() == unchanged_) return true;
  return ui_.ask(Qs(kApplicationTitle), QStringLiteral("Discard the changes?"), MessageIcon::Question,
                 {Answer::Yes, Answer::No}, Answer::No) == Answer::Yes;
}

OptionsDialogFields OptionsDialog::Fields() const { return Shown(); }

// Only the edit texts change. `fields_` and the store take them in only when Apply reads the
// widgets.
void OptionsDialog::SuggestCart(const std::string& clientCode, const std::string& cgiDirectory) {
  form_->cmbClientCode->setEditText(Qs(clientCode));
  form_->cmbCgiDirectory->setEditText(Qs(cgiDirectory));
}

// Index 1 is the multiple-items entry, the same value the pre-flight check reads as
// MultiItemChoice == 1.
void OptionsDialog::SelectMultipleItems() { form_->cmbMultiItemFormat->setCurrentIndex(1); }

// A store failure is an error, prefixed with its own line, while any other unsaved outcome is a
// warning with the core's message. Either way, the widgets keep what was typed. On success, the
// widgets are redrawn from `fields_` and that becomes the new baseline.
bool OptionsDialog::Apply() {
  ReadFields();
  const ApplyOutcome outcome = vendix::Apply(store_, fields_, current_);
  if (outcome.result == ApplyOutcome::Result::StoreFailed) {
    ui_.showMessage(Qs(kApplicationTitle), QStringLiteral("The settings could not be saved.\r\n") + Qs(outcome.message),
                    MessageIcon::Error);
    return false;
  }
  if (!outcome.saved()) {
    ui_.showMessage(Qs(kApplicationTitle), Qs(outcome.message), MessageIcon::Warning);
    return false;
  }
  ShowFields();
  unchanged_ = fields_;
  return true;
}

void OptionsDialog::Ok() {
  // An empty client code is refused before anything is stored.
  if (form_->cmbClientCode->currentText().isEmpty()) {
    ui_.showMessage(Qs(kApplicationTitle), Qs(kMissingClientCodeMessage), MessageIcon::Warning);
    return;
  }
  if (!Apply()) return;
  // accept hides the dialog, so changeEvent's visibility check no longer calls Deactivate. That is
  // why it is called here directly.
  accept();
  Deactivate();  // the wizard window becomes the active one
}

// When the user keeps the changes, the dialog stays open and `dropped_` is left as it was.
void OptionsDialog::reject() {
  if (!MayDropChanges()) return;
  dropped_ = true;
  QDialog::reject();
}

void OptionsDialog::Deactivate() {
  ReadFields();
  static_cast<void>(vendix::Deactivate(store_, fields_));  // history entries only, as at load
  ShowFields();
  // The baseline is taken from the widgets after the redraw, so closing right after a deactivation
  // asks nothing.
  unchanged_ = Shown();
}

void OptionsDialog::changeEvent(QEvent* event) {
  // The base class runs first. An active window of null means another application took over, so
  // nothing is reset.
  QDialog::changeEvent(event);
  // Another window of the wizard took over; switching to another application, or a box this
  // dialog opened, is no deactivation.
  if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow()) {
    const QWidget* active = QApplication::activeWindow();
    if (active && !OpenedOver(active, this)) Deactivate();
  }
}

void OptionsDialog::Browse() {
  fileDialog_.Filter = kTemplateFilter;
  fileDialog_.FilterIndex = 2;
  // Clearing the name means the file dialog does not start on the previously chosen file.
  fileDialog_.FileName.clear();
  fileDialog_.PromptCreate = true;
  // Cancel keeps what the field held.
  if (fileDialog_.ShowOpen()) form_->txtTemplateFile->setText(fileDialog_.FileName);
}

void OptionsDialog::EditTemplate() { EditTemplateFile(form_->txtTemplateFile->text(), ui_); }

void OptionsDialog::Help(int index) {
  if (index == 4) {
    // reject asks first when there are edits. `dropped_` was false until now, because Run reloads
    // and clears it after any earlier drop.
    reject();  // closes without saving, as the close box does
    if (!dropped_) return;  // the user kept the changes
    ui_.openUrl(QUrl(Qs(kHostingSignupAddress)));
    return;
  }
  const QString text = HelpText(index);
  // Indexes with no text, such as 5, show nothing.
  if (!text.isEmpty()) ui_.showMessage(Qs(kApplicationTitle), text, MessageIcon::Information);
}

}  // namespace vendix::wizard
