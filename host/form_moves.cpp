#include "host/form_moves.h"

namespace vendix {

std::optional<PageEdit> RemoveForm(std::string_view, int, std::string*) { return std::nullopt; }

std::optional<PageEdit> MoveForm(std::string_view, int, MoveDirection) { return std::nullopt; }

std::string RemovedNotice(std::string_view productName) {
  return "Removed " + std::string(productName) + " \xE2\x80\x94 Ctrl+Z brings it back";
}

}  // namespace vendix
