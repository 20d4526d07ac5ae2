/*
 * Tests OptionHistory, an undo and redo store of option-list snapshots. Record saves the state
 * from before a change together with its description. Undo and Redo each take the current state
 * and hand back the state to show, which moves the current one onto the opposite stack. ChangeNote
 * and UndoneNote build the status lines around those descriptions.
 */
#include <gtest/gtest.h>

#include "model/option_history.h"

namespace vendix {
namespace {

using State = OptionHistory::State;

// A State pairs the option list with the name of the selected option; only the values of Size
// vary, and Colour stays fixed.
State Sizes(const char* values, const char* selected = "Size") {
  return {{{"Size", values, "Drop Down List"}, {"Colour", "Red", "Radio Buttons"}}, selected};
}

// ASSERT_TRUE returns only from this helper, so a caller's test goes on after a missing state.
void ExpectState(const std::optional<State>& state, const State& expected) {
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(state->options, expected.options);
  EXPECT_EQ(state->selected, expected.selected);
}

// Each Undo stores the state it is given as a redo step. After two undos, the first Redo returns
// the second recorded state, and the second Redo returns the state passed to the first Undo ("S",
// "Colour"). A Record after an Undo discards every redo step. Clear leaves no steps, and UndoText
// then is "".
TEST(OptionHistory, UndoAndRedoWalkTheStepsANewChangeDropsTheRedoSteps) {
  OptionHistory history;
  // With nothing recorded, Undo returns no state.
  EXPECT_FALSE(history.Undo(Sizes("S")));
  history.Record(Sizes("S;M;L"), "Deleted the value L of Size");
  history.Record(Sizes("S;M", ""), "Deleted the value M of Size");
  EXPECT_EQ(history.UndoText(), "Deleted the value M of Size");

  ExpectState(history.Undo(Sizes("S", "Colour")), Sizes("S;M", ""));
  ExpectState(history.Undo(Sizes("S;M", "")), Sizes("S;M;L"));
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.RedoText(), "Deleted the value L of Size");
  ExpectState(history.Redo(Sizes("S;M;L")), Sizes("S;M", ""));
  ExpectState(history.Redo(Sizes("S;M", "")), Sizes("S", "Colour"));
  EXPECT_FALSE(history.CanRedo());

  ExpectState(history.Undo(Sizes("S", "Colour")), Sizes("S;M", ""));
  history.Record(Sizes("S;M"), "Pasted values into Size");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.UndoText(), "Pasted values into Size");

  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.UndoText(), "");
}

// Recording kMaxSteps + 5 steps keeps only the newest kMaxSteps. The last undo therefore returns
// step 5, the oldest one kept.
TEST(OptionHistory, TheOldestStepsGoBeyondTheLimit) {
  OptionHistory history;
  for (std::size_t i = 0; i < OptionHistory::kMaxSteps + 5; ++i)
    history.Record(Sizes(std::to_string(i).c_str()), "step " + std::to_string(i));
  std::size_t undone = 0;
  std::optional<State> last;
  while (history.CanUndo()) last = history.Undo(Sizes("x")), ++undone;
  EXPECT_EQ(undone, OptionHistory::kMaxSteps);
  ExpectState(last, Sizes("5"));
}

// DescribeChange folds the option name and the detail into the description. ChangeNote adds
// "brings it back" after deletions and type changes, and "takes it back" after renames and pastes.
// UndoneNote prefixes "Undone:" and names Ctrl+Shift+Z.
TEST(OptionHistory, ChangesAreNamedAndTheNoteSaysHowToTakeThemBack) {
  struct Case {
    OptionChange change;
    const char* detail;
    const char* note;
  };
  const Case cases[] = {
      {OptionChange::DeleteOption, "", "Deleted the option Size \xE2\x80\x94 Ctrl+Z brings it back"},
      {OptionChange::DeleteValue, "M", "Deleted the value M of Size \xE2\x80\x94 Ctrl+Z brings it back"},
      {OptionChange::ChangeType, "Text Box", "Changed the type of Size to Text Box \xE2\x80\x94 Ctrl+Z brings it back"},
      {OptionChange::RenameOption, "Sizes", "Renamed the option Size to Sizes \xE2\x80\x94 Ctrl+Z takes it back"},
      {OptionChange::PasteValues, "", "Pasted values into Size \xE2\x80\x94 Ctrl+Z takes it back"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChangeNote(c.change, DescribeChange(c.change, "Size", c.detail)), c.note);
  EXPECT_EQ(UndoneNote("Deleted the option Size"),
            "Undone: Deleted the option Size \xE2\x80\x94 Ctrl+Shift+Z does it again");
}

}  // namespace
}  // namespace vendix
