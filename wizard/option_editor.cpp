/*
 * Edits the product's option list in model_.colOptions through two views: the list of options and,
 * for the selected option, a tree of its values with price, part number and weight columns. Each
 * edit takes a snapshot with Now() first and hands it to Changed(), which records an undo step
 * only when the list really differs. Undo and Redo restore a snapshot and redraw through
 * ShowOptions. SetButtons keeps the buttons in step with the selection and the type shown, and the
 * one value dialog serves both adding and editing values.
 */
#include "wizard/option_editor.h"

#include <QAction>
#include <QHeaderView>
#include <algorithm>

#include "host/host_messages.h"
#include "model/ascii_text.h"
#include "model/option_editing.h"
#include "model/option_examples.h"
#include "model/option_value.h"
#include "ui_option_editor.h"
#include "wizard/access_keys.h"
#include "wizard/accessible_names.h"
#include "wizard/option_value_dialog.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

QString ApplicationTitle() { return Qs(kApplicationTitle); }

}  // namespace

// The model, ui and value dialog are held by reference and must outlive the editor.
OptionEditor::OptionEditor(WizardModel& model, UserInteraction& ui, OptionValueDialog& valueDialog,
                           QString wizardTitle, QWidget* parent)
    : QWidget(parent),
      model_(model),
      ui_(ui),
      valueDialog_(valueDialog),
      wizardTitle_(std::move(wizardTitle)),
      form_(std::make_unique<Ui::OptionEditor>()) {
  form_->setupUi(this);
  // Both combos list the same type names in the same order.
  for (std::string_view name : kOptionTypeNames) {
    form_->OptionTypeCombo->addItem(Qs(name));
    form_->cmbExampleType->addItem(Qs(name));
  }
  form_->cmbExampleType->setCurrentIndex(0);

  // The four value columns start at the base width; OptionListClick widens them only where a text
  // needs it.
  for (int i = 0; i < 4; ++i) form_->OptionItemsList->setColumnWidth(i, ColumnWidth());

  connect(form_->AddOptionButton, &QPushButton::clicked, this, &OptionEditor::AddOption);
  connect(form_->DeleteOptionButton, &QPushButton::clicked, this, &OptionEditor::DeleteOption);
  // A selection change shows the option's values only while a line is selected; a click shows them
  // even when it picks the current line again.
  connect(form_->OptionList, &QListWidget::itemSelectionChanged, this, [this] {
    if (Selected()) OptionListClick();
  });
  connect(form_->OptionList, &QListWidget::itemClicked, this, [this] { OptionListClick(); });
  connect(form_->OptionTypeCombo, &QComboBox::currentIndexChanged, this, [this] { TypeChosen(); });
  connect(form_->btnAddOptionValue, &QPushButton::clicked, this, &OptionEditor::AddValue);
  connect(form_->btnEditOptionValue, &QPushButton::clicked, this, &OptionEditor::EditValue);
  connect(form_->btnDeleteOptionValue, &QPushButton::clicked, this, &OptionEditor::DeleteValue);
  connect(form_->OptionItemsList, &QTreeWidget::itemSelectionChanged, this, &OptionEditor::SetButtons);
  connect(form_->cmdShowExample, &QPushButton::clicked, this, &OptionEditor::ShowExample);
  SetUpQuickEditing();

  undo_ = new QAction(QStringLiteral("&Undo"), this);
  undo_->setObjectName(QStringLiteral("mnuUndo"));
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  redo_ = new QAction(QStringLiteral("&Redo"), this);
  redo_->setObjectName(QStringLiteral("mnuRedo"));
  redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
  // WindowShortcut: the keys work anywhere in the window the editor sits in, not only while it has
  // the focus.
  for (QAction* action : {undo_, redo_}) action->setShortcutContext(Qt::WindowShortcut);
  addActions({undo_, redo_});  // the keys work without a menu too
  connect(undo_, &QAction::triggered, this, &OptionEditor::Undo);
  connect(redo_, &QAction::triggered, this, &OptionEditor::Redo);

  // Reload runs after the actions exist, since it sets their enabled state.
  Reload();
  form_->OptionList->setAccessibleName(QStringLiteral("Product Options"));
  form_->OptionItemsList->setAccessibleName(QStringLiteral("Option Values"));
  NameControlsByTheirLabels(*this);
  ClickAccessKeysAtOnce(*this);
}

