#pragma once
// Undo and redo of the option editor's changes. Each step keeps the whole option list as it was:
// a product has at most 20 options, so a copy costs less than working out each change's inverse.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/option_type.h"

namespace vendix {

/// The kinds of change the option editor makes; they name the change in the editor's note.
enum class OptionChange {
  AddOption,
  DeleteOption,
  RenameOption,
  MoveOption,
  ChangeType,
  AddValue,
  EditValue,
  DeleteValue,
  MoveValue,
  PasteValues,
};

/// The change in words: "Deleted the option Size". `option` is the option's name (the old one of
/// a rename); `detail` the new name, the value or the type where the change has one.
std::string DescribeChange(OptionChange change, std::string_view option, std::string_view detail = {});

/// The note shown after a change: what was done and that Ctrl+Z takes it back.
std::string ChangeNote(OptionChange change, std::string_view what);
/// The notes shown after an undo and a redo of `what`.
std::string UndoneNote(std::string_view what);
std::string RedoneNote(std::string_view what);

class OptionHistory {
 public:
  /// What the editor shows: the option list and the name of the selected option (empty: none).
  struct State {
    OptionList options;
    std::string selected;
  };

  /// The oldest steps go beyond this many.
  static constexpr std::size_t kMaxSteps = 100;

  /// A change was made; `before` is what the editor showed before it. Nothing can be redone then.
  void Record(State before, std::string what);
  /// The state before the last change, to be shown again; `now` is kept for Redo. Nullopt when
  /// nothing is left to undo.
  std::optional<State> Undo(State now);
  /// The state the last undo left, to be shown again; `now` is kept for Undo.
  std::optional<State> Redo(State now);
  /// Another product is shown: its changes start afresh.
  void Clear();

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  /// What Undo or Redo would take back or do again; empty when nothing.
  std::string_view UndoText() const;
  std::string_view RedoText() const;

 private:
  struct Step {
    State state;
    std::string what;
  };
  std::vector<Step> undo_;
  std::vector<Step> redo_;
};

}  // namespace vendix
