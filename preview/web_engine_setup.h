#pragma once
// What a program that shows a preview does before its QApplication exists.
#include <string_view>

namespace vendix::preview {

/// The scheme that serves pages too large for setContent.
inline constexpr char kPageScheme[] = "vendix-preview";

/// Registers the preview's URL scheme, and when run as root switches the engine's sandbox off
/// (the engine refuses to start as root with it), saying so in one line on stderr prefixed by
/// `program`. Call before the QApplication is made.
void PrepareWebEngine(std::string_view program);

}  // namespace vendix::preview