OptionEditor::~OptionEditor() = default;

// At 96 dpi this is 96 * 1000 / 1440 = 66 pixels, the division dropping the fraction.
int OptionEditor::ColumnWidth() const { return logicalDpiX() * 1000 / 1440; }  // 1000 twips

void OptionEditor::Say(const QString& title, std::string_view text, MessageIcon icon) {
  ui_.showMessage(title, Qs(text), icon);
}

// The option named by the current list line, looked up by name in the model; null when no line is
// both current and selected, or the name is not in the list.
OptionTypeClass* OptionEditor::Selected() {
  QListWidgetItem* line = form_->OptionList->currentItem();
  if (!line || !line->isSelected()) return nullptr;
  OptionList& options = *model_.colOptions;
  const auto at = FindOption(options, Utf8(line->text()));
  return at ? &options[*at] : nullptr;
}

QTreeWidgetItem* OptionEditor::SelectedRow(int* index) const {
  const QList<QTreeWidgetItem*> rows = form_->OptionItemsList->selectedItems();
  if (rows.isEmpty()) return nullptr;
  // Only the first selected row counts; index gets its position among the top-level rows.
  if (index) *index = form_->OptionItemsList->indexOfTopLevelItem(rows.front());
  return rows.front();
}

bool OptionEditor::TypeShownIs(OptionKind kind) const {
  return KindOfType(Utf8(form_->OptionTypeCombo->currentText())) == kind;
}

void OptionEditor::SetButtons() {
  const bool any = form_->OptionList->count() > 0;
  // A current row that is not selected counts as none, as in Selected().
  const bool selected = any && form_->OptionList->currentRow() >= 0 &&
                        form_->OptionList->currentItem()->isSelected();
  const bool checkBox = TypeShownIs(OptionKind::CheckBox);
  // The value buttons act on the selected row: they follow the selection.
  const bool rowSelected = selected && SelectedRow() != nullptr;
  form_->AddOptionButton->setEnabled(true);
  form_->DeleteOptionButton->setEnabled(selected);
  form_->OptionTypeCombo->setEnabled(selected);
  // A check box's values are neither added nor deleted, only edited.
  form_->btnAddOptionValue->setEnabled(selected && !checkBox);
  form_->btnEditOptionValue->setEnabled(rowSelected);
  form_->btnDeleteOptionValue->setEnabled(rowSelected && !checkBox);
  SetQuickButtons();
}

void OptionEditor::Reload() {
  // A reload starts a new history, so no undo step can bring back the option list of an earlier
  // product.
  history_.Clear();
  Note({});
  // The first option shows its values: an empty value list would look as if they were lost.
  const OptionList& options = *model_.colOptions;
  ShowOptions(options.empty() ? std::string() : options.front().OptionName);
  SetUndoActions();
}

