/*
 * Checks in-place editing of one cell in an option's value list, in two steps. The first step
 * decides whether a cell is open at all, from the option type, the row and the column. The second
 * step decides what a single-cell edit writes into the option value text, or why it refuses the
 * edit. Each test walks a table of cases, and a failure reports the case's value text, text or row
 * and column.
 */
#include <gtest/gtest.h>

#include "model/value_cells.h"

namespace vendix {
namespace {

TEST(ValueCells, WhichCellsTheDialogWouldLetEdit) {
  struct Case {
    OptionTypeClass option;
    std::size_t index;
    ValueColumn column;
    std::optional<CellProblem> problem;
  };
  const OptionTypeClass drop{"Size", "S;M:price=+1", "Drop Down List"};
  const OptionTypeClass check{"Gift", "Yes:price=+2;No", "Check Box"};
  const OptionTypeClass hidden{"From", "/shop.html", "Hidden"};
  // Drop has two entries, "S" and "M:price=+1", so row 2 is past the end and comes back Locked.
  // Check box row 1 is "No" and refuses even its price. Hidden and multi-line options open only
  // the Value column.
  const Case cases[] = {
      {drop, 1, ValueColumn::Weight, std::nullopt},
      {drop, 2, ValueColumn::Value, CellProblem::Locked},  // no such row
      {check, 0, ValueColumn::Price, std::nullopt},
      {check, 0, ValueColumn::Value, CellProblem::Locked},
      {check, 1, ValueColumn::Price, CellProblem::CheckBoxNo},
      {hidden, 0, ValueColumn::Value, std::nullopt},
      {hidden, 0, ValueColumn::PartNo, CellProblem::Locked},
      {{"Size", "29;3", "Multi-line Text Box"}, 1, ValueColumn::Price, CellProblem::Locked},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CheckCellEditable(c.option, c.index, c.column), c.problem)
        << c.option.OptionValue << " row " << c.index << " column " << static_cast<int>(c.column);
}

TEST(ValueCells, EditsOneCellUnderTheDialogsChecks) {
  struct Case {
    ValueColumn column;
    const char* text;
    std::optional<CellProblem> problem;
    const char* after;
  };
  const char* before = "S:partno=A1;M:partno=A2,price=+1";
  // Clearing the price drops its modifier, and a weight is appended after the price. Renaming
  // keeps the entry's part no and price. "s" clashes with the existing "S", so the label
  // comparison ignores case.
  const Case cases[] = {
      {ValueColumn::Price, "+2.50", std::nullopt, "S:partno=A1;M:partno=A2,price=+2.50"},
      {ValueColumn::Price, "", std::nullopt, "S:partno=A1;M:partno=A2"},
      {ValueColumn::Weight, "3", std::nullopt, "S:partno=A1;M:partno=A2,price=+1,weight=3"},
      {ValueColumn::Value, "Medium", std::nullopt, "S:partno=A1;Medium:partno=A2,price=+1"},
      {ValueColumn::Value, "", std::nullopt, before},  // an empty value changes nothing
      {ValueColumn::Value, "s", CellProblem::Duplicate, before},
      {ValueColumn::Value, "M;L", CellProblem::BadLabel, before},
      {ValueColumn::PartNo, "A,2", CellProblem::BadPartNo, before},
      {ValueColumn::Weight, "2 kg", CellProblem::NotNumeric, before},
  };
  const PlainNumberTest numbers;
  for (const Case& c : cases) {
    // The option is rebuilt for every case, so a refused edit can be checked against the untouched
    // `before` text.
    OptionTypeClass option{"Size", before, "Radio Buttons"};
    EXPECT_EQ(EditValueCell(option, 1, c.column, c.text, numbers), c.problem) << c.text;
    EXPECT_EQ(option.OptionValue, c.after) << c.text;
  }
  // Row 0 of a check box, "Yes", takes a price. Row 1, "No", is refused even with the same text.
  OptionTypeClass check{"Gift", "Yes;No", "Check Box"};
  EXPECT_EQ(EditValueCell(check, 0, ValueColumn::Price, "+2", numbers), std::nullopt);
  EXPECT_EQ(check.OptionValue, "Yes:price=+2;No");
  EXPECT_EQ(EditValueCell(check, 1, ValueColumn::Price, "+2", numbers), CellProblem::CheckBoxNo);
}

}  // namespace
}  // namespace vendix
