/*
 * Lets the option value list be edited in its cells and binds keys and buttons to OptionEditor's
 * value operations. CellCommitDelegate opens an editor only where a predicate allows, and hands
 * typed text to a commit callback through a queued call instead of writing the model. EditInPlace
 * marks each top-level row that is inserted later as editable. KeyHook binds one key combination
 * on one widget. Each change (add, paste, move, cell edit) snapshots the history with Now() first,
 * records it with Changed, rebuilds the list with OptionListClick and reports a problem through
 * Say.
 */
#include "wizard/value_list_editing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>

#include "host/host_messages.h"
#include "model/field_rules.h"
#include "model/option_value.h"
#include "model/value_cells.h"
#include "model/value_paste.h"
#include "ui_option_editor.h"
#include "wizard/option_editor.h"
#include "wizard/option_value_dialog.h"
#include "wizard/qt_text.h"

namespace vendix::wizard {

namespace {

// The hook is a child of the widget it filters, so it is deleted along with that widget.
class KeyHook final : public QObject {
 public:
  KeyHook(QWidget& widget, QKeySequence keys, std::function<void()> action)
      : QObject(&widget), keys_(std::move(keys)), action_(std::move(action)) {
    widget.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    // ShortcutOverride first, so that no shortcut of the window takes the keys away.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The whole combination, modifiers included, must match; plain Up does not trigger an Alt+Up
    // hook.
    if (QKeySequence(key->keyCombination()) != keys_) return false;
    // Accepting the override makes Qt deliver the same keys as a KeyPress to this widget; the
    // action runs only on that KeyPress, so it fires once per key press.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    action_();
    return true;
  }

