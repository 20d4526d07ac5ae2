/*
 * Keeps snapshots of the option editor's whole State on two stacks and writes the notes shown
 * after each step. Record pushes the state from before a change and empties redo. Undo and Redo
 * each pop one stack and push the caller's current state onto the other, carrying the step's
 * description along, so repeated undo and redo swap the same snapshots back and forth.
 */
#include "model/option_history.h"

namespace vendix {

namespace {

constexpr std::string_view kDash = " \xE2\x80\x94 ";  // an em dash between spaces

// A change that removed something is undone by bringing it back, and this choice decides the
// note's wording.
bool TakesSomethingAway(OptionChange change) {
  return change == OptionChange::DeleteOption || change == OptionChange::DeleteValue ||
         change == OptionChange::ChangeType;
}

}  // namespace

std::string DescribeChange(OptionChange change, std::string_view option, std::string_view detail) {
  const std::string name(option);
  const std::string more(detail);
  switch (change) {
    case OptionChange::AddOption: return "Added the option " + name;
    case OptionChange::DeleteOption: return "Deleted the option " + name;
    case OptionChange::RenameOption: return "Renamed the option " + name + " to " + more;
    case OptionChange::MoveOption: return "Moved the option " + name;
    case OptionChange::ChangeType: return "Changed the type of " + name + " to " + more;
    case OptionChange::AddValue: return "Added the value " + more + " to " + name;
    case OptionChange::EditValue: return "Changed the value " + more + " of " + name;
    case OptionChange::DeleteValue: return "Deleted the value " + more + " of " + name;
    case OptionChange::MoveValue: return "Moved the value " + more + " of " + name;
    case OptionChange::PasteValues: return "Pasted values into " + name;
  }
  // This is reached only for a value outside the enum; the bare name then stands as the
  // description.
  return name;
}

std::string ChangeNote(OptionChange change, std::string_view what) {
  return std::string(what) + std::string(kDash) +
         (TakesSomethingAway(change) ? "Ctrl+Z brings it back" : "Ctrl+Z takes it back");
}

std::string UndoneNote(std::string_view what) {
  return "Undone: " + std::string(what) + std::string(kDash) + "Ctrl+Shift+Z does it again";
}

std::string RedoneNote(std::string_view what) {
  return "Done again: " + std::string(what) + std::string(kDash) + "Ctrl+Z takes it back";
}

void OptionHistory::Record(State before, std::string what) {
  redo_.clear();
  // The oldest step is dropped at the limit: the 101st Record removes the first one, so at most
  // 100 steps can be undone.
  if (undo_.size() >= kMaxSteps) undo_.erase(undo_.begin());
  undo_.push_back({std::move(before), std::move(what)});
}

std::optional<OptionHistory::State> OptionHistory::Undo(State now) {
  if (undo_.empty()) return std::nullopt;
  Step step = std::move(undo_.back());
  undo_.pop_back();
  // The current state goes onto redo under the same description, so RedoText names the change that
  // was just undone.
  redo_.push_back({std::move(now), step.what});
  return std::move(step.state);
}

std::optional<OptionHistory::State> OptionHistory::Redo(State now) {
  if (redo_.empty()) return std::nullopt;
  Step step = std::move(redo_.back());
  redo_.pop_back();
  // The redone state goes back onto undo under its description, so the next Undo takes it back
  // again.
  undo_.push_back({std::move(now), step.what});
  return std::move(step.state);
}

void OptionHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

std::string_view OptionHistory::UndoText() const { return undo_.empty() ? std::string_view() : undo_.back().what; }
std::string_view OptionHistory::RedoText() const { return redo_.empty() ? std::string_view() : redo_.back().what; }

}  // namespace vendix
