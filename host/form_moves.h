#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vendix {

/// One replacement of the page's bytes [begin, end) by `text`; `cursor` is where the cursor goes
/// after it (offset in the new page).
struct PageEdit {
  std::size_t begin = 0, end = 0;
  std::string text;
  std::size_t cursor = 0;
};

enum class MoveDirection { Up, Down };

/// Removes the form with that index (form_index order) with the line(s) it stood on alone; the
/// product's name (the item name the form reader reads, else "the product") for the status line.
std::optional<PageEdit> RemoveForm(std::string_view page, int formIndex, std::string* productName = nullptr);

/// Moves the form past its neighbouring product form or block (sibling in the source) above/below:
/// one edit covering both; nullopt at the top/bottom of its container.
std::optional<PageEdit> MoveForm(std::string_view page, int formIndex, MoveDirection direction);

/// "Removed T-Shirt — Ctrl+Z brings it back"
std::string RemovedNotice(std::string_view productName);

}  // namespace vendix
