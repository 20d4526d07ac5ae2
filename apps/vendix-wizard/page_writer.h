#pragma once
// Writing a page file back so that a crash leaves either the old or the new file.
#include <filesystem>
#include <string>
#include <string_view>

namespace vendix::wizard_app {

/// Replaces `file` by way of a temporary file in its folder, flushed and renamed over it; the
/// file keeps its permissions and a symbolic link keeps pointing at it. False with `error` set
/// when it could not; the old file is then untouched.
bool ReplaceFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace vendix::wizard_app