void OptionEditor::ShowOptions(const std::string& selected) {
  const OptionList& options = *model_.colOptions;
  std::optional<std::size_t> at;
  if (!selected.empty()) at = FindOption(options, selected);
  {
    // Blocked so refilling the list and setting its row do not run OptionListClick before the type
    // combo has been set.
    const QSignalBlocker block(form_->OptionList);
    form_->OptionList->clear();
    for (const OptionTypeClass& option : options) form_->OptionList->addItem(Qs(option.OptionName));
    // With no option asked for, or a name no longer in the list, no line is current.
    form_->OptionList->setCurrentRow(at ? static_cast<int>(*at) : -1);
  }
  form_->OptionItemsList->clear();
  if (at) {
    // The option is shown under its own type without running the type's rules again.
    const QSignalBlocker block(form_->OptionTypeCombo);
    const int type = form_->OptionTypeCombo->findText(Qs(options[*at].OptionType), Qt::MatchFixedString);
    // A type the combo does not list leaves the combo where it was.
    if (type >= 0) form_->OptionTypeCombo->setCurrentIndex(type);
  }
  // With an option current its values are drawn, and OptionListClick sets the buttons too;
  // otherwise only the buttons are set.
  if (at)
    OptionListClick();
  else
    SetButtons();
}

OptionHistory::State OptionEditor::Now() {
  const OptionTypeClass* option = Selected();
  // The snapshot holds the option list and the selected option's name, which is empty when none is
  // selected.
  return {*model_.colOptions, option ? option->OptionName : std::string()};
}

void OptionEditor::Changed(OptionHistory::State before, OptionChange change, std::string_view option,
                           std::string_view detail) {
  // An edit that left the list equal to its snapshot, such as a refused value, records nothing and
  // leaves the note as it was.
  if (before.options == *model_.colOptions) return;
  std::string what = DescribeChange(change, option, detail);
  Note(ChangeNote(change, what));
  history_.Record(std::move(before), std::move(what));
  SetUndoActions();
}

void OptionEditor::Undo() {
  // The step's description is read before Undo changes which step comes next.
  const std::string what(history_.UndoText());
  // The present state goes in with the call; an empty result means there was nothing to undo and
  // nothing changes.
  const std::optional<OptionHistory::State> state = history_.Undo(Now());
  if (!state) return;
  *model_.colOptions = state->options;
  ShowOptions(state->selected);
  Note(UndoneNote(what));
  SetUndoActions();
}

void OptionEditor::Redo() {
  const std::string what(history_.RedoText());
  const std::optional<OptionHistory::State> state = history_.Redo(Now());
  if (!state) return;
  *model_.colOptions = state->options;
  ShowOptions(state->selected);
  Note(RedoneNote(what));
  SetUndoActions();
}

void OptionEditor::SetUndoActions() {
  // Hidden on another step, the editor leaves the keys alone: an invisible change would surprise.
  const bool shown = isVisible();
  undo_->setEnabled(shown && history_.CanUndo());
  redo_->setEnabled(shown && history_.CanRedo());
  undo_->setToolTip(Qs(history_.UndoText()));
  redo_->setToolTip(Qs(history_.RedoText()));
}

void OptionEditor::Note(std::string_view text) { form_->lblChangeNote->setText(Qs(text)); }

// Showing and hiding both re-evaluate the keys, since SetUndoActions depends on visibility.
void OptionEditor::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  SetUndoActions();
}

void OptionEditor::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  SetUndoActions();
}

void OptionEditor::OptionListClick() {
  OptionTypeClass* option = Selected();
  if (!option) return;
  const QString shown = form_->OptionTypeCombo->currentText();
  // Type names are compared without regard to case, as findText does with MatchFixedString.
  if (!IEquals(option->OptionType, Utf8(shown))) {
    // A type the list does not offer stays as it is; the option is shown under the type shown.
    const int index = form_->OptionTypeCombo->findText(Qs(option->OptionType), Qt::MatchFixedString);
    if (index >= 0) form_->OptionTypeCombo->setCurrentIndex(index);  // runs the type's rules
    // TypeChosen may have asked and changed the option, so it is looked up again.
    option = Selected();
    if (!option) return;
  }

  form_->OptionItemsList->clear();
  // Each entry of the stored value string becomes one row: its label, then the price, part number
  // and weight parsed from its modifiers.
  for (std::string_view entry : ValueEntries(option->OptionValue)) {
    auto* row = new QTreeWidgetItem(form_->OptionItemsList);
    row->setText(0, Qs(EntryLabel(entry)));
    const EntryModifiers mods = ParseModifiers(entry);
    row->setText(1, Qs(mods.price));
    row->setText(2, Qs(mods.partNo));
    row->setText(3, Qs(mods.weight));
  }
  // Columns keep their 1000 twips unless a text needs more.
  QTreeWidget& list = *form_->OptionItemsList;
  for (int column = 0; column < list.columnCount(); ++column) {
    list.resizeColumnToContents(column);
    // resizeColumnToContents may shrink a column below the base width; the max brings it back up.
    list.setColumnWidth(column, std::max(ColumnWidth(), list.columnWidth(column)));
  }
  SetButtons();
}

