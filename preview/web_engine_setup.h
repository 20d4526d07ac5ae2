#pragma once
// What a program that shows a preview does before its QApplication exists.
#include <string_view>

namespace vendix::preview {

/// Quietens the engine's start-up listing, keeps WebRTC off the network, and when run as root
/// switches the engine's sandbox off (the engine refuses to start as root with it), saying so in
/// one line on stderr prefixed by `program`. Needs no engine code. Call before the QApplication
/// is made.
void PrepareWebEngine(std::string_view program);

/// Makes the OpenGL context the engine shares its own with, unless the program has one. The
/// engine needs it before its libraries load; made here rather than at every start (which costs
/// about a tenth of a second under X11), a program that never shows a preview never pays for it.
void ShareOpenGLContextsWithEngine();

}  // namespace vendix::preview