 private:
  QKeySequence keys_;
  std::function<void()> action_;
};

}  // namespace

// Parented to the view, which therefore owns the delegate.
CellCommitDelegate::CellCommitDelegate(QAbstractItemView& view, MayEdit mayEdit, Commit commit)
    : QStyledItemDelegate(&view), mayEdit_(std::move(mayEdit)), commit_(std::move(commit)) {}

QWidget* CellCommitDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const {
  // Returning no editor leaves the cell unedited when the predicate refuses it.
  if (!mayEdit_(index)) return nullptr;
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void CellCommitDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  const auto* field = qobject_cast<QLineEdit*>(editor);
  // The model argument is never written: an editor that is not a QLineEdit, or unchanged text,
  // commits nothing.
  if (!field || field->text() == index.data().toString()) return;
  // The cell shows the core's answer, not the typed text, once the commit has run.
  QMetaObject::invokeMethod(
      const_cast<CellCommitDelegate*>(this),
      [commit = commit_, row = index.row(), column = index.column(), text = field->text()] { commit(row, column, text); },
      Qt::QueuedConnection);
}

// The hook's lifetime belongs to the widget, so no handle is returned.
void OnKeys(QWidget& widget, const QKeySequence& keys, std::function<void()> action) {
  new KeyHook(widget, keys, std::move(action));
}

namespace {

// The rows the list shows are made afresh at every refresh: each new one is editable.
template <class View, class ItemAt>
void EditInPlace(View& view, CellCommitDelegate* delegate, ItemAt itemAt) {
  view.setItemDelegate(delegate);
  // Only a double-click or the edit key opens an editor; a single click just selects the row.
  view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  QObject::connect(view.model(), &QAbstractItemModel::rowsInserted, &view,
                   [&view, itemAt](const QModelIndex& parent, int first, int last) {
                     // Only top-level rows are made editable; first..last is inclusive, so
                     // inserting rows 0 to 4 flags five items.
                     if (parent.isValid()) return;
                     for (int row = first; row <= last; ++row)
                       if (auto* item = (view.*itemAt)(row)) item->setFlags(item->flags() | Qt::ItemIsEditable);
                   });
}

}  // namespace

void EditInPlace(QTreeWidget& view, CellCommitDelegate* delegate) {
  EditInPlace(view, delegate, &QTreeWidget::topLevelItem);
}

void EditInPlace(QListWidget& view, CellCommitDelegate* delegate) { EditInPlace(view, delegate, &QListWidget::item); }

void OptionEditor::SetUpValueListEditing() {
  QTreeWidget& list = *form_->OptionItemsList;
  // Double-click and F2 edit the cell; "Edit Option Value" still opens the dialog.
  auto* delegate = new CellCommitDelegate(
      list,
      [this](const QModelIndex& index) {
        // With no option selected nothing is editable.
        OptionTypeClass* option = Selected();
        if (!option) return false;
        const auto problem =
            CheckCellEditable(*option, static_cast<std::size_t>(index.row()), static_cast<ValueColumn>(index.column()));
        // A CheckBoxNo refusal tells the user why before the editor is denied.
        if (problem == CellProblem::CheckBoxNo) Say(wizardTitle_, kCheckBoxNoMessage, MessageIcon::Information);
        return !problem;
      },
      [this](int row, int column, const QString& text) { CommitValueCell(row, column, text); });
  EditInPlace(list, delegate);
  OnKeys(list, QKeySequence::Paste, [this] {
    // The shortcut pastes only when the paste button is enabled, so keys and button agree; Delete
    // follows the same rule.
    if (form_->cmdPasteValues->isEnabled()) PasteFromClipboard();
  });
  OnKeys(list, QKeySequence(Qt::ALT | Qt::Key_Up), [this] { MoveValue(MoveDirection::Up); });
  OnKeys(list, QKeySequence(Qt::ALT | Qt::Key_Down), [this] { MoveValue(MoveDirection::Down); });
  OnKeys(list, QKeySequence(Qt::Key_Delete), [this] {
    if (form_->btnDeleteOptionValue->isEnabled()) DeleteValue();
  });
  connect(form_->cmdPasteValues, &QPushButton::clicked, this, &OptionEditor::PasteFromClipboard);
  connect(form_->cmdValueUp, &QToolButton::clicked, this, [this] { MoveValue(MoveDirection::Up); });
  connect(form_->cmdValueDown, &QToolButton::clicked, this, [this] { MoveValue(MoveDirection::Down); });
  // The up, down and other quick buttons are recomputed each time the selected row changes.
  connect(&list, &QTreeWidget::itemSelectionChanged, this, &OptionEditor::SetQuickButtons);
}

bool OptionEditor::AddNextValue(const OptionValueInput& input) {
  OptionTypeClass* option = Selected();
  // A missing option or an empty value returns false before any history snapshot is taken.
  if (!option || input.value.empty()) return false;
  OptionHistory::State before = Now();
  const auto problem = vendix::AddValue(*option, input);
  // The change is recorded even when AddValue reports a problem.
  Changed(std::move(before), OptionChange::AddValue, option->OptionName, input.value);
  if (problem) {
    const ValueProblemText text = DescribeValueProblem(*problem, false);
    // A problem with no title of its own uses the application title; a duplicate is shown without
    // an icon.
    Say(Qs(text.title.empty() ? kApplicationTitle : text.title), text.message,
        *problem == ValueProblem::Duplicate ? MessageIcon::None : MessageIcon::Information);
  }
  OptionListClick();
  // True only when the value was added without a problem.
  return !problem;
}

void OptionEditor::PasteFromClipboard() { PasteValues(QApplication::clipboard()->text()); }

void OptionEditor::PasteValues(const QString& text) {
  OptionTypeClass* option = Selected();
  if (!option) return;
  OptionHistory::State before = Now();
  // The value dialog's number test decides which pasted fields count as numeric.
  const PasteOutcome outcome = vendix::PasteValues(*option, Utf8(text), valueDialog_.Numbers());
  Changed(std::move(before), OptionChange::PasteValues, option->OptionName);
  OptionListClick();
  // Focus returns to the list after the rebuild, and a message is shown only when the paste
  // produced one.
  form_->OptionItemsList->setFocus(Qt::OtherFocusReason);
  if (!outcome.message.empty()) Say(Qs(kApplicationTitle), outcome.message, MessageIcon::Information);
}

void OptionEditor::MoveValue(MoveDirection direction) {
  int index = -1;
  OptionTypeClass* option = Selected();
  if (!option || !SelectedRow(&index) || index < 0) return;
  OptionHistory::State before = Now();
  const std::vector<std::string_view> entries = ValueEntries(option->OptionValue);
  // The label is read before the move, while the index still names this entry; an index past the
  // entries gives an empty label.
  const std::string label(static_cast<std::size_t>(index) < entries.size() ? EntryLabel(entries[static_cast<std::size_t>(index)]) : "");
  const auto moved = vendix::MoveValue(*option, static_cast<std::size_t>(index), direction);
  // When nothing moves, such as the top row moved up, no change is recorded and the list is left
  // alone.
  if (!moved) return;
  Changed(std::move(before), OptionChange::MoveValue, option->OptionName, label);
  OptionListClick();
  // Reselects the value at its new position.
  SelectValueRow(static_cast<int>(*moved));
}

void OptionEditor::SelectValueRow(int row) {
  QTreeWidget& list = *form_->OptionItemsList;
  // A row that does not exist leaves the selection as it was, though the list still takes focus.
  if (QTreeWidgetItem* item = list.topLevelItem(row)) list.setCurrentItem(item);
  list.setFocus(Qt::OtherFocusReason);
}

void OptionEditor::CommitValueCell(int row, int column, const QString& text) {
  OptionTypeClass* option = Selected();
  // Columns run from 0 to 3; anything else, or a negative row, is ignored.
  if (!option || row < 0 || column < 0 || column > 3) return;
  OptionHistory::State before = Now();
  const std::vector<std::string_view> entries = ValueEntries(option->OptionValue);
  const std::string label(static_cast<std::size_t>(row) < entries.size() ? EntryLabel(entries[static_cast<std::size_t>(row)]) : "");
  const auto problem = EditValueCell(*option, static_cast<std::size_t>(row), static_cast<ValueColumn>(column),
                                     Utf8(text), valueDialog_.Numbers());
  // Recorded whether or not the edit succeeded.
  Changed(std::move(before), OptionChange::EditValue, option->OptionName, label);
  OptionListClick();  // the cell shows the entry as stored, or as it was
  SelectValueRow(row);
  if (!problem) return;
  switch (*problem) {
    case CellProblem::NotNumeric:
      // The message names Price only for the price column; any other column is named Weight.
      Say(Qs(kApplicationTitle), CheckNumericMessage(column == static_cast<int>(ValueColumn::Price) ? "Price" : "Weight"),
          MessageIcon::Error);
      break;
    case CellProblem::BadLabel: Say(Qs(kOptionErrorTitle), kEditBadLabelMessage, MessageIcon::Information); break;
    case CellProblem::BadPartNo: Say(Qs(kPartNoErrorTitle), kEditBadPartNoMessage, MessageIcon::Information); break;
    case CellProblem::Duplicate: Say(Qs(kApplicationTitle), kDuplicateValueMessage, MessageIcon::None); break;
    case CellProblem::CheckBoxNo: Say(wizardTitle_, kCheckBoxNoMessage, MessageIcon::Information); break;
    // A locked cell is refused silently.
    case CellProblem::Locked: break;
  }
}

}  // namespace vendix::wizard
