#pragma once
// The multi-line HTML boxes hold text with CR LF line ends, which a text edit would show as two
// breaks. The box shows single breaks and hands back the exact text it was given until the user
// edits it; edited text comes back with CR LF line ends.
#include <string>

class QPlainTextEdit;

namespace vendix::wizard {

void SetBoxText(QPlainTextEdit& box, const std::string& text);
std::string BoxText(const QPlainTextEdit& box);

}  // namespace vendix::wizard
