#include "apps/vendix-form/site_messages.h"

namespace vendix::cli {

std::string ApplyMessage(std::string_view catalogue, const catalogue::ApplyNotice& notice) {
  using Kind = catalogue::ApplyNotice::Kind;
  // The user's settings are not the command's own: they are named as every command names them.
  if (notice.kind == Kind::StoreWarning) return "vendix-form: warning: " + notice.reason + '\n';
  std::string text = "vendix-form apply: ";
  if (notice.row != 0) text.append(catalogue).append(":" + std::to_string(notice.row) + ": ");
  if (notice.kind == Kind::Refused) text += "refused: ";
  else if (notice.kind == Kind::Warning) text += "warning: ";
  if (notice.afterPlace) text += notice.page + ":" + notice.position + ": ";
  return text + notice.reason + '\n';
}

std::string SkippedMessage(std::string_view command, const SkippedFile& skipped) {
  return "vendix-form " + std::string(command) + ": warning: skipped '" + skipped.path + "': " + skipped.reason + '\n';
}

}  // namespace vendix::cli
