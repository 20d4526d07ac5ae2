#pragma once
// What a program that shows a preview does before its QApplication exists.
#include <string_view>

namespace vendix::preview {

/// Lets the engine share its OpenGL contexts (it may load after the QApplication, in the preview
/// module), and when run as root switches the engine's sandbox off (the engine refuses to start
/// as root with it), saying so in one line on stderr prefixed by `program`. Needs no engine code.
/// Call before the QApplication is made.
void PrepareWebEngine(std::string_view program);

}  // namespace vendix::preview
