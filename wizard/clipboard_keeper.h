#pragma once
// On X11 the clipboard's content is served by the program that copied it, and goes with it unless
// a clipboard manager takes it over. The wizard without a page therefore stays until another
// program owns the clipboard.
#include <iosfwd>

namespace vendix::wizard {

/// While this process owns the clipboard, says so on `err` and waits until another program
/// takes it over (a clipboard manager, or the next copy anywhere). Returns at once on platforms
/// whose clipboard outlives the process. True when it waited.
bool KeepClipboardUntilTakenOver(std::ostream& err);

}  // namespace vendix::wizard