void OptionEditor::TypeChosen() {
  // With no options there is nothing to give a new type.
  if (form_->OptionList->count() == 0) return;
  OptionTypeClass* option = Selected();
  if (!option) return;
  const std::string chosen = Utf8(form_->OptionTypeCombo->currentText());
  // A question comes back only when the new type would drop some of the option's values; No, or
  // closing the box, keeps them.
  if (const std::optional<std::string> question = TypeChoiceDropsValues(*option, chosen)) {
    if (ui_.ask(ApplicationTitle(), Qs(*question), MessageIcon::Question, {Answer::Yes, Answer::No}, Answer::No) !=
        Answer::Yes) {
      // No keeps the type as it was.
      const QSignalBlocker block(form_->OptionTypeCombo);
      // Blocked so putting the old type back does not run TypeChosen again.
      form_->OptionTypeCombo->setCurrentIndex(
          form_->OptionTypeCombo->findText(Qs(option->OptionType), Qt::MatchFixedString));
      SetButtons();
      return;
    }
  }
  // The snapshot and the name are taken before ChooseType changes the option.
  OptionHistory::State before = Now();
  const std::string name = option->OptionName;
  const TypeChoiceEffect effect = ChooseType(*option, chosen);
  Changed(std::move(before), OptionChange::ChangeType, name, chosen);
  // When ChooseType reports refresh, the value rows are redrawn from the changed option.
  if (effect.refresh) OptionListClick();
  if (effect.notice == TypeChoiceEffect::Notice::MultiLineInstructions)
    Say(ApplicationTitle(), MultiLineInstructions(), MessageIcon::Information);
  else if (effect.notice == TypeChoiceEffect::Notice::HiddenInstructions)
    Say(ApplicationTitle(), HiddenInstructions(), MessageIcon::Information);
  // Leaving "Check Box" must give "Add Option Value" back at once, not at the next click.
  SetButtons();
}

void OptionEditor::AppendAndSelect(const OptionTypeClass& option) {
  form_->OptionList->addItem(Qs(option.OptionName));
  form_->OptionList->setCurrentRow(form_->OptionList->count() - 1);
}

void OptionEditor::AddOption() {
  // One snapshot serves every pass of the loop, since nothing changes until a name is accepted.
  OptionHistory::State before = Now();
  for (;;) {
    OptionList& options = *model_.colOptions;
    // The limit is checked before asking, so a full list shows the warning and the prompt never
    // opens.
    if (options.size() >= kMaxOptions) {
      Say(ApplicationTitle(), kTooManyOptionsMessage, MessageIcon::Warning);
      return;
    }
    const std::optional<QString> answer = ui_.prompt(wizardTitle_, Qs(kNewOptionPrompt), QString());
    // Cancel or an empty name ends with no change.
    if (!answer || answer->isEmpty()) return;
    const std::string name = Utf8(*answer);
    const auto problem = CheckNewOption(options, name);
    if (problem == NewOptionProblem::BadName) {
      Say(Qs(kBadOptionNameTitle), kBadOptionNameMessage, MessageIcon::Information);
      return;
    }
    if (problem == NewOptionProblem::Duplicate) {
      Say(ApplicationTitle(), kDuplicateOptionMessage, MessageIcon::Information);
      continue;  // ask for another name
    }
    // Any other problem ends without a message.
    if (problem) return;
    // A new option starts with no values and the drop-down type.
    options.push_back({name, "", std::string(TypeName(OptionKind::DropDown))});
    AppendAndSelect(options.back());
    Changed(std::move(before), OptionChange::AddOption, name);
    return;
  }
}

