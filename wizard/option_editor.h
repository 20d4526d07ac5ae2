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
#include "model/option_order.h"
#include "model/option_type.h"
#include "model/wizard_model.h"
#include "settings/settings_store.h"
#include "wizard/user_interaction.h"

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
  /// Shows the model's options afresh with none selected: after a reading, or for a new product.
  void Reload();

 public slots:
  void AddOption();
  void DeleteOption();
  void AddValue();
  void EditValue();
  void DeleteValue();
  void ShowExample();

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
};

}  // namespace vendix::wizard
