#pragma once
// The site commands' refusals and warnings worded for the error stream, one line each.
#include <string>
#include <string_view>

#include "catalogue/apply_notice.h"
#include "host/site_files.h"

namespace vendix::cli {

/// "vendix-form apply: CATALOGUE:ROW: refused: ..." and the like, with its newline.
std::string ApplyMessage(std::string_view catalogue, const catalogue::ApplyNotice& notice);

/// "vendix-form COMMAND: warning: skipped 'PATH': ...", with its newline.
std::string SkippedMessage(std::string_view command, const SkippedFile& skipped);

}  // namespace vendix::cli