void OptionEditor::DeleteOption() {
  const int row = form_->OptionList->currentRow();
  if (row < 0) return;
  OptionHistory::State before = Now();
  OptionList& options = *model_.colOptions;
  std::string name;
  // The model loses the option only when the row lies inside it; the list line is removed either
  // way.
  if (static_cast<std::size_t>(row) < options.size()) {
    name = options[static_cast<std::size_t>(row)].OptionName;
    options.erase(options.begin() + row);
  }
  {
    // Blocked so the removal and the cleared selection do not show a neighbouring option's values.
    const QSignalBlocker block(form_->OptionList);
    delete form_->OptionList->takeItem(row);
    form_->OptionList->setCurrentRow(-1);
    form_->OptionList->clearSelection();
  }
  form_->OptionItemsList->clear();
  SetButtons();
  // Recorded after the views are updated; the name stays empty when the row was not in the model.
  Changed(std::move(before), OptionChange::DeleteOption, name);
}

bool OptionEditor::RunValueDialog(const QString& typeShown, OptionValueInput& typed,
                                  const std::function<std::optional<ValueProblem>(OptionTypeClass&, const OptionValueInput&)>& store,
                                  bool editing) {
  // The field to select when the dialog reopens; empty on the first pass.
  std::optional<ValueField> faulty;
  for (;;) {
    // Each pass refills the dialog from typed, so a refused value reopens with what the user
    // entered.
    valueDialog_.SetFields(typed);
    valueDialog_.PrepareFor(typeShown);
    if (faulty) valueDialog_.SelectField(*faulty);
    const bool ok = valueDialog_.Run();
    typed = valueDialog_.Fields();
    OptionTypeClass* option = Selected();
    const bool nothingTyped = typed.value.empty() && typed.partNo.empty() && typed.price.empty() && typed.weight.empty();
    // Cancel, an empty dialog or an option no longer selected stores nothing and returns false.
    if (!ok || valueDialog_.OptionDialogCancelled() || nothingTyped || !option) return false;
    // store applies the value; a problem it returns sends the dialog round again.
    const std::optional<ValueProblem> problem = store(*option, typed);
    if (!problem) return true;
    const ValueProblemText text = DescribeValueProblem(*problem, editing);
    Say(text.title.empty() ? ApplicationTitle() : Qs(text.title), text.message,
        *problem == ValueProblem::Duplicate ? MessageIcon::None : MessageIcon::Information);
    // Reopened with everything as typed, the faulty field selected.
    faulty = FaultyField(*problem);
    // A problem with no field to point at ends the loop without storing.
    if (!faulty) return false;
  }
}

void OptionEditor::AddValue() {
  // Created before any early return, it is held for the whole method, the dialog runs included.
  const AddNextOffer addNext(valueDialog_, [this](const OptionValueInput& input) { return AddNextValue(input); });
  const QString typeShown = form_->OptionTypeCombo->currentText();
  // A text box takes no values, so the dialog is never opened for one.
  if (TypeShownIs(OptionKind::TextBox)) {
    Say(ApplicationTitle(), kTextBoxValueMessage, MessageIcon::Warning);
    return;
  }
  if (const OptionTypeClass* option = Selected()) {
    // A full option is refused before the dialog opens, so nothing is typed in vain.
    if (const auto full = CheckRoomForValue(*option)) {
      Say(Qs(kOptionErrorTitle), DescribeValueProblem(*full, false).message, MessageIcon::Information);
      return;
    }
  }
  OptionValueInput typed;
  RunValueDialog(
      typeShown, typed,
      [this](OptionTypeClass& option, const OptionValueInput& input) {
        // The snapshot is taken inside store, just before the change, so each retry is recorded
        // against the list as it then stands.
        OptionHistory::State before = Now();
        const auto problem = vendix::AddValue(option, input);
        Changed(std::move(before), OptionChange::AddValue, option.OptionName, input.value);
        return problem;
      },
      false);
  // Redrawn whatever the result, so the rows match the model.
  OptionListClick();
}

