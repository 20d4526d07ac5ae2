// The option editor's quick ways with options: renaming in place, moving, the Delete key, and
// the focus landing where the next step is likely.
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "host/host_messages.h"
#include "ui_option_editor.h"
#include "wizard/option_editor.h"
#include "wizard/qt_text.h"
#include "wizard/value_list_editing.h"

namespace vendix::wizard {

// Each call connects the handlers again, so a second call would make every key, button and focus
// step run twice; after the option list's own wiring it also sets up the value list and the option
// set menu.
void OptionEditor::SetUpQuickEditing() {
  QListWidget& list = *form_->OptionList;
  // The first function lets every line be edited in place; when editing ends, the line's row goes
  // to CommitOptionName and the column is ignored.
  EditInPlace(list, new CellCommitDelegate(
                        list, [](const QModelIndex&) { return true; },
                        [this](int line, int, const QString& name) { CommitOptionName(line, name); }));
  OnKeys(list, QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveOption(MoveDirection::Up); });
  OnKeys(list, QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveOption(MoveDirection::Down); });
  // The key checks the Delete button's state, so it deletes only when the button itself would.
  OnKeys(list, QKeySequence(Qt::Key_Delete), [this] {
    if (form_->DeleteOptionButton->isEnabled()) DeleteOption();
  });
  connect(form_->cmdOptionUp, &QToolButton::clicked, this, [this] { MoveOption(MoveDirection::Up); });
  connect(form_->cmdOptionDown, &QToolButton::clicked, this, [this] { MoveOption(MoveDirection::Down); });

  // A new option wants its type next; a type chosen by the owner wants its values.
  connect(form_->AddOptionButton, &QPushButton::clicked, this, [this] {
    // Selected() is null when no option was added, for example when the name prompt was cancelled,
    // and the focus then stays where it was.
    if (Selected()) form_->OptionTypeCombo->setFocus(Qt::OtherFocusReason);
  });
  // activated fires only for a choice made by the user, not when the type box is set from code, so
  // showing an option never moves the focus.
  connect(form_->OptionTypeCombo, &QComboBox::activated, this, [this] {
    if (form_->btnAddOptionValue->isEnabled()) form_->btnAddOptionValue->setFocus(Qt::OtherFocusReason);
  });
  // With options left the focus goes back to the list; after the last one is deleted it goes to
  // Add so the keyboard user can start again.
  connect(form_->DeleteOptionButton, &QPushButton::clicked, this, [this] {
    (form_->OptionList->count() > 0 ? static_cast<QWidget*>(form_->OptionList) : form_->AddOptionButton)
        ->setFocus(Qt::OtherFocusReason);
  });

  SetUpValueListEditing();
  SetUpOptionSetMenu();
}

void OptionEditor::SetQuickButtons() {
  const int line = form_->OptionList->currentRow();
  const bool selected = Selected() != nullptr;
  const int lines = form_->OptionList->count();
  form_->cmdOptionUp->setEnabled(selected && line > 0);
  form_->cmdOptionDown->setEnabled(selected && line + 1 < lines);
  form_->cmdSaveOptionSet->setEnabled(selected && setStore_);
  form_->cmdAddFromSet->setEnabled(setStore_ != nullptr);
  form_->cmdPasteValues->setEnabled(form_->btnAddOptionValue->isEnabled());

  int row = -1;
  // Values of a check-box type cannot be moved; row stays -1 when no value row is selected, which
  // the short-circuit makes harmless.
  const bool movable = selected && SelectedRow(&row) && !TypeShownIs(OptionKind::CheckBox);
  form_->cmdValueUp->setEnabled(movable && row > 0);
  form_->cmdValueDown->setEnabled(movable && row + 1 < form_->OptionItemsList->topLevelItemCount());
}

// vendix::MoveOption returns the option's new position, or nothing when it did not move, for
// example Up on the first line, and then no undo step is recorded.
void OptionEditor::MoveOption(MoveDirection direction) {
  const int line = form_->OptionList->currentRow();
  const OptionTypeClass* option = Selected();
  if (!option) return;
  // The state is taken before the move so Changed can compare it with the list afterwards; the
  // name is kept for the undo note.
  OptionHistory::State before = Now();
  const std::string name = option->OptionName;
  const auto moved = vendix::MoveOption(*model_.colOptions, static_cast<std::size_t>(line), direction);
  if (!moved) return;
  Changed(std::move(before), OptionChange::MoveOption, name);
  {
    // The same option stays selected: its values and type are shown already.
    const QSignalBlocker block(form_->OptionList);
    form_->OptionList->insertItem(static_cast<int>(*moved), form_->OptionList->takeItem(line));
    form_->OptionList->setCurrentRow(static_cast<int>(*moved));
  }
  form_->OptionList->setFocus(Qt::OtherFocusReason);
  // The Up and Down buttons depend on the new position, so every control's state is worked out
  // again.
  SetButtons();
}

void OptionEditor::CommitOptionName(int line, const QString& name) {
  if (name.isEmpty()) return;  // as Cancel in the name prompt
  OptionList& options = *model_.colOptions;
  // The line comes from the list widget, so it is checked against the model's list before indexing
  // it.
  if (line < 0 || static_cast<std::size_t>(line) >= options.size()) return;
  OptionHistory::State before = Now();
  const std::string oldName = options[static_cast<std::size_t>(line)].OptionName;
  // On a refused name the problem is told and the list line is left alone; its text is set only
  // once the model has taken the new name.
  if (const auto problem = RenameOption(options, static_cast<std::size_t>(line), Utf8(name))) {
    SayNameProblem(*problem);
    return;
  }
  if (QListWidgetItem* item = form_->OptionList->item(line)) {
    // Blocked so setting the text sends no change signals back into the editor.
    const QSignalBlocker block(form_->OptionList);
    item->setText(name);
  }
  // Changed adds an undo step only when the list differs, so renaming to the same name leaves no
  // step; the note carries the old and new names.
  Changed(std::move(before), OptionChange::RenameOption, oldName, Utf8(name));
}

// Too many options is a warning, a bad or duplicate name only information; a value outside these
// three cases shows nothing.
void OptionEditor::SayNameProblem(NewOptionProblem problem) {
  switch (problem) {
    case NewOptionProblem::TooMany: Say(Qs(kApplicationTitle), kTooManyOptionsMessage, MessageIcon::Warning); break;
    case NewOptionProblem::BadName: Say(Qs(kBadOptionNameTitle), kBadOptionNameMessage, MessageIcon::Information); break;
    case NewOptionProblem::Duplicate: Say(Qs(kApplicationTitle), kDuplicateOptionMessage, MessageIcon::Information); break;
  }
}

}  // namespace vendix::wizard
