#pragma once
// Step 2 of the wizard: the product's options on the model's option list, the value list view
// of the selected option, and the example generator. Every rule is the core's (option_editing.h,
// option_examples.h); this widget keeps its three lists in step with the model and speaks.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "model/option_editing.h"
#include "model/option_history.h"
#include "model/option_order.h"
#include "model/option_type.h"
#include "model/wizard_model.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

class QAction;
class QTreeWidgetItem;

namespace Ui {
class OptionEditor;
}

namespace vendix::wizard {

class OptionValueDialog;

class OptionEditor final : public QWidget {
  Q_OBJECT

 public:
  /// Edits `model.colOptions` (looked up afresh each time, as a new product replaces it).
  /// `wizardTitle` titles the name prompt and some messages. Everything passed must outlive it.
  OptionEditor(WizardModel& model, UserInteraction& ui, OptionValueDialog& valueDialog, QString wizardTitle,
               QWidget* parent = nullptr);
  ~OptionEditor() override;

  /// Enables the controls by the state of the option list; the window calls it whenever it
  /// becomes active.
  void SetButtons();
  /// Shows the model's options afresh, the first one selected, with nothing to undo: after a
  /// reading, or for a new product.
  void Reload();

  /// Undo and Redo of the option changes (Ctrl+Z, Ctrl+Shift+Z), enabled while the editor shows;
  /// the window lists them in its Edit menu. A text box keeps the keys for its own typing.
  QAction& UndoAction() const { return *undo_; }
  QAction& RedoAction() const { return *redo_; }

 public slots:
  void AddOption();
  void DeleteOption();
  void AddValue();
  void EditValue();
  void DeleteValue();
  void ShowExample();
  void Undo();
  void Redo();

  // Quick editing, defined in option_quick_editing.cpp, value_list_editing.cpp and option_set_menu.cpp.
  /// "Paste Values" and Ctrl+V in the value list: the clipboard's lines as values of the selected option.
  void PasteValues(const QString& text);
  void PasteFromClipboard();
  void MoveOption(MoveDirection direction);
  void MoveValue(MoveDirection direction);
  /// "Save as Set...": the selected option under a name the owner types.
  void SaveOptionSet();
  /// "Add from Set": the saved set `setName` as a new option.
  void AddOptionFromSet(const QString& setName);

 public:
  /// Where "Save as Set..." and "Add from Set" keep the sets; without a store both stay disabled.
  void SetOptionSetStore(SettingsStore* store);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void OptionListClick();
  void TypeChosen();
  /// The option of the selected line, or null.
  OptionTypeClass* Selected();
  /// The selected row of the value list and its position, or null.
  QTreeWidgetItem* SelectedRow(int* index = nullptr) const;
  bool TypeShownIs(OptionKind kind) const;
  /// Appends a line for a new option and selects it, which shows it.
  void AppendAndSelect(const OptionTypeClass& option);
  void Say(const QString& title, std::string_view text, MessageIcon icon);
  /// Shows the value dialog with `typed` until `store` takes what was typed (true) or the user
  /// gives up; a refused value is reopened as typed, its faulty field selected.
  bool RunValueDialog(const QString& typeShown, OptionValueInput& typed,
                      const std::function<std::optional<ValueProblem>(OptionTypeClass&, const OptionValueInput&)>& store,
                      bool editing);
  int ColumnWidth() const;

  /// The option list and selection as they stand, for the undo steps.
  OptionHistory::State Now();
  /// After a change: when the option list differs from `before`, `before` becomes an undo step
  /// and the note says what was done.
  void Changed(OptionHistory::State before, OptionChange change, std::string_view option,
               std::string_view detail = {});
  /// Shows the options with the one named `selected` selected (none when empty or absent).
  void ShowOptions(const std::string& selected);
  void SetUndoActions();
  void Note(std::string_view text);

  void SetUpQuickEditing();
  void SetUpValueListEditing();
  void SetUpOptionSetMenu();
  void SetQuickButtons();
  /// "Add Next" in the value dialog: adds the value as OK would; false when it was refused.
  bool AddNextValue(const OptionValueInput& input);
  void CommitValueCell(int row, int column, const QString& text);
  void CommitOptionName(int line, const QString& name);
  void SelectValueRow(int row);
  void FillSetMenu();
  void SayNameProblem(NewOptionProblem problem);

  SettingsStore* setStore_ = nullptr;

  WizardModel& model_;
  UserInteraction& ui_;
  OptionValueDialog& valueDialog_;
  QString wizardTitle_;
  std::unique_ptr<Ui::OptionEditor> form_;
  OptionHistory history_;
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
};

}  // namespace vendix::wizard