void OptionEditor::EditValue() {
  int index = -1;
  QTreeWidgetItem* row = SelectedRow(&index);
  // An empty label or no selected row leaves nothing to edit.
  if (!row || row->text(0).isEmpty() || index < 0) return;
  const QString typeShown = form_->OptionTypeCombo->currentText();
  // A check box's No value cannot be edited; only its other value can.
  if (TypeShownIs(OptionKind::CheckBox) && IEquals(Utf8(row->text(0)), "No")) {
    Say(wizardTitle_, kCheckBoxNoMessage, MessageIcon::Information);
    return;
  }
  const OptionTypeClass* option = Selected();
  if (!option) return;
  const std::vector<std::string_view> entries = ValueEntries(option->OptionValue);
  // The row's index must match an entry of the stored value; a row out of step with it is ignored.
  if (static_cast<std::size_t>(index) >= entries.size()) return;
  OptionValueInput typed = InputFromEntry(entries[static_cast<std::size_t>(index)]);
  const auto at = static_cast<std::size_t>(index);
  // The label is copied before editing, so the change note names the value as it was.
  const std::string label(EntryLabel(entries[at]));
  // Two values with one label would reach the cart as a choice that names two prices.
  RunValueDialog(
      typeShown, typed,
      [this, at, label](OptionTypeClass& o, const OptionValueInput& input) {
        OptionHistory::State before = Now();
        const auto problem = vendix::EditValue(o, at, input);
        Changed(std::move(before), OptionChange::EditValue, o.OptionName, label);
        return problem;
      },
      true);
  OptionListClick();
}

void OptionEditor::DeleteValue() {
  int index = -1;
  OptionTypeClass* option = Selected();
  if (!SelectedRow(&index) || index < 0 || !option) return;
  OptionHistory::State before = Now();
  const std::vector<std::string_view> entries = ValueEntries(option->OptionValue);
  // The label is read before RemoveEntry, so the note names the deleted value; an index past the
  // entries gives an empty label.
  const std::string label(static_cast<std::size_t>(index) < entries.size() ? EntryLabel(entries[static_cast<std::size_t>(index)]) : "");
  option->OptionValue = RemoveEntry(option->OptionValue, static_cast<std::size_t>(index));
  Changed(std::move(before), OptionChange::DeleteValue, option->OptionName, label);
  OptionListClick();
}

void OptionEditor::ShowExample() {
  const auto kind = KindOfType(Utf8(form_->cmbExampleType->currentText()));
  // A type name the model does not know adds nothing.
  if (!kind) return;
  OptionList& options = *model_.colOptions;
  OptionHistory::State before = Now();
  // AddExample appends the example option to the model; a full list or an example already there is
  // refused.
  const auto problem = AddExample(options, *kind);
  if (problem == ExampleProblem::TooMany) {
    Say(ApplicationTitle(), kTooManyOptionsMessage, MessageIcon::Warning);
    return;
  }
  if (problem == ExampleProblem::Exists) {
    Say(ApplicationTitle(), kExampleExistsMessage, MessageIcon::Information);
    return;
  }
  // The example is now the last option of the list and becomes the selected line.
  AppendAndSelect(options.back());
  SetButtons();
  Changed(std::move(before), OptionChange::AddOption, options.back().OptionName);
}

}  // namespace vendix::wizard
